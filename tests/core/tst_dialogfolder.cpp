// Where the project dialogs start: the program's folder where the user may
// write there and it is no installed program's, the documents folder (else
// home) where not, and the folder of the last project opened or saved
// within the run.

#include "files/DialogFolder.h"
#include "files/DialogResult.h"
#include "files/FileDialogs.h"
#include "files/ProjectCommands.h"
#include "host/RecordingHost.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Dialogs that answer one scripted name and start where the folder says.
class FolderDialogs : public FileDialogs {
public:
    explicit FolderDialogs(DialogFolder folder) : folder(std::move(folder)) {}
    QString OpenDialog() override { starts.append(folder.Start()); return DialogResult(answer); }
    QString SaveDialog() override { starts.append(folder.Start()); return DialogResult(answer); }
    void ProjectUsed(const QString& path) override { folder.ProjectUsed(path); }

    DialogFolder folder;
    QString answer;
    QStringList starts;
};

DialogFolder::WritableTest Answer(bool writable)
{
    return [writable](const QString&) { return writable; };
}
}

class tst_dialogfolder : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void writableProgramFolderIsTheStart();
    void unwritableProgramFolderStartsInDocuments();
    void missingDocumentsFolderFallsBackToHome();
    void systemAnswerFollowsThePermissionBits();
    void installedProgramNeverStartsInItsFolder_data();
    void installedProgramNeverStartsInItsFolder();
    void openElsewhereMovesBothDialogs();
    void saveElsewhereMovesBothDialogs();
    void failedOpenKeepsTheStart();

private:
    QTemporaryDir home;
};

// The documents folder is the test's own: HOME and the user-dirs file say so.
void tst_dialogfolder::initTestCase()
{
    QVERIFY(home.isValid());
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toLocal8Bit());
    QVERIFY(QDir(home.path()).mkpath(QStringLiteral("Documents")));
}

void tst_dialogfolder::writableProgramFolderIsTheStart()
{
    const DialogFolder folder(QStringLiteral("/opt/qz/bin"), Answer(true));
    QCOMPARE(folder.Start(), QStringLiteral("/opt/qz/bin"));
}

void tst_dialogfolder::unwritableProgramFolderStartsInDocuments()
{
    const DialogFolder folder(QStringLiteral("/usr/bin"), Answer(false));
    QCOMPARE(folder.Start(), home.path() + QStringLiteral("/Documents"));
    QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), folder.Start());
}

void tst_dialogfolder::missingDocumentsFolderFallsBackToHome()
{
    QTemporaryDir bare;
    qputenv("HOME", bare.path().toLocal8Bit());
    const DialogFolder folder(QStringLiteral("/usr/bin"), Answer(false));
    const QString start = folder.Start();
    qputenv("HOME", home.path().toLocal8Bit());
    QCOMPARE(start, bare.path());
}

// As root the bits stop nothing, and the system's answer is Yes.
void tst_dialogfolder::systemAnswerFollowsThePermissionBits()
{
    QTemporaryDir dir;
    QVERIFY(DialogFolder::IsWritableFolder(dir.path()));
    QVERIFY(!DialogFolder::IsWritableFolder(dir.path() + QStringLiteral("/missing")));
    QFile plain(dir.path() + QStringLiteral("/plain"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    QVERIFY(!DialogFolder::IsWritableFolder(plain.fileName()));
}

void tst_dialogfolder::installedProgramNeverStartsInItsFolder_data()
{
    QTest::addColumn<QString>("layout");  // made under a scratch prefix; "/" ends a folder
    QTest::addColumn<bool>("writable");   // as root every folder is
    QTest::addColumn<bool>("documents");  // whether the Documents folder exists
    QTest::addColumn<bool>("startsInProgramFolder");
    QTest::newRow("installed, written as root") << "share/qzpp/" << true << true << false;
    QTest::newRow("installed, read-only") << "share/qzpp/" << false << true << false;
    QTest::newRow("installed as root, no Documents: home") << "share/qzpp/" << true << false << false;
    QTest::newRow("installed with its guide and examples") << "share/qzpp/examples/" << true << true << false;
    QTest::newRow("build folder: nothing beside bin") << "" << true << true << true;
    QTest::newRow("portable folder with other shared data") << "share/other/" << true << true << true;
    QTest::newRow("a file named share/qzpp is no install") << "share/qzpp" << true << true << true;
}

// The program's folder is PREFIX/bin, as an install lays it out.
void tst_dialogfolder::installedProgramNeverStartsInItsFolder()
{
    QFETCH(QString, layout);
    QFETCH(bool, writable);
    QFETCH(bool, documents);
    QFETCH(bool, startsInProgramFolder);
    QTemporaryDir prefix;
    QTemporaryDir bare;
    const QString bin = prefix.filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(bin));
    if (layout.endsWith(u'/'))
        QVERIFY(QDir(prefix.path()).mkpath(layout));
    else if (!layout.isEmpty()) {
        QVERIFY(QDir(prefix.path()).mkpath(QFileInfo(layout).path()));
        QFile file(prefix.filePath(layout));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    if (!documents)
        qputenv("HOME", bare.path().toLocal8Bit());
    const DialogFolder folder(bin, Answer(writable));
    const QString start = folder.Start();
    qputenv("HOME", home.path().toLocal8Bit());
    const QString user = documents ? home.path() + QStringLiteral("/Documents") : bare.path();
    QCOMPARE(start, startsInProgramFolder ? bin : user);
    QCOMPARE(DialogFolder::IsInstalledFolder(bin), !startsInProgramFolder);
}

void tst_dialogfolder::openElsewhereMovesBothDialogs()
{
    QTemporaryDir elsewhere;
    RecordingHost host;
    FolderDialogs dialogs(DialogFolder(QStringLiteral("/usr/bin"), Answer(false)));
    dialogs.answer = elsewhere.path() + QStringLiteral("/house.qz");
    QVERIFY(OpenProject(dialogs, host));
    dialogs.answer.clear();
    OpenProject(dialogs, host);
    SaveProject(QStringLiteral("x"), dialogs, host);
    QCOMPARE(dialogs.starts, QStringList({home.path() + QStringLiteral("/Documents"), elsewhere.path(), elsewhere.path()}));
}

void tst_dialogfolder::saveElsewhereMovesBothDialogs()
{
    QTemporaryDir program, elsewhere;
    RecordingHost host;
    FolderDialogs dialogs(DialogFolder(program.path(), Answer(true)));
    dialogs.answer = elsewhere.path() + QStringLiteral("/notes");
    SaveProject(QStringLiteral("#BEGIN"), dialogs, host);
    QVERIFY(QFile::exists(elsewhere.path() + QStringLiteral("/notes.qz")));
    dialogs.answer.clear();
    OpenProject(dialogs, host);
    QCOMPARE(dialogs.starts, QStringList({program.path(), elsewhere.path()}));
}

// A name refused by the name rule or a file that cannot be read is no
// project opened: the next dialog starts where the last one did.
void tst_dialogfolder::failedOpenKeepsTheStart()
{
    QTemporaryDir program, elsewhere;
    RecordingHost host;
    FolderDialogs dialogs(DialogFolder(program.path(), Answer(true)));
    dialogs.answer = elsewhere.path() + QStringLiteral("/notes.txt");
    QVERIFY(!OpenProject(dialogs, host));
    dialogs.answer = elsewhere.path() + QStringLiteral("/missing/notes.qz");
    QVERIFY(!OpenProject(dialogs, host));
    QCOMPARE(dialogs.starts, QStringList({program.path(), program.path()}));
    QCOMPARE(host.Messages().size(), 2);
}

QTEST_GUILESS_MAIN(tst_dialogfolder)
#include "tst_dialogfolder.moc"
