// A class run on a machine shared as schools share it: the teacher (this
// user) runs qzpp-run --each over a folder in which a pupil (another user,
// see support/OtherUser.h) owns a subfolder, and the pupil tries to make
// the run show, overwrite or lose what it should not. Each row is one such
// attack; every one must fail.

#include "RunnerProcess.h"
#include "support/ChildProcesses.h"
#include "support/OtherUser.h"
#include "support/TestFiles.h"

#include "app/OutputFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray House = "#BEGIN\r\nTitle: A house\r\nBkColour=clCyan;\r\nDrawEllipse(3000,1500,900);\r\n";
// About three seconds of real pauses: a first file that is still running
// while the test acts.
const QByteArray Slow = "#BEGIN\r\nTitle: Slow\r\n" + QByteArray("Delay=10;\r\n").repeated(3);
const QByteArray Endless = "#BEGIN\r\nPlot(300,300);\r\n" + QByteArray("Delay=327;\r\n").repeated(300);
const QByteArray Secret = "the answers: 42, 17, 99";

// Every file under folder with its bytes.
QMap<QString, QByteArray> Snapshot(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path), QFileInfo(path).isFile() ? Contents(path) : QByteArray());
    }
    return files;
}

QByteArray Everything(const QString& folder)
{
    QByteArray all;
    for (const QByteArray& bytes : Snapshot(folder))
        all += bytes;
    return all;
}

} // namespace

class tst_classattacks : public QObject {
    Q_OBJECT

private slots:
    void init();
    void anInputSwappedForALinkDuringTheRunIsNotShown();
    void outputsOntoAnInputOrAProgramAreRefused_data();
    void outputsOntoAnInputOrAProgramAreRefused();
    void aForeignFolderIsNeverTakenOver();
    void twoRunsIntoOneFolderNeverMix();
    void theFoldersMovedDuringTheRunSendNothingElsewhere_data();
    void theFoldersMovedDuringTheRunSendNothingElsewhere();
    void namesThatAreNotUtf8AreListedAndRun();
    void aPupilsFolderNamedLikeThePageIsKeptApart();
    void controlCharactersNeverReachTheTerminal();
    void aStoppedRerunKeepsTheCompletePage();
    void aPipeWithNoReaderIsRefusedAtOnce();
    void aSignalIsHeardWhileBlockedOnAPipe_data();
    void aSignalIsHeardWhileBlockedOnAPipe();
    void sixteenDescriptorsStillRunTheClass();
    void aDeadRunsFolderGoesWithTheNextRun();
    void aFileNamedWithCommandsIsShownEscaped();
    void aModelThatTimedOutMarksNobody();

private:
    // A scratch folder every user can pass through, with the teacher's
    // secret in a place of its own (mode 0600) and CLASS/pupil the pupil's.
    QString Path(const QString& name) const { return QDir(work->path()).filePath(name); }
    void NeedPupil();

    std::unique_ptr<QTemporaryDir> work;
    QString secret, classDir, pupilDir;
};

void tst_classattacks::init()
{
    work = std::make_unique<QTemporaryDir>();
    QVERIFY(work->isValid());
    QCOMPARE(::chmod(QFile::encodeName(work->path()).constData(), 0755), 0);
    secret = Path(QStringLiteral("teacher/answers.txt"));
    QVERIFY(WriteFile(secret, Secret));
    QCOMPARE(::chmod(QFile::encodeName(secret).constData(), 0600), 0);
    classDir = Path(QStringLiteral("class"));
    pupilDir = Path(QStringLiteral("class/pupil"));
    QVERIFY(QDir().mkpath(pupilDir));
}

void tst_classattacks::NeedPupil()
{
    if (const QString why = OtherUser::WhyNot(); !why.isEmpty())
        QSKIP(qPrintable(why));
    QVERIFY(OtherUser::Give(pupilDir));
}

// The pupil swaps house.qz for a link to the teacher's answers while the
// first file still runs: the run opens it once, sees it is no longer the
// file listed, and shows none of the answers.
void tst_classattacks::anInputSwappedForALinkDuringTheRunIsNotShown()
{
    NeedPupil();
    QVERIFY(WriteFile(Path("class/a-slow.qz"), Slow));
    const QString house = QDir(pupilDir).filePath(QStringLiteral("house.qz"));
    QCOMPARE(OtherUser::Shell(QStringLiteral("printf '%1' > '%2'").arg(QString::fromLatin1(House).replace("\r\n", "\\r\\n"), house)), 0);
    const QString out = Path(QStringLiteral("out"));
    QProcess batch;
    batch.start(RunnerPath(), {"--each", "--out-dir", out, "-j", "1", classDir});
    QVERIFY(batch.waitForStarted());
    QVERIFY(QTest::qWaitFor([&] { return ChildrenOf(batch.processId()).size() == 1; }, 30000));
    // The pupil's own move, as the pupil.
    QCOMPARE(OtherUser::Shell(QStringLiteral("rm '%1' && ln -s '%2' '%1'").arg(house, secret)), 0);
    QVERIFY(batch.waitForFinished(60000));
    const QString said = QString::fromUtf8(batch.readAllStandardError());
    QCOMPARE(batch.exitCode(), 2);
    QVERIFY2(said.contains(QStringLiteral("cannot read %1: it became a symbolic link").arg(house)), qPrintable(said));
    QVERIFY(!Everything(out).contains("answers"));
    QVERIFY(Snapshot(out).contains(QStringLiteral("a-slow.png")));
}

void tst_classattacks::outputsOntoAnInputOrAProgramAreRefused_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("says");
    QTest::newRow("--png onto the other input") << "--png" << "face.qz" << "a name ending in .qz is a program's";
    QTest::newRow("--svg onto the other input") << "--svg" << "face.qz" << "a name ending in .qz is a program's";
    QTest::newRow("--png onto a .QZ not run") << "--png" << "other.QZ" << "a name ending in .qz is a program's";
    QTest::newRow("--png onto an input by another name") << "--png" << "face-link.png" << "one of the files to run";
    QTest::newRow("--svg onto an input by another name") << "--svg" << "face-link.png" << "one of the files to run";
}

void tst_classattacks::outputsOntoAnInputOrAProgramAreRefused()
{
    QFETCH(QString, option);
    QFETCH(QString, output);
    QFETCH(QString, says);
    QVERIFY(WriteFile(Path("house.qz"), House));
    QVERIFY(WriteFile(Path("face.qz"), House));
    QVERIFY(WriteFile(Path("other.QZ"), House));
    QCOMPARE(::link(QFile::encodeName(Path("face.qz")).constData(), QFile::encodeName(Path("face-link.png")).constData()), 0);
    const RunnerResult result = RunRunner({option, output, "house.qz", "face.qz"}, work->path(), 30000);
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.err.count(u'\n'), 1);
    QVERIFY2(result.err.contains(says), qPrintable(result.err));
    QVERIFY(result.out.isEmpty());
    for (const char* name : {"house.qz", "face.qz", "other.QZ"})
        QCOMPARE(Contents(Path(QLatin1String(name))), House);
}

void tst_classattacks::aForeignFolderIsNeverTakenOver()
{
    QVERIFY(WriteFile(Path("class/alice.qz"), House));
    const QString documents = Path(QStringLiteral("Documents"));
    QVERIFY(WriteFile(QDir(documents).filePath("summary.csv"), "the teacher's marks"));
    const auto before = Snapshot(documents);
    const RunnerResult result = RunRunner({"--each", "--out-dir", documents, "--no-delay", classDir}, work->path(), 30000);
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.err.count(u'\n'), 1);
    QVERIFY2(result.err.contains(QStringLiteral("cannot use %1 for the class").arg(documents)), qPrintable(result.err));
    QCOMPARE(Snapshot(documents), before);
    // A new or empty folder is taken, and is the class run's from then on.
    const QString fresh = Path(QStringLiteral("fresh"));
    QVERIFY(QDir().mkpath(fresh));
    QCOMPARE(RunRunner({"--each", "--out-dir", fresh, "--no-delay", classDir}, work->path(), 30000).exitCode, 0);
    QCOMPARE(RunRunner({"--each", "--out-dir", fresh, "--no-delay", classDir}, work->path(), 30000).exitCode, 0);
    QVERIFY(Contents(QDir(fresh).filePath(OutputFolder::MarkerName)).contains("alice.png"));
}

void tst_classattacks::twoRunsIntoOneFolderNeverMix()
{
    QVERIFY(WriteFile(Path("first/slow.qz"), Slow));
    QVERIFY(WriteFile(Path("second/other.qz"), House));
    const QString out = Path(QStringLiteral("shared"));
    // Into a new folder: the second run finds the first's files, and its mark.
    QProcess first;
    first.start(RunnerPath(), {"--each", "--out-dir", out, Path("first")});
    QVERIFY(first.waitForStarted());
    QVERIFY(QTest::qWaitFor([&] { return ChildrenOf(first.processId()).size() == 1; }, 30000));
    const RunnerResult second = RunRunner({"--each", "--out-dir", out, "--no-delay", Path("second")}, work->path(), 30000);
    QCOMPARE(second.exitCode, 2);
    QVERIFY2(second.err.contains(u"another class run is writing there"), qPrintable(second.err));
    QVERIFY(first.waitForFinished(60000));
    QCOMPARE(first.exitCode(), 0);
    const QString page = QString::fromUtf8(Contents(QDir(out).filePath("index.html")));
    QVERIFY(page.contains(u"slow.png"));
    QVERIFY(!page.contains(u"other"));
}

void tst_classattacks::theFoldersMovedDuringTheRunSendNothingElsewhere_data()
{
    QTest::addColumn<bool>("staging");
    QTest::newRow("the run's own folder moved, a link in its place") << true;
    QTest::newRow("OUT moved, a link in its place") << false;
}

// With write access to OUT and its parent, the pupil moves a folder away
// and puts a link to the teacher's web folder in its place.
void tst_classattacks::theFoldersMovedDuringTheRunSendNothingElsewhere()
{
    QFETCH(bool, staging);
    NeedPupil();
    QVERIFY(WriteFile(Path("class/a-slow.qz"), Slow));
    QVERIFY(WriteFile(Path("class/b.qz"), House));
    const QString web = Path(QStringLiteral("teacher-web"));
    QVERIFY(WriteFile(QDir(web).filePath("index.html"), "the teacher's own page"));
    const auto webBefore = Snapshot(web);
    const QString parent = Path(QStringLiteral("shared"));
    const QString out = QDir(parent).filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(out));
    for (const QString& folder : {parent, out})
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    QProcess batch;
    batch.start(RunnerPath(), {"--each", "--out-dir", out, "-j", "1", classDir});
    QVERIFY(batch.waitForStarted());
    QVERIFY(QTest::qWaitFor([&] { return ChildrenOf(batch.processId()).size() == 1; }, 30000));
    const QString line = staging
        ? QStringLiteral("cd '%1' && for d in .qzpp-each-*; do mv \"$d\" moved && ln -s '%2' \"$d\"; done").arg(out, web)
        : QStringLiteral("mv '%1' '%2/moved' && ln -s '%3' '%1'").arg(out, parent, web);
    QCOMPARE(OtherUser::Shell(line), 0);
    QVERIFY(batch.waitForFinished(60000));
    const QString said = QString::fromUtf8(batch.readAllStandardError());
    QCOMPARE(batch.exitCode(), 2);
    QVERIFY2(said.contains(u"moved or replaced during the run"), qPrintable(said));
    QCOMPARE(Snapshot(web), webBefore);
}

void tst_classattacks::namesThatAreNotUtf8AreListedAndRun()
{
    const QByteArray folder = QFile::encodeName(classDir);
    for (const QByteArray& name : {QByteArray("J\xf6rg.qz"), QByteArray("ann.qz")}) {
        const int fd = ::open((folder + '/' + name).constData(), O_WRONLY | O_CREAT, 0644);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, House.constData(), size_t(House.size())), ssize_t(House.size()));
        ::close(fd);
    }
    const QString out = Path(QStringLiteral("names"));
    const RunnerResult result = RunRunner({"--each", "--out-dir", out, "--no-delay", classDir}, work->path(), 30000);
    QCOMPARE(result.exitCode, 0);
    const QString page = QString::fromUtf8(Contents(QDir(out).filePath("index.html")));
    QVERIFY2(page.contains(QStringLiteral("J\\xf6rg.qz")), qPrintable(page.left(2000)));
    QVERIFY(page.contains(QStringLiteral("J%5Cxf6rg.png")));
    QVERIFY(QFileInfo(QDir(out).filePath(QStringLiteral("J\\xf6rg.png"))).isFile());
    QVERIFY(QString::fromUtf8(Contents(QDir(out).filePath("summary.csv"))).contains(QStringLiteral("J\\xf6rg.qz")));
    const QJsonArray rows = QJsonDocument::fromJson(Contents(QDir(out).filePath("summary.json"))).object().value("files").toArray();
    QCOMPARE(rows.size(), 2);
}

void tst_classattacks::aPupilsFolderNamedLikeThePageIsKeptApart()
{
    QVERIFY(WriteFile(Path("class/index.html/a.qz"), House));
    QVERIFY(WriteFile(Path("class/b.qz"), House));
    const QString out = Path(QStringLiteral("apart"));
    const RunnerResult result = RunRunner({"--each", "--out-dir", out, "--no-delay", classDir}, work->path(), 30000);
    QCOMPARE(result.exitCode, 0);
    QVERIFY(QFileInfo(QDir(out).filePath("index.html")).isFile());
    QVERIFY(QFileInfo(QDir(out).filePath("index.html-2/a.png")).isFile());
    QVERIFY(QString::fromUtf8(Contents(QDir(out).filePath("index.html"))).contains(u"index.html-2/a.png"));
}

void tst_classattacks::controlCharactersNeverReachTheTerminal()
{
    const QString name = QStringLiteral("class/\x1b]0;owned\x07\x1b[2J.qz");
    QCOMPARE(::mkfifo(QFile::encodeName(Path(name)).constData(), 0644), 0);
    QVERIFY(WriteFile(Path("class/b.qz"), House));
    const RunnerResult result = RunRunner({"--each", "--out-dir", Path("ctl"), "--no-delay", classDir}, work->path(), 30000);
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(result.err.contains(QStringLiteral("\\x1b]0;owned\\x07\\x1b[2J.qz")), qPrintable(result.err));
    for (const QChar c : result.err)
        QVERIFY2(c == u'\n' || c.unicode() >= 0x20, qPrintable(result.err));
}

// A complete page from before; the rerun is stopped partway: the page is as
// it was, and the rerun's own, of what finished, is beside it.
void tst_classattacks::aStoppedRerunKeepsTheCompletePage()
{
    QVERIFY(WriteFile(Path("class/a.qz"), House));
    QVERIFY(WriteFile(Path("class/b.qz"), House));
    const QString out = Path(QStringLiteral("rerun"));
    QCOMPARE(RunRunner({"--each", "--out-dir", out, "--no-delay", classDir}, work->path(), 30000).exitCode, 0);
    const auto complete = Snapshot(out);
    QVERIFY(WriteFile(Path("class/b.qz"), Endless));
    QProcess batch;
    batch.start(RunnerPath(), {"--each", "--out-dir", out, "-j", "1", classDir});
    QVERIFY(batch.waitForStarted());
    QVERIFY(QTest::qWaitFor([&] {
        const QList<pid_t> children = ChildrenOf(batch.processId());
        return children.size() == 1 && QString::fromLatin1(Contents(QStringLiteral("/proc/%1/cmdline").arg(children[0]))).contains(u"b.qz");
    }, 30000));
    QCOMPARE(::kill(pid_t(batch.processId()), SIGTERM), 0);
    QVERIFY(batch.waitForFinished(30000));
    QCOMPARE(batch.exitCode(), 128 + SIGTERM);
    const auto after = Snapshot(out);
    for (const QString& name : {QStringLiteral("index.html"), QStringLiteral("a.png"), QStringLiteral("b.png"),
                                QStringLiteral("summary.csv")})
        QCOMPARE(after.value(name), complete.value(name));
    const QString stopped = QString::fromUtf8(after.value(QStringLiteral("stopped/index.html")));
    QVERIFY(stopped.contains(u"the class run was stopped"));
    QVERIFY(after.contains(QStringLiteral("stopped/a.png")));
    // No staging folder is left, and none of a run that died stays.
    for (const QString& name : after.keys())
        QVERIFY2(!name.startsWith(u".qzpp-each-"), qPrintable(name));
}

void tst_classattacks::aPipeWithNoReaderIsRefusedAtOnce()
{
    QVERIFY(WriteFile(Path("house.qz"), House));
    QCOMPARE(::mkfifo(QFile::encodeName(Path("f.png")).constData(), 0600), 0);
    QElapsedTimer clock;
    clock.start();
    const RunnerResult result = RunRunner({"--no-delay", "--png", "f.png", "house.qz"}, work->path(), 30000);
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(result.err.contains(u"cannot write f.png: it is a pipe that nobody reads"), qPrintable(result.err));
}

void tst_classattacks::aSignalIsHeardWhileBlockedOnAPipe_data()
{
    QTest::addColumn<bool>("svg");
    QTest::addColumn<int>("signal");
    QTest::newRow("--svg into a pipe nobody empties, SIGTERM") << true << int(SIGTERM);
    QTest::newRow("--svg into a pipe nobody empties, SIGINT") << true << int(SIGINT);
    QTest::newRow("--steps into a pipe nobody empties, SIGTERM") << false << int(SIGTERM);
    QTest::newRow("--steps into a pipe nobody empties, SIGINT") << false << int(SIGINT);
}

// A reader that holds the pipe open and never reads: the runner blocks in
// its write until the signal comes, then ends with the signal's status.
void tst_classattacks::aSignalIsHeardWhileBlockedOnAPipe()
{
    QFETCH(bool, svg);
    QFETCH(int, signal);
    QVERIFY(WriteFile(Path("big.qz"), "#BEGIN\r\n" + QByteArray("DrawEllipse(3000,1500,900);\r\nPlot(100,100);\r\n").repeated(2000)));
    const QString fifo = Path(QStringLiteral("f.svg"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The reader's end, held by the test and never read.
    const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    QVERIFY(reader >= 0);
    const auto closeReader = qScopeGuard([reader] { ::close(reader); });
    QProcess runner;
    runner.setWorkingDirectory(work->path());
    if (svg) {
        runner.setStandardOutputFile(QProcess::nullDevice());
        runner.start(RunnerPath(), {"--no-delay", "--svg", fifo, "big.qz"});
    } else {
        runner.setStandardOutputFile(fifo);
        runner.start(RunnerPath(), {"--no-delay", "--steps", "big.qz"});
    }
    QVERIFY(runner.waitForStarted());
    // Blocked: the pipe is full and stays so.
    QVERIFY(QTest::qWaitFor([&] {
        const QString wchan = QString::fromLatin1(Contents(QStringLiteral("/proc/%1/wchan").arg(runner.processId())));
        return wchan.contains(u"pipe") || wchan.contains(u"poll");
    }, 30000));
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(::kill(pid_t(runner.processId()), signal), 0);
    QVERIFY(runner.waitForFinished(10000));
    qInfo("ended %lld ms after the signal", qint64(clock.elapsed()));
    QCOMPARE(runner.exitStatus(), QProcess::NormalExit);
    QCOMPARE(runner.exitCode(), 128 + signal);
    // No half file beside the pipe.
    QCOMPARE(QDir(work->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList({"big.qz", "class", "f.svg", "teacher"}));
}

// A run killed outright leaves its own folder; the next run, holding the
// lock, removes it.
void tst_classattacks::aDeadRunsFolderGoesWithTheNextRun()
{
    QVERIFY(WriteFile(Path("class/a.qz"), Endless));
    const QString out = Path(QStringLiteral("dead"));
    QProcess batch;
    batch.start(RunnerPath(), {"--each", "--out-dir", out, classDir});
    QVERIFY(batch.waitForStarted());
    QVERIFY(QTest::qWaitFor([&] { return ChildrenOf(batch.processId()).size() == 1; }, 30000));
    batch.kill();
    QVERIFY(batch.waitForFinished(30000));
    const auto stale = QDir(out).entryList({QStringLiteral(".qzpp-each-*")}, QDir::Dirs | QDir::Hidden);
    QCOMPARE(stale.size(), 1);
    // Its files were marked before they were written: the folder is still
    // the class run's.
    QVERIFY(Contents(QDir(out).filePath(OutputFolder::MarkerName)).contains("a.png"));
    QVERIFY(WriteFile(Path("class/a.qz"), House));
    QCOMPARE(RunRunner({"--each", "--out-dir", out, "--no-delay", classDir}, work->path(), 30000).exitCode, 0);
    QCOMPARE(QDir(out).entryList({QStringLiteral(".qzpp-each-*")}, QDir::Dirs | QDir::Hidden), QStringList());
    QVERIFY(QFileInfo(QDir(out).filePath("a.png")).isFile());
}

// A name given on the command line goes to the terminal escaped too.
void tst_classattacks::aFileNamedWithCommandsIsShownEscaped()
{
    const RunnerResult result = RunRunner({QStringLiteral("[2Jgone.qz")}, work->path(), 30000);
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(result.err.contains(QStringLiteral("cannot read \\x1b[2Jgone.qz")), qPrintable(result.err));
    QVERIFY(!result.err.contains(QChar(0x1b)));
}

// A model that timed out drew only part of the task: nobody is marked
// against it; the class is shown unmarked, the model's card saying why.
void tst_classattacks::aModelThatTimedOutMarksNobody()
{
    QVERIFY(WriteFile(Path("task.qz"), Endless));
    QVERIFY(WriteFile(Path("class/a.qz"), House));
    const RunnerResult result =
        RunRunner({"--each", "--out-dir", Path("marks"), "--timeout", "0.5", "--expect", Path("task.qz"), classDir}, work->path(), 60000);
    // Not clean: the model's run is reported as the class's worst.
    QVERIFY2(result.exitCode == 1 || result.exitCode == 2, qPrintable(QString::number(result.exitCode)));
    QVERIFY2(result.err.contains(QStringLiteral("cannot mark the class against %1: timed out").arg(Path("task.qz"))),
             qPrintable(result.err));
    QVERIFY(!QFileInfo::exists(QDir(Path("marks")).filePath("a-diff.png")));
    QVERIFY(QFileInfo(QDir(Path("marks")).filePath("a.png")).isFile());
    const QString page = QString::fromUtf8(Contents(QDir(Path("marks")).filePath("index.html")));
    QVERIFY(page.contains(u"timed out", Qt::CaseInsensitive));
    QVERIFY(!page.contains(u"% match"));
}

// Short of descriptors, the class runs one file at a time instead of
// marking any not run.
void tst_classattacks::sixteenDescriptorsStillRunTheClass()
{
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's own checks of memory open pipes: with so few
    // descriptors they fail, and it reports a fault that is not there.
    QSKIP("the sanitizer needs descriptors of its own");
#endif
    for (int i = 0; i < 10; ++i)
        QVERIFY(WriteFile(Path(QStringLiteral("class/p%1.qz").arg(i)), House));
    const QString out = Path(QStringLiteral("few"));
    QProcess batch;
    batch.start(QStringLiteral("prlimit"),
                {"--nofile=16", "--", RunnerPath(), "--each", "--out-dir", out, "--no-delay", "-j", "8", classDir});
    QVERIFY(batch.waitForFinished(60000));
    QVERIFY2(batch.exitCode() == 0, batch.readAllStandardError().constData());
    QCOMPARE(QString::fromUtf8(Contents(QDir(out).filePath("index.html"))).count(u"<img "), 10);
}

QTEST_GUILESS_MAIN(tst_classattacks)
#include "tst_classattacks.moc"
