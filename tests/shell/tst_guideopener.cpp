// See Help Guid on the desktop's own opener: it is started and the window
// goes on at once; an opener that cannot start, or that ends in failure
// within its verdict time (xdg-open's 3 and 4: no viewer), brings up the
// workbench's own help window, so the command never does nothing. The
// openers here are stand-in scripts in a scratch folder.

#include "files/widgets/QtDocumentLauncher.h"
#include "host/RecordingHost.h"
#include "shell/window/Form1.h"
#include "shell/help/HelpWindow.h"
#include "shell/window/FrmAbout1.h"

#include "ShellFixture.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;

namespace {
// How a stand-in ends: the status it exits with, once marker exists when
// one is named.
QString Script(int status, const QString& marker = QString())
{
    QString script = QStringLiteral("#!/bin/sh\n");
    if (!marker.isEmpty())
        script += QStringLiteral("while [ ! -e '%1' ]; do sleep 0.02; done\n").arg(marker);
    return script + QStringLiteral("exit %1\n").arg(status);
}

bool Put(const QString& path, const QString& text, bool executable)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) != text.toUtf8().size())
        return false;
    file.close();
    const QFile::Permissions read = QFile::ReadOwner | QFile::WriteOwner;
    return QFile::setPermissions(path, executable ? read | QFile::ExeOwner : read);
}

bool HelpWindowOnView(const Form1& form)
{
    return form.HelpWindowShown() && form.HelpWindowShown()->isVisible();
}

// The window on a real launcher of the given opener.
struct OpenerBench {
    explicit OpenerBench(const QString& opener, std::chrono::milliseconds verdict = QtDocumentLauncher::VerdictTime)
        : launcher(opener, verdict)
    {
        form.show();
    }
    void ChooseSeeHelpGuid() { form.Click(MenuItem::mnuGuid); }

    QtDocumentLauncher launcher;
    RecordingHost host;
    ScriptedDialogs dialogs;
    Form1 form{host, dialogs, launcher};
};
}

class tst_guideopener : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void failedOpenerOpensTheHelpWindow_data();
    void failedOpenerOpensTheHelpWindow();
    void openerFirstOnPathIsTheOne();
    void windowGoesOnWhileTheOpenerRuns();
    void failureAfterTheVerdictTimeIsTheViewers();
    void failureWhileAboutShowsWaitsForOk();

private:
    QString Opener(const QString& name, const QString& text, bool executable = true);
    QTemporaryDir scratch;
};

void tst_guideopener::initTestCase()
{
    QVERIFY(scratch.isValid());
}

QString tst_guideopener::Opener(const QString& name, const QString& text, bool executable)
{
    const QString path = scratch.filePath(name);
    if (!Put(path, text, executable))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void tst_guideopener::failedOpenerOpensTheHelpWindow_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("script");   // empty: no opener there at all
    QTest::addColumn<bool>("executable");
    QTest::addColumn<bool>("helpWindow");
    QTest::newRow("exits 4: the viewer failed") << "exits4" << Script(4) << true << true;
    QTest::newRow("exits 3: no tool for the desktop") << "exits3" << Script(3) << true << true;
    QTest::newRow("exits 1") << "exits1" << Script(1) << true << true;
    QTest::newRow("killed by a signal") << "killed" << QStringLiteral("#!/bin/sh\nkill -9 $$\n") << true << true;
    QTest::newRow("cannot start: no interpreter")
        << "nointerpreter" << QStringLiteral("#!/nonexistent/shell\nexit 0\n") << true << true;
    QTest::newRow("cannot start: not executable") << "plain" << Script(0) << false << true;
    QTest::newRow("cannot start: missing") << "missing" << QString() << true << true;
    QTest::newRow("exits 0: a viewer took it") << "exits0" << Script(0) << true << false;
}

void tst_guideopener::failedOpenerOpensTheHelpWindow()
{
    QFETCH(QString, name);
    QFETCH(QString, script);
    QFETCH(bool, executable);
    QFETCH(bool, helpWindow);
    const QString opener = script.isEmpty() ? scratch.filePath(name) : Opener(name, script, executable);
    OpenerBench bench(opener);
    bench.ChooseSeeHelpGuid();
    QTRY_COMPARE(bench.launcher.Running(), 0);
    if (helpWindow)
        QTRY_VERIFY(HelpWindowOnView(bench.form));
    // Whatever came of it has come: nothing is left to hear.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCOMPARE(HelpWindowOnView(bench.form), helpWindow);
    QCOMPARE(bench.launcher.Watched(), 0);
    QVERIFY(bench.host.Messages().isEmpty());
}

// The desktop's own opener by name, as the workbench starts it.
void tst_guideopener::openerFirstOnPathIsTheOne()
{
    QTemporaryDir bin;
    QVERIFY(Put(bin.filePath(QStringLiteral("xdg-open")), Script(4), true));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);
    OpenerBench bench(QtDocumentLauncher::DesktopOpener);
    bench.ChooseSeeHelpGuid();
    qputenv("PATH", path);
    QTRY_VERIFY(HelpWindowOnView(bench.form));
}

// The command returns while the opener still runs; its failure comes later.
void tst_guideopener::windowGoesOnWhileTheOpenerRuns()
{
    const QString marker = scratch.filePath(QStringLiteral("go-on"));
    OpenerBench bench(Opener(QStringLiteral("waits"), Script(4, marker)));
    bench.ChooseSeeHelpGuid();
    QCOMPARE(bench.launcher.Running(), 1);
    QVERIFY(!HelpWindowOnView(bench.form));
    QVERIFY(bench.form.Item(MenuItem::mnuComp)->isEnabled());
    QVERIFY(Put(marker, QString(), false));
    QTRY_VERIFY(HelpWindowOnView(bench.form));
    QCOMPARE(bench.launcher.Running(), 0);
}

// An opener that runs past its verdict time is a viewer's: how it ends is
// its own affair, and the help window does not come up over it.
void tst_guideopener::failureAfterTheVerdictTimeIsTheViewers()
{
    const QString marker = scratch.filePath(QStringLiteral("late-go-on"));
    OpenerBench bench(Opener(QStringLiteral("late"), Script(4, marker)), 50ms);
    bench.ChooseSeeHelpGuid();
    QTRY_COMPARE(bench.launcher.Watched(), 0);
    QCOMPARE(bench.launcher.Running(), 1);
    QVERIFY(Put(marker, QString(), false));
    QTRY_COMPARE(bench.launcher.Running(), 0);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QVERIFY(!HelpWindowOnView(bench.form));
}

// The About box is the only window while it shows: an opener that fails
// meanwhile brings up the help window with the main one, at OK.
void tst_guideopener::failureWhileAboutShowsWaitsForOk()
{
    const QString marker = scratch.filePath(QStringLiteral("about-go-on"));
    OpenerBench bench(Opener(QStringLiteral("waits-for-about"), Script(4, marker)));
    bench.ChooseSeeHelpGuid();
    bench.form.Click(MenuItem::mnuAbout);
    QPointer<FrmAbout1> about = bench.form.AboutBox();
    QVERIFY(about);
    QVERIFY(Put(marker, QString(), false));
    QTRY_COMPARE(bench.launcher.Running(), 0);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QVERIFY(!HelpWindowOnView(bench.form));
    QVERIFY(about->isVisible());
    about->cmdOk->click();
    QTRY_VERIFY(!about);
    QVERIFY(bench.form.isVisible());
    QVERIFY(HelpWindowOnView(bench.form));
    QCOMPARE(bench.form.HelpWindowShown()->ShownAnchor(), QStringLiteral("contents"));
}

QTEST_MAIN(tst_guideopener)
#include "tst_guideopener.moc"
