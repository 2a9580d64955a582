// Recovery copies in their folder: each workbench writes its own, whole and
// in UTF-8; a copy whose workbench still runs is never offered, one whose
// workbench ended or was killed is, newest first, to one start at a time.
// The folder is the user's alone, and nothing put in it can be turned
// against the user: links, pipes and other users' files are never read,
// offered or deleted, and a copy too large for the editor is set aside
// unread.

#include "WriteFaults.h"
#include "support/TestFiles.h"
#include "files/RecoveryCopy.h"

#include <sys/resource.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// The mode bits of path itself, not of what a link names.
int Mode(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// A file of size bytes that holds no data: it costs no disk.
bool WriteSparse(const QString& path, qint64 size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.resize(size);
}

// Where the attacks of one row live: the copy's name in the folder, and
// a file of the user's outside it that a link may point at.
enum class Attack { LinkToAFile, LinkToADevice, DanglingLink, Pipe, Folder, LockIsALink, OtherUsersCopy };

// What keeps copies from being written, at the first copy or after one.
enum class Unusable { Link, PlainFile, OthersFolder, FullDisk, FullDiskLater, SizeLimitLater, LinkLater };

const QString CopyName = QStringLiteral("recovery-4242-abc.qz");
const QString LockName = QStringLiteral("recovery-4242-abc.lock");
const QByteArray Secret = "#BEGIN\r\nTextOut(not the workbench's to read);\r\n";
}

class tst_RecoveryCopy : public QObject {
    Q_OBJECT

private slots:
    void init() { dir = std::make_unique<QTemporaryDir>(); }
    void cleanup() { dir.reset(); }

    void copyIsWrittenWholeInUtf8();
    void copyIsNamedWithTheProcess();
    void writeReplacesTheCopy();
    void liveCopyIsNotOffered();
    void endedCopyIsOffered();
    void killedProcessCopyIsOffered();
    void offeredCopyIsHeldFromOtherStarts();
    void newestIsOfferedFirst();
    void twoCopiesOfOneProcessStayApart();
    void otherFilesAreNeverOffered();
    void unwritableFolderWritesNothing();
    void faultKeepsTheCopyBefore_data();
    void faultKeepsTheCopyBefore();
    void removeTakesTheCopyAway();
    void projectIsKeptBesideTheCopy();
    void faultInTheProjectsNameKeepsTheCopy();
    void startThatNeverWritesLeavesNothing();
    void folderAndCopiesAreTheUsersAlone_data();
    void folderAndCopiesAreTheUsersAlone();
    void openFolderAndCopyLeftByAnOlderWorkbenchAreClosed();
    void attackInTheFolderIsNeverReadOfferedOrDeleted_data();
    void attackInTheFolderIsNeverReadOfferedOrDeleted();
    void folderThatIsALinkIsNotUsed();
    void unusableFolderSaysWhy_data();
    void unusableFolderSaysWhy();
    void copyTooLargeIsSetAsideUnread();
    void liveCopyTooLargeIsLeftAlone();
    void setAsideCopyTakesNoOtherName();
    void emptyFolderGoesWithTheLastCopy();
    void copyTooLargeForMemoryNeverStopsAStart();

private:
    QString Folder() const { return dir->filePath(QStringLiteral("data")); }
    QStringList Copies() const
    {
        return QDir(Folder()).entryList({QStringLiteral("*.qz")}, QDir::Files | QDir::Hidden);
    }
    std::unique_ptr<QTemporaryDir> dir;
};

void tst_RecoveryCopy::copyIsWrittenWholeInUtf8()
{
    const QString text = QString::fromUtf16(u"#BEGIN\r\nTextOut(\u0100\u20AC\U0001F600);\r\n");
    RecoveryCopy::Own own(Folder());
    QVERIFY(own.Write(text));
    QCOMPARE(Contents(own.Path()), text.toUtf8());
}

void tst_RecoveryCopy::copyIsNamedWithTheProcess()
{
    RecoveryCopy::Own own(Folder());
    const QString name = QFileInfo(own.Path()).fileName();
    QVERIFY2(name.startsWith(QStringLiteral("recovery-%1-").arg(QCoreApplication::applicationPid())),
             qPrintable(name));
    QCOMPARE(QFileInfo(own.Path()).absolutePath(), QFileInfo(Folder()).absoluteFilePath());
}

void tst_RecoveryCopy::writeReplacesTheCopy()
{
    RecoveryCopy::Own own(Folder());
    QVERIFY(own.Write(QStringLiteral("a much longer first program text")));
    QVERIFY(own.Write(QStringLiteral("short")));
    QCOMPARE(Contents(own.Path()), QByteArray("short"));
    QCOMPARE(Copies().size(), 1);
}

void tst_RecoveryCopy::liveCopyIsNotOffered()
{
    RecoveryCopy::Own own(Folder());
    QVERIFY(own.Write(QStringLiteral("live")));
    QVERIFY(!RecoveryCopy::Left::FindNewest(Folder()));
    QCOMPARE(Contents(own.Path()), QByteArray("live"));
}

void tst_RecoveryCopy::endedCopyIsOffered()
{
    QString path;
    {
        RecoveryCopy::Own own(Folder());
        QVERIFY(own.Write(QStringLiteral("ended\r\n")));
        path = own.Path();
    }
    QVERIFY(QFile::exists(path));
    const auto left = RecoveryCopy::Left::FindNewest(Folder());
    QVERIFY(left);
    QCOMPARE(left->Path(), path);
    QCOMPARE(left->Text(), QStringLiteral("ended\r\n"));
    QCOMPARE(left->Written(), QFileInfo(path).lastModified());
}

// A child process writes its copy and dies without a word, as a killed
// workbench does: its lock stays behind, naming a process that is gone.
void tst_RecoveryCopy::killedProcessCopyIsOffered()
{
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        RecoveryCopy::Own own(Folder());
        _exit(own.Write(QStringLiteral("killed")) ? 0 : 1);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    QCOMPARE(QDir(Folder()).entryList({QStringLiteral("*.lock")}, QDir::Files).size(), 1);
    auto left = RecoveryCopy::Left::FindNewest(Folder());
    QVERIFY(left);
    QCOMPARE(left->Text(), QStringLiteral("killed"));
    QVERIFY(QFileInfo(left->Path()).fileName().startsWith(QStringLiteral("recovery-%1-").arg(child)));
    left->Remove();
    left.reset();
    QCOMPARE(QDir(Folder()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void tst_RecoveryCopy::offeredCopyIsHeldFromOtherStarts()
{
    { RecoveryCopy::Own(Folder()).Write(QStringLiteral("once")); }
    auto first = RecoveryCopy::Left::FindNewest(Folder());
    QVERIFY(first);
    QVERIFY(!RecoveryCopy::Left::FindNewest(Folder()));
    first.reset();
    QVERIFY(RecoveryCopy::Left::FindNewest(Folder()));
}

void tst_RecoveryCopy::newestIsOfferedFirst()
{
    QString older;
    QString newer;
    {
        RecoveryCopy::Own a(Folder());
        RecoveryCopy::Own b(Folder());
        QVERIFY(a.Write(QStringLiteral("older")));
        QVERIFY(b.Write(QStringLiteral("newer")));
        older = a.Path();
        newer = b.Path();
    }
    QFile file(older);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    file.close();
    const auto left = RecoveryCopy::Left::FindNewest(Folder());
    QVERIFY(left);
    QCOMPARE(left->Text(), QStringLiteral("newer"));
    left->Remove();
    const auto next = RecoveryCopy::Left::FindNewest(Folder());
    QVERIFY(next);
    QCOMPARE(next->Text(), QStringLiteral("older"));
}

void tst_RecoveryCopy::twoCopiesOfOneProcessStayApart()
{
    RecoveryCopy::Own a(Folder());
    RecoveryCopy::Own b(Folder());
    QVERIFY(a.Path() != b.Path());
    QVERIFY(a.Write(QStringLiteral("first window")));
    QVERIFY(b.Write(QStringLiteral("second window")));
    QCOMPARE(Contents(a.Path()), QByteArray("first window"));
    QCOMPARE(Contents(b.Path()), QByteArray("second window"));
}

void tst_RecoveryCopy::otherFilesAreNeverOffered()
{
    QVERIFY(QDir().mkpath(Folder()));
    QVERIFY(WriteFile(QDir(Folder()).filePath(QStringLiteral("notes.qz")), "notes"));
    QVERIFY(WriteFile(QDir(Folder()).filePath(QStringLiteral("recovery-12-ab.qz.Xy12Zq")), "half"));
    QVERIFY(WriteFile(QDir(Folder()).filePath(QStringLiteral("recovery-x.qz")), "odd"));
    QVERIFY(!RecoveryCopy::Left::FindNewest(Folder()));
    QCOMPARE(QDir(Folder()).entryList(QDir::Files).size(), 3);
}

// A file where the folder should be: no folder can be made there, whoever
// the tests run as.
void tst_RecoveryCopy::unwritableFolderWritesNothing()
{
    const QString blocker = dir->filePath(QStringLiteral("blocker"));
    QVERIFY(WriteFile(blocker, "a file"));
    const QString folder = blocker + QStringLiteral("/data");
    RecoveryCopy::Own own(folder);
    QVERIFY(!own.Write(QStringLiteral("lost?")));
    own.Remove();
    QVERIFY(!RecoveryCopy::Left::FindNewest(folder));
    QCOMPARE(Contents(blocker), QByteArray("a file"));
}

void tst_RecoveryCopy::faultKeepsTheCopyBefore_data()
{
    QTest::addColumn<WriteFaults::Kind>("kind");
    QTest::newRow("size limit before the first byte") << WriteFaults::Kind::SizeLimitAtOnce;
    QTest::newRow("size limit part way") << WriteFaults::Kind::SizeLimitPartway;
}

// A later copy that cannot be written leaves the one before it whole, with
// nothing beside it: the unsaved program is still there to be offered.
void tst_RecoveryCopy::faultKeepsTheCopyBefore()
{
    QFETCH(WriteFaults::Kind, kind);
    RecoveryCopy::Own own(Folder());
    const QString before = QStringLiteral("#BEGIN\r\nTextOut(kept);\r\n");
    QVERIFY(own.Write(before));
    QStringList entriesBefore;
    QStringList entriesAfter;
    bool written = true;
    QByteArray kept;
    {
        WriteFaults::Fault fault(kind, Folder(), QStringLiteral("marker"), "");
        QVERIFY(fault.Ready());
        entriesBefore = fault.Before();
        written = own.Write(QString::fromLatin1(WriteFaults::LongBytes()));
        entriesAfter = WriteFaults::Entries(Folder());
        kept = Contents(own.Path());
    }
    QVERIFY(!written);
    QCOMPARE(kept, before.toUtf8());
    QCOMPARE(entriesAfter, entriesBefore);
}

// The project's name is kept beside the copy and read with it, and goes
// with it.
void tst_RecoveryCopy::projectIsKeptBesideTheCopy()
{
    const QString project = QStringLiteral("/somewhere/notes.qz");
    {
        RecoveryCopy::Own own(Folder());
        QVERIFY(own.Write(QStringLiteral("#BEGIN\r\n"), project));
    }
    auto left = RecoveryCopy::Left::FindNewest(Folder());
    QVERIFY(left);
    QCOMPARE(left->Project(), project);
    left->Remove();
    left.reset();
    QCOMPARE(QDir(Folder()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// A project's name that cannot be written leaves the copy whole and no
// name beside it, not even the one written before.
void tst_RecoveryCopy::faultInTheProjectsNameKeepsTheCopy()
{
    RecoveryCopy::Own own(Folder());
    QVERIFY(own.Write(QStringLiteral("first"), QStringLiteral("/old/project.qz")));
    const QString program = QStringLiteral("#BEGIN\r\nBeep;\r\n");
    bool written = false;
    QStringList entries;
    {
        WriteFaults::Fault fault(WriteFaults::Kind::SizeLimitPartway, Folder(), QStringLiteral("marker"), "");
        QVERIFY(fault.Ready());
        written = own.Write(program, QString::fromLatin1(WriteFaults::LongBytes()));
        entries = WriteFaults::Entries(Folder());
    }
    QVERIFY(written);
    QCOMPARE(Contents(own.Path()), program.toUtf8());
    for (const QString& entry : entries)
        QVERIFY2(!entry.endsWith(QStringLiteral(".project")), qPrintable(entries.join(u' ')));
}

void tst_RecoveryCopy::removeTakesTheCopyAway()
{
    RecoveryCopy::Own own(Folder());
    QVERIFY(own.Write(QStringLiteral("soon gone")));
    own.Remove();
    QVERIFY(Copies().isEmpty());
    QVERIFY(own.Write(QStringLiteral("back")));
    QCOMPARE(Copies().size(), 1);
}

void tst_RecoveryCopy::startThatNeverWritesLeavesNothing()
{
    { RecoveryCopy::Own own(Folder()); }
    QVERIFY(!QFileInfo::exists(Folder()));
}

void tst_RecoveryCopy::folderAndCopiesAreTheUsersAlone_data()
{
    QTest::addColumn<int>("umask");
    QTest::newRow("the usual umask") << 022;
    QTest::newRow("a umask that keeps nothing back") << 0;
}

void tst_RecoveryCopy::folderAndCopiesAreTheUsersAlone()
{
    QFETCH(int, umask);
    const mode_t before = ::umask(mode_t(umask));
    RecoveryCopy::Own own(Folder());
    const bool written = own.Write(QStringLiteral("first"));
    const int firstMode = Mode(own.Path());
    const bool rewritten = own.Write(QStringLiteral("second"));
    ::umask(before);
    QVERIFY(written && rewritten);
    QCOMPARE(Mode(Folder()), 0700);
    QCOMPARE(firstMode, 0600);
    QCOMPARE(Mode(own.Path()), 0600);
}

// A workbench of before kept its folder at 0755 and its copies at 0644.
void tst_RecoveryCopy::openFolderAndCopyLeftByAnOlderWorkbenchAreClosed()
{
    QVERIFY(QDir().mkpath(Folder()));
    const QString copy = QDir(Folder()).filePath(CopyName);
    QVERIFY(WriteFile(copy, "older"));
    QVERIFY(::chmod(QFile::encodeName(Folder()).constData(), 0755) == 0);
    QVERIFY(::chmod(QFile::encodeName(copy).constData(), 0644) == 0);
    const auto left = RecoveryCopy::Left::FindNewest(Folder());
    QVERIFY(left);
    QCOMPARE(left->Text(), QStringLiteral("older"));
    QCOMPARE(Mode(Folder()), 0700);
    QCOMPARE(Mode(copy), 0600);
}

void tst_RecoveryCopy::attackInTheFolderIsNeverReadOfferedOrDeleted_data()
{
    QTest::addColumn<Attack>("attack");
    QTest::newRow("a link to a file of the user's") << Attack::LinkToAFile;
    QTest::newRow("a link to a device") << Attack::LinkToADevice;
    QTest::newRow("a link to nothing") << Attack::DanglingLink;
    QTest::newRow("a named pipe nobody writes") << Attack::Pipe;
    QTest::newRow("a folder") << Attack::Folder;
    QTest::newRow("a plain copy whose lock is a link") << Attack::LockIsALink;
    QTest::newRow("another user's copy") << Attack::OtherUsersCopy;
}

// Each is offered by none of several starts, none hangs, and each is left
// where and as it was, as is the file a link points at.
void tst_RecoveryCopy::attackInTheFolderIsNeverReadOfferedOrDeleted()
{
    QFETCH(Attack, attack);
    QVERIFY(QDir().mkpath(Folder()));
    const QString copy = QDir(Folder()).filePath(CopyName);
    const QString lock = QDir(Folder()).filePath(LockName);
    const QString target = dir->filePath(QStringLiteral("notes.qz"));
    QVERIFY(WriteFile(target, Secret));
    QVERIFY(::chmod(QFile::encodeName(target).constData(), 0644) == 0);
    const QByteArray native = QFile::encodeName(copy);
    switch (attack) {
    case Attack::LinkToAFile: QVERIFY(QFile::link(target, copy)); break;
    case Attack::LinkToADevice: QVERIFY(QFile::link(QStringLiteral("/dev/zero"), copy)); break;
    case Attack::DanglingLink: QVERIFY(QFile::link(dir->filePath(QStringLiteral("gone.qz")), copy)); break;
    case Attack::Pipe: QCOMPARE(::mkfifo(native.constData(), 0600), 0); break;
    case Attack::Folder: QVERIFY(QDir().mkdir(copy)); break;
    case Attack::LockIsALink:
        QVERIFY(WriteFile(copy, "a copy"));
        QVERIFY(QFile::link(target, lock));
        break;
    case Attack::OtherUsersCopy:
        if (::geteuid() != 0)
            QSKIP("giving a file to another user needs the superuser");
        QVERIFY(WriteFile(copy, "another user's"));
        QCOMPARE(::chown(native.constData(), 65534, 65534), 0);
        break;
    }
    const QStringList entries = WriteFaults::Entries(Folder());
    for (int start = 0; start < 2; ++start) {
        QVERIFY(RecoveryCopy::SetAsideTooLarge(Folder()).isEmpty());
        QVERIFY(!RecoveryCopy::Left::FindNewest(Folder()));
    }
    QCOMPARE(WriteFaults::Entries(Folder()), entries);
    QCOMPARE(Contents(target), Secret);
    QCOMPARE(Mode(target), 0644);
    if (attack == Attack::LinkToAFile || attack == Attack::LockIsALink)
        QCOMPARE(QFileInfo(attack == Attack::LockIsALink ? lock : copy).symLinkTarget(), target);
}

// Nothing is written through it, and nothing behind it is offered.
void tst_RecoveryCopy::folderThatIsALinkIsNotUsed()
{
    const QString elsewhere = dir->filePath(QStringLiteral("elsewhere"));
    QVERIFY(QDir().mkpath(elsewhere));
    QVERIFY(WriteFile(QDir(elsewhere).filePath(CopyName), "behind a link"));
    QVERIFY(QFile::link(elsewhere, Folder()));
    QVERIFY(!RecoveryCopy::Left::FindNewest(Folder()));
    RecoveryCopy::Own own(Folder());
    QVERIFY(!own.Write(QStringLiteral("not through a link")));
    QCOMPARE(QDir(elsewhere).entryList(QDir::Files), QStringList{CopyName});
}

void tst_RecoveryCopy::unusableFolderSaysWhy_data()
{
    QTest::addColumn<Unusable>("unusable");
    QTest::newRow("the folder is a link") << Unusable::Link;
    QTest::newRow("the folder is a plain file") << Unusable::PlainFile;
    QTest::newRow("the folder is another user's") << Unusable::OthersFolder;
    QTest::newRow("the disk is full at the first copy") << Unusable::FullDisk;
    QTest::newRow("the disk fills after a copy") << Unusable::FullDiskLater;
    QTest::newRow("a size limit after a copy") << Unusable::SizeLimitLater;
    QTest::newRow("the folder becomes a link after a copy") << Unusable::LinkLater;
}

// A copy that cannot be written says why, in words that name the folder
// or the fault, writes nothing anywhere else, and leaves a copy written
// before as it was; once the cause is gone, the next copy is written and
// the reason goes.
void tst_RecoveryCopy::unusableFolderSaysWhy()
{
    QFETCH(Unusable, unusable);
    const QString folder = Folder();
    const QByteArray native = QFile::encodeName(folder);
    const QString elsewhere = dir->filePath(QStringLiteral("elsewhere"));
    QVERIFY(QDir().mkpath(elsewhere));
    const QString before = QStringLiteral("#BEGIN\r\nTextOut(before);\r\n");
    RecoveryCopy::Own own(folder);
    const bool later = unusable == Unusable::FullDiskLater || unusable == Unusable::SizeLimitLater
                       || unusable == Unusable::LinkLater;
    if (later) {
        QVERIFY(own.Write(before));
        QVERIFY(!own.LastFailure());
    }
    std::unique_ptr<WriteFaults::Fault> fault;
    QString expected;
    switch (unusable) {
    case Unusable::Link:
        QVERIFY(QFile::link(elsewhere, folder));
        expected = RecoveryCopy::FolderIsLink.arg(folder);
        break;
    case Unusable::PlainFile:
        QVERIFY(WriteFile(folder, "a file"));
        expected = RecoveryCopy::FolderIsNoFolder.arg(folder);
        break;
    case Unusable::OthersFolder:
        if (::geteuid() != 0)
            QSKIP("giving a folder to another user needs the superuser");
        QVERIFY(QDir().mkpath(folder));
        QCOMPARE(::chown(native.constData(), 65534, 65534), 0);
        expected = RecoveryCopy::FolderIsOthers.arg(folder);
        break;
    case Unusable::FullDisk:
    case Unusable::FullDiskLater:
    case Unusable::SizeLimitLater: {
        QVERIFY(QDir().mkpath(folder));
        const auto kind = unusable == Unusable::SizeLimitLater ? WriteFaults::Kind::SizeLimitAtOnce
                                                                : WriteFaults::Kind::FullDisk;
        fault = std::make_unique<WriteFaults::Fault>(kind, folder, QStringLiteral("marker"), "");
        if (!fault->Ready())
            QSKIP(qPrintable(fault->WhyNot()));
        expected = WriteFaults::Fault::Reason(kind);
        break;
    }
    case Unusable::LinkLater:
        QVERIFY(QDir().rename(folder, dir->filePath(QStringLiteral("moved"))));
        QVERIFY(QFile::link(elsewhere, folder));
        expected = RecoveryCopy::FolderIsLink.arg(folder);
        break;
    }
    const QStringList entries = WriteFaults::Entries(later && fault ? folder : elsewhere);
    QVERIFY(!own.Write(QStringLiteral("#BEGIN\r\nTextOut(after);\r\n")));
    QVERIFY(own.LastFailure());
    const QString reason = own.LastFailure().Reason();
    QVERIFY2(reason.contains(expected), qPrintable(reason));
    QVERIFY2(!reason.contains(u'\n'), qPrintable(reason));
    QCOMPARE(WriteFaults::Entries(later && fault ? folder : elsewhere), entries);

    // The cause goes: the next copy is written, and says nothing.
    fault.reset();
    switch (unusable) {
    case Unusable::Link:
    case Unusable::PlainFile:
    case Unusable::LinkLater: QVERIFY(QFile::remove(folder)); break;
    case Unusable::OthersFolder: QCOMPARE(::chown(native.constData(), ::geteuid(), ::getegid()), 0); break;
    default: break;
    }
    if (unusable != Unusable::LinkLater && later)
        QCOMPARE(Contents(own.Path()), before.toUtf8());
    QVERIFY(own.Write(QStringLiteral("#BEGIN\r\nTextOut(again);\r\n")));
    QVERIFY(!own.LastFailure());
    QCOMPARE(Contents(own.Path()), QByteArray("#BEGIN\r\nTextOut(again);\r\n"));
    QVERIFY(QDir(elsewhere).isEmpty());
}

// A sparse copy of 1.5 GiB: set aside by its size alone, under a name that
// is never offered; the copies that fit are offered as before.
void tst_RecoveryCopy::copyTooLargeIsSetAsideUnread()
{
    QVERIFY(QDir().mkpath(Folder()));
    const QString big = QDir(Folder()).filePath(CopyName);
    QVERIFY(WriteSparse(big, qint64(3) << 29));
    QString small;
    {
        RecoveryCopy::Own own(Folder());
        QVERIFY(own.Write(QStringLiteral("fits")));
        small = own.Path();
    }
    const QStringList setAside = RecoveryCopy::SetAsideTooLarge(Folder());
    const QString aside = QDir(Folder()).filePath(RecoveryCopy::SetAsidePrefix + QStringLiteral("4242-abc.qz"));
    QCOMPARE(setAside, QStringList{aside});
    QVERIFY(!QFileInfo::exists(big));
    QCOMPARE(QFileInfo(aside).size(), qint64(3) << 29);
    QCOMPARE(Mode(aside), 0600);
    // Once: the next start says nothing of it.
    QVERIFY(RecoveryCopy::SetAsideTooLarge(Folder()).isEmpty());
    auto left = RecoveryCopy::Left::FindNewest(Folder());
    QVERIFY(left);
    QCOMPARE(left->Path(), small);
    left->Remove();
    left.reset();
    QVERIFY(!RecoveryCopy::Left::FindNewest(Folder()));
    QCOMPARE(WriteFaults::Entries(Folder()), QStringList{QFileInfo(aside).fileName()});
}

void tst_RecoveryCopy::liveCopyTooLargeIsLeftAlone()
{
    RecoveryCopy::Own own(Folder());
    QVERIFY(own.Write(QStringLiteral("live")));
    QVERIFY(WriteSparse(own.Path(), RecoveryCopy::MaxBytes + 1));
    QVERIFY(RecoveryCopy::SetAsideTooLarge(Folder()).isEmpty());
    QVERIFY(QFileInfo::exists(own.Path()));
}

// A name already set aside is not replaced by the next copy set aside.
void tst_RecoveryCopy::setAsideCopyTakesNoOtherName()
{
    QVERIFY(QDir().mkpath(Folder()));
    const QString aside = QDir(Folder()).filePath(RecoveryCopy::SetAsidePrefix + QStringLiteral("4242-abc.qz"));
    QVERIFY(WriteFile(aside, "set aside before"));
    QVERIFY(WriteSparse(QDir(Folder()).filePath(CopyName), RecoveryCopy::MaxBytes + 1));
    QVERIFY(RecoveryCopy::SetAsideTooLarge(Folder()).isEmpty());
    QCOMPARE(Contents(aside), QByteArray("set aside before"));
    QVERIFY(!RecoveryCopy::Left::FindNewest(Folder()));
}

void tst_RecoveryCopy::emptyFolderGoesWithTheLastCopy()
{
    {
        RecoveryCopy::Own own(Folder());
        QVERIFY(own.Write(QStringLiteral("saved soon")));
        own.Remove();
        QVERIFY(!QFileInfo::exists(Folder()));
        QVERIFY(own.Write(QStringLiteral("kept at the end")));
    }
    QVERIFY(QFileInfo::exists(Folder()));
    {
        const auto left = RecoveryCopy::Left::FindNewest(Folder());
        QVERIFY(left);
        left->Remove();
        QVERIFY(QFileInfo::exists(Folder()));  // the lock is still held
    }
    QVERIFY(!QFileInfo::exists(Folder()));
    // Anything else in it keeps it.
    RecoveryCopy::Own own(Folder());
    QVERIFY(own.Write(QStringLiteral("x")));
    QVERIFY(WriteFile(QDir(Folder()).filePath(QStringLiteral("notes.txt")), "mine"));
    own.Remove();
    QCOMPARE(WriteFaults::Entries(Folder()), QStringList{QStringLiteral("notes.txt")});
}

// A child under a limit of memory well below the copy's size, as a small
// machine or a strict session gives: it sets the copy aside and finds the
// one that fits, and ends normally.
void tst_RecoveryCopy::copyTooLargeForMemoryNeverStopsAStart()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the address sanitizer reserves more address space than any limit would leave");
#endif
    QVERIFY(QDir().mkpath(Folder()));
    QVERIFY(WriteSparse(QDir(Folder()).filePath(CopyName), qint64(3) << 29));
    { RecoveryCopy::Own(Folder()).Write(QStringLiteral("fits")); }
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        rlimit limit{};
        ::getrlimit(RLIMIT_AS, &limit);
        limit.rlim_cur = rlim_t(1) << 30;
        if (::setrlimit(RLIMIT_AS, &limit) != 0)
            _exit(3);
        try {
            const QStringList setAside = RecoveryCopy::SetAsideTooLarge(Folder());
            const auto left = RecoveryCopy::Left::FindNewest(Folder());
            _exit(setAside.size() == 1 && left && left->Text() == QStringLiteral("fits") ? 0 : 1);
        } catch (...) {
            _exit(2);
        }
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY2(WIFEXITED(status), qPrintable(QStringLiteral("ended by signal %1").arg(WTERMSIG(status))));
    QCOMPARE(WEXITSTATUS(status), 0);
}

QTEST_GUILESS_MAIN(tst_RecoveryCopy)
#include "tst_recoverycopy.moc"
