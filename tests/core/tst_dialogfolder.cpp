// Where the project dialogs start: the program's folder where the user may
// write there, the documents folder (else home) where not, and the folder
// of the last project opened or saved within the run.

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
