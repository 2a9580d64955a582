// The desktop's project dialogs start where the folder rule says: the
// program's folder where it is writable, the documents folder where not,
// and the folder of the last project opened or saved in this run.

#include "files/ProjectCommands.h"
#include "files/widgets/QtFileDialogs.h"
#include "host/RecordingHost.h"

#include <QApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {
// Answers the next dialog that opens with path, noting where it started.
void AnswerNextDialog(const QString& path, QStringList& starts)
{
    // Must be called before the dialog opens: the dialog blocks its caller, and the timer fires
    // inside the dialog's own event loop. The path is copied, but starts is held by reference and
    // must live until then.
    QTimer::singleShot(0, [path, &starts] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // Read before selectFile, because selecting a full path moves the dialog to that file's
        // folder.
        starts.append(dialog->directory().absolutePath());
        dialog->selectFile(path);
        // accept is protected in QFileDialog, so it is invoked by name as a slot.
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

// A fixed answer for whatever folder is asked about, so the result does not depend on the rights
// of the user running the tests.
DialogFolder::WritableTest Answer(bool writable)
{
    return [writable](const QString&) { return writable; };
}
}

// Each test queues an answer, opens a dialog and compares the folders noted in starts, one entry
// for each dialog in the order they opened.
class tst_startfolder : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void startFolder_data();
    void startFolder();
    void openElsewhereMovesBothDialogs();

private:
    QTemporaryDir home;
    QString documents;
};

void tst_startfolder::initTestCase()
{
    // Both variables must be set before the documents folder is looked up. The empty config folder
    // keeps the user's own folder settings out, so the lookup falls back to Documents under HOME.
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toLocal8Bit());
    documents = home.path() + QStringLiteral("/Documents");
    QVERIFY(QDir().mkpath(documents));
    QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), documents);
}

void tst_startfolder::startFolder_data()
{
    QTest::addColumn<bool>("writable");
    QTest::addColumn<bool>("open");
    QTest::newRow("open, writable program folder") << true << true;
    QTest::newRow("save, writable program folder") << true << false;
    QTest::newRow("open, unwritable program folder") << false << true;
    QTest::newRow("save, unwritable program folder") << false << false;
}

void tst_startfolder::startFolder()
{
    QFETCH(bool, writable);
    QFETCH(bool, open);
    QTemporaryDir program;
    QtFileDialogs dialogs(DialogFolder(program.path(), Answer(writable)));
    QStringList starts;
    AnswerNextDialog(program.path() + QStringLiteral("/a.qz"), starts);
    const QString chosen = open ? dialogs.OpenDialog() : dialogs.SaveDialog();
    QVERIFY(!chosen.isEmpty());
    QCOMPARE(starts, QStringList{writable ? program.path() : documents});
}

// Open, then Save and Open again: both start where the opened project is.
void tst_startfolder::openElsewhereMovesBothDialogs()
{
    // The elsewhere folder is neither the program's nor the documents folder, so a dialog can
    // start there only because a project was used there.
    QTemporaryDir program, elsewhere;
    const QString project = elsewhere.path() + QStringLiteral("/house.qz");
    QFile file(project);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // One dialogs object serves all three calls, since the folder has to carry over from one to
    // the next. With the program folder unwritable, the first call starts in documents.
    QtFileDialogs dialogs(DialogFolder(program.path(), Answer(false)));
    RecordingHost host;
    QStringList starts;
    AnswerNextDialog(project, starts);
    QVERIFY(OpenProject(dialogs, host));
    AnswerNextDialog(elsewhere.path() + QStringLiteral("/copy"), starts);
    SaveProject(QStringLiteral("#BEGIN"), dialogs, host);
    AnswerNextDialog(project, starts);
    QVERIFY(OpenProject(dialogs, host));
    QCOMPARE(starts, QStringList({documents, elsewhere.path(), elsewhere.path()}));
    QVERIFY(host.Messages().isEmpty());
}

QTEST_MAIN(tst_startfolder)
#include "tst_startfolder.moc"
