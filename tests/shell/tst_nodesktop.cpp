// The workbench without a desktop: the one line that points at qzpp-run and
// status 2, from the built program with the display taken out of its
// environment, in place of the toolkit's own abort; --help and --version
// still answer. Which platforms and arguments count as having no display.

#include "shell/window/NoDesktop.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {
// What is left of one run of the program: its exit code and both output streams as text.
// RunWorkbench fills it and the tests compare it.
struct Ended {
    int exitCode = -1;  // -1: no normal end in time
    QString out;
    QString err;
};

// The built workbench with DISPLAY and WAYLAND_DISPLAY taken away, platform
// as QT_QPA_PLATFORM (unset when empty), and a scratch home of its own.
Ended RunWorkbench(const QStringList& args, const QString& platform, const QString& display, const QString& home)
{
    // Starts from the tester's own environment, so that whatever the program needs to load is
    // still found, and then changes single variables.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The platform goes too, or a value set for the test run itself would decide the rows that
    // name none.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    if (!platform.isEmpty())
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    if (!display.isEmpty())
        environment.insert(QStringLiteral("DISPLAY"), display);
    // XDG_RUNTIME_DIR is moved as well because Wayland clients look there for a default socket
    // even when WAYLAND_DISPLAY is not set. The others keep the run away from the user's own
    // files.
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"})
        environment.insert(QString::fromLatin1(name), home);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(home);
    // The directory is a string literal from the build, joined to the program's name at compile
    // time.
    process.start(QStringLiteral(QZ_BINARY_DIR "/qzpp"), args);
    Ended ended;
    // False after a minute without an end, and also when the program could not be started.
    if (!process.waitForFinished(60000)) {
        process.kill();
        // Waits for the killed process to be gone before the QProcess is destroyed. The result
        // goes back with exit code -1 and no output.
        process.waitForFinished();
        return ended;
    }
    // A crash, the toolkit's abort included, leaves -1 and so can never be taken for status 2.
    if (process.exitStatus() == QProcess::NormalExit)
        ended.exitCode = process.exitCode();
    ended.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    ended.err = QString::fromLocal8Bit(process.readAllStandardError());
    return ended;
}
}

class tst_nodesktop : public QObject {
    Q_OBJECT

private slots:
    void withoutDisplayTheWorkbenchSaysSoAndEnds_data();
    void withoutDisplayTheWorkbenchSaysSoAndEnds();
    void helpAndVersionNeedNoDisplay_data();
    void helpAndVersionNeedNoDisplay();
    void displayMissing_data();
    void displayMissing();

private:
    // One directory for all the runs, removed along with the test object.
    QTemporaryDir home;
};

void tst_nodesktop::withoutDisplayTheWorkbenchSaysSoAndEnds_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QStringList>("args");
    QTest::newRow("no platform named") << QString() << QString() << QStringList{};
    QTest::newRow("xcb") << "xcb" << QString() << QStringList{};
    QTest::newRow("wayland") << "wayland" << QString() << QStringList{};
    // The command line outweighs the environment: offscreen would start without a display, but the
    // argument asks for xcb.
    QTest::newRow("-platform xcb over offscreen") << "offscreen" << QString() << QStringList{"-platform", "xcb"};
    // No such file is made in the scratch home; the missing display has to be reported whatever
    // there is to open.
    QTest::newRow("with a project to open") << QString() << QString() << QStringList{"house.qz"};
    // The plugin itself cannot start: a display no server answers, a
    // platform that does not exist.
    QTest::newRow("a display nobody serves") << "xcb" << home.filePath(QStringLiteral("no-server:0"))
                                             << QStringList{};
    QTest::newRow("no such platform") << "no-such-platform" << QString() << QStringList{};
}

void tst_nodesktop::withoutDisplayTheWorkbenchSaysSoAndEnds()
{
    QFETCH(QString, platform);
    QFETCH(QString, display);
    QFETCH(QStringList, args);
    const Ended ended = RunWorkbench(args, platform, display, home.path());
    // Compared as a whole, so any further line from the toolkit on standard error fails the test.
    QCOMPARE(ended.err, QString::fromLatin1(NoDesktop::Line));
    QCOMPARE(ended.exitCode, 2);
    QCOMPARE(ended.out, QString());
}

void tst_nodesktop::helpAndVersionNeedNoDisplay_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("out");  // the start of standard output
    QTest::newRow("--help") << "--help" << "Usage: qzpp [options] [FILE]\n";
    QTest::newRow("--version") << "--version" << "qzpp 0.1\n";
}

void tst_nodesktop::helpAndVersionNeedNoDisplay()
{
    QFETCH(QString, option);
    QFETCH(QString, out);
    const Ended ended = RunWorkbench({option}, QString(), QString(), home.path());
    QCOMPARE(ended.exitCode, 0);
    // Only the beginning is compared, which leaves the list of options free to grow; the full
    // output is printed on failure.
    QVERIFY2(ended.out.startsWith(out), qPrintable(ended.out));
    QCOMPARE(ended.err, QString());
}

void tst_nodesktop::displayMissing_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("platform");  // QT_QPA_PLATFORM
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("wayland");  // WAYLAND_DISPLAY
    QTest::addColumn<bool>("missing");
    QTest::newRow("nothing") << QStringList{} << QString() << QString() << QString() << true;
    QTest::newRow("xcb") << QStringList{} << "xcb" << QString() << QString() << true;
    // What follows the colon is options for the platform, and the name before it decides.
    QTest::newRow("xcb with options") << QStringList{} << "xcb:nograb" << QString() << QString() << true;
    QTest::newRow("wayland") << QStringList{} << "wayland" << QString() << QString() << true;
    QTest::newRow("wayland-egl") << QStringList{} << "wayland-egl" << QString() << QString() << true;
    // With a list of platforms a display is missing only if every one of them needs it. Both do
    // here, while "xcb;offscreen" further down has one that does not.
    QTest::newRow("xcb then wayland") << QStringList{} << "xcb;wayland" << QString() << QString() << true;
    QTest::newRow("an X display") << QStringList{} << QString() << ":0" << QString() << false;
    QTest::newRow("xcb on an X display") << QStringList{} << "xcb" << ":1" << QString() << false;
    // Each platform has its own variable: for wayland, WAYLAND_DISPLAY is enough and DISPLAY may
    // be unset.
    QTest::newRow("a Wayland display") << QStringList{} << "wayland" << QString() << "wayland-0" << false;
    QTest::newRow("offscreen") << QStringList{} << "offscreen" << QString() << QString() << false;
    QTest::newRow("vnc") << QStringList{} << "vnc" << QString() << QString() << false;
    QTest::newRow("eglfs") << QStringList{} << "eglfs" << QString() << QString() << false;
    QTest::newRow("xcb, offscreen after") << QStringList{} << "xcb;offscreen" << QString() << QString() << false;
    // The argument replaces xcb from the environment, and offscreen needs no display. The row with
    // the two exchanged gives the opposite answer.
    QTest::newRow("-platform offscreen") << QStringList{"-platform", "offscreen"} << "xcb" << QString() << QString()
                                         << false;
    QTest::newRow("--platform=vnc") << QStringList{"--platform=vnc"} << QString() << QString() << QString() << false;
    QTest::newRow("-platform xcb") << QStringList{"-platform", "xcb"} << "offscreen" << QString() << QString()
                                   << true;
    // The display may also come from the command line, with DISPLAY unset.
    QTest::newRow("-display :2") << QStringList{"-display", ":2"} << "xcb" << QString() << QString() << false;
    // After "--" the rest are file names, so offscreen is not taken as the platform and the
    // display still counts as missing.
    QTest::newRow("a file named -platform") << QStringList{"--", "-platform", "offscreen"} << QString() << QString()
                                            << QString() << true;
}

void tst_nodesktop::displayMissing()
{
    QFETCH(QStringList, args);
    QFETCH(QString, platform);
    QFETCH(QString, display);
    QFETCH(QString, wayland);
    QFETCH(bool, missing);
    // Starts empty, so the session the tests run in has no say in the answer.
    QProcessEnvironment environment;
    // An empty string in a row means that the variable is not set at all, not that it is set to
    // nothing.
    if (!platform.isEmpty())
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    if (!display.isEmpty())
        environment.insert(QStringLiteral("DISPLAY"), display);
    if (!wayland.isEmpty())
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), wayland);
    // The program's name goes first, as in an application's own argument list, and the row's
    // arguments follow it.
    QCOMPARE(NoDesktop::DisplayMissing(QStringList{QStringLiteral("qzpp")} + args, environment), missing);
}

QTEST_MAIN(tst_nodesktop)
#include "tst_nodesktop.moc"
