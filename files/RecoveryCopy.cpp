#include "files/RecoveryCopy.h"

#include "files/AtomicFile.h"
#include "files/SystemReason.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString CopyPrefix = QStringLiteral("recovery-");
const QString CopyEnding = QStringLiteral(".qz");
const QString LockEnding = QStringLiteral(".lock");
const QString ProjectEnding = QStringLiteral(".project");

// recovery-PID-TOKEN.qz: the process id says whose it was; the token keeps
// two windows of one process, and a process that got a dead one's id,
// apart.
const QRegularExpression CopyName(QStringLiteral("^recovery-[0-9]+-[0-9a-f]+\\.qz$"));

constexpr mode_t FolderMode = S_IRWXU;
constexpr mode_t CopyMode = S_IRUSR | S_IWUSR;
constexpr QFileDevice::Permissions CopyPermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QByteArray Native(const QString& path)
{
    return QFile::encodeName(path);
}

bool IsOwnPlainFile(const struct stat& info)
{
    return S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
}

// Whether path names nothing, or a plain file of this user's itself (not
// a link to one).
bool NoneOrPlain(const QString& path)
{
    struct stat info {};
    if (::lstat(Native(path).constData(), &info) != 0)
        return errno == ENOENT;
    return IsOwnPlainFile(info);
}

// The folder as this user's alone. A missing one is made (when create
// says so) at 0700; one that is there must be a real folder of this
// user's, and is brought to 0700 if an older workbench left it open.
// None when it is so, else why not.
Failure OwnFolder(const QString& folder, bool create)
{
    const QByteArray native = Native(folder);
    struct stat info {};
    if (::lstat(native.constData(), &info) != 0) {
        const int error = errno;
        if (error != ENOENT || !create)
            return Failure::Because(RecoveryCopy::FolderNotMade.arg(folder, SystemReason(error)));
        if (!QDir().mkpath(QFileInfo(folder).absolutePath()))
            return Failure::Because(RecoveryCopy::FolderNotMade.arg(folder, SystemReason(ENOTDIR)));
        if (::mkdir(native.constData(), FolderMode) != 0 && errno != EEXIST)
            return Failure::Because(RecoveryCopy::FolderNotMade.arg(folder, SystemReason(errno)));
        if (::lstat(native.constData(), &info) != 0)
            return Failure::Because(RecoveryCopy::FolderNotMade.arg(folder, SystemReason(errno)));
    }
    if (S_ISLNK(info.st_mode))
        return Failure::Because(RecoveryCopy::FolderIsLink.arg(folder));
    if (!S_ISDIR(info.st_mode))
        return Failure::Because(RecoveryCopy::FolderIsNoFolder.arg(folder));
    if (info.st_uid != ::geteuid())
        return Failure::Because(RecoveryCopy::FolderIsOthers.arg(folder));
    if ((info.st_mode & 07777) != FolderMode && ::chmod(native.constData(), FolderMode) != 0)
        return Failure::Because(RecoveryCopy::FolderNotClosed.arg(folder, SystemReason(errno)));
    return Failure::None();
}

// Only an empty folder goes: rmdir refuses any other.
void RemoveFolderIfEmpty(const QString& folder)
{
    (void)::rmdir(Native(folder).constData());
}

QString NewCopyPath(const QString& folder)
{
    const QString token = QString::number(QRandomGenerator::global()->generate64(), 16);
    return QDir(folder).filePath(QStringLiteral("recovery-%1-%2%3")
                                     .arg(QCoreApplication::applicationPid())
                                     .arg(token, CopyEnding));
}

QString LockPath(const QString& copyPath)
{
    return copyPath.chopped(CopyEnding.size()) + LockEnding;
}

// The project's path in UTF-8, beside the copy of the same name.
QString ProjectPath(const QString& copyPath)
{
    return copyPath.chopped(CopyEnding.size()) + ProjectEnding;
}

// A lock that a workbench holds for as long as it runs, however long that
// is: only a holder that no longer runs makes it stale. A lock name that
// holds a link or a node is nobody's lock, and is not read or replaced.
// error, when given, is set to the system's reason a lock could not be
// written (a full disk), or 0 when it gave none.
std::unique_ptr<QLockFile> TakeLock(const QString& copyPath, int* error = nullptr)
{
    const QString lockPath = LockPath(copyPath);
    if (error)
        *error = 0;
    if (!NoneOrPlain(lockPath))
        return nullptr;
    auto lock = std::make_unique<QLockFile>(lockPath);
    lock->setStaleLockTime(0);
    errno = 0;
    if (!lock->tryLock(0)) {
        if (error && lock->error() == QLockFile::UnknownError && errno != EEXIST)
            *error = errno;
        return nullptr;
    }
    return lock;
}

// The copies in folder, newest first: names of the copies' own form only,
// and no links.
QFileInfoList Candidates(const QString& folder)
{
    QFileInfoList copies;
    const QFileInfoList entries = QDir(folder).entryInfoList({CopyPrefix + u'*' + CopyEnding},
                                                             QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Time);
    for (const QFileInfo& entry : entries)
        if (CopyName.match(entry.fileName()).hasMatch())
            copies.append(entry);
    return copies;
}

// A copy opened for reading as it stands: never through a link, never
// waiting for a pipe's writer, and only when it is a plain file of this
// user's. Its size is known before a byte is read.
class PlainCopy {
public:
    explicit PlainCopy(const QString& path)
    {
        if (!NoneOrPlain(path))
            return;
        fd = ::open(Native(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd >= 0 && (::fstat(fd, &info) != 0 || !IsOwnPlainFile(info))) {
            ::close(fd);
            fd = -1;
        }
    }
    ~PlainCopy()
    {
        if (fd >= 0)
            ::close(fd);
    }
    PlainCopy(const PlainCopy&) = delete;
    PlainCopy& operator=(const PlainCopy&) = delete;

    bool IsOpen() const { return fd >= 0; }
    qint64 Size() const { return info.st_size; }
    RecoveryCopy::Left::Identity Identity() const { return {quint64(info.st_dev), quint64(info.st_ino)}; }
    QDateTime Written() const
    {
        return QDateTime::fromMSecsSinceEpoch(qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000);
    }

    // A copy an older workbench left readable by others is closed to them.
    void Tighten() const
    {
        if ((info.st_mode & 07777) != CopyMode)
            (void)::fchmod(fd, CopyMode);
    }

    // Every byte, when there are no more than the size said; nothing when
    // it cannot be read, has changed, or there is no memory for it.
    std::optional<QByteArray> Read() const
    {
        try {
            QByteArray bytes(Size() + 1, Qt::Uninitialized);
            qint64 done = 0;
            while (done < bytes.size()) {
                const ssize_t n = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
                if (n < 0 && errno == EINTR)
                    continue;
                if (n < 0)
                    return std::nullopt;
                if (n == 0)
                    break;
                done += n;
            }
            if (done != Size())
                return std::nullopt;
            bytes.truncate(done);
            return bytes;
        } catch (const std::bad_alloc&) {
            return std::nullopt;
        }
    }

private:
    int fd = -1;
    struct stat info {};
};

// The project a copy came from, kept beside it: read only from a plain file
// of this user's, and only while it is short enough to be a path.
QString ProjectNamed(const QString& path)
{
    constexpr qint64 MaxPathBytes = 64 * 1024;
    const PlainCopy file(path);
    if (!file.IsOpen() || file.Size() > MaxPathBytes)
        return QString();
    const std::optional<QByteArray> bytes = file.Read();
    return bytes ? QString::fromUtf8(*bytes) : QString();
}

// Whether path still names the very file given by identity.
bool StillNames(const QString& path, const RecoveryCopy::Left::Identity& identity)
{
    struct stat info {};
    return ::lstat(Native(path).constData(), &info) == 0 && IsOwnPlainFile(info)
           && quint64(info.st_dev) == identity.device && quint64(info.st_ino) == identity.inode;
}
}

QString RecoveryCopy::DefaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

RecoveryCopy::Own::Own(const QString& folder)
    : folder(folder), path(NewCopyPath(folder))
{
}

RecoveryCopy::Own::~Own() = default;

// The lock comes before the first copy, so every copy that exists has its
// lock held while its workbench runs; a start that never writes one
// leaves nothing behind, even when it is killed.
bool RecoveryCopy::Own::Write(const QString& text, const QString& project)
{
    failure = Failure::None();
    // The folder is looked at again at every copy: one removed, replaced by
    // a link or given away since the last no longer holds the lock, and is
    // made and locked again, or not written into.
    if (lock && OwnFolder(folder, false))
        lock.reset();
    if (!lock) {
        if (const Failure notOwn = OwnFolder(folder, true)) {
            failure = notOwn;
            return false;
        }
        int error = 0;
        lock = TakeLock(path, &error);
        if (!lock) {
            failure = Failure::Because(error ? CopyNotWritten.arg(LockPath(path), SystemReason(error))
                                             : CopyNotLocked.arg(LockPath(path)));
            return false;
        }
    }
    if (!NoneOrPlain(path)) {
        failure = Failure::Because(CopyNotPlain.arg(path));
        return false;
    }
    if (const Failure notWritten = AtomicFile::Write(path, text.toUtf8(), CopyPermissions)) {
        failure = Failure::Because(CopyNotWritten.arg(path, notWritten.Reason()));
        return false;
    }
    // A project's name that cannot be written leaves none: never another's.
    // A link or a node in its place is nobody's name, and is left alone.
    const QString projectPath = ProjectPath(path);
    if (NoneOrPlain(projectPath)
        && (project.isEmpty() || AtomicFile::Write(projectPath, project.toUtf8(), CopyPermissions)))
        QFile::remove(projectPath);
    return true;
}

void RecoveryCopy::Own::Remove()
{
    if (!lock)
        return;
    if (NoneOrPlain(path))
        QFile::remove(path);
    if (NoneOrPlain(ProjectPath(path)))
        QFile::remove(ProjectPath(path));
    lock.reset();
    RemoveFolderIfEmpty(folder);
}

RecoveryCopy::Left::Left(QString path, QString text, QDateTime written, Identity identity,
                         std::unique_ptr<QLockFile> lock)
    : path(std::move(path)), text(std::move(text)), written(std::move(written)), identity(identity),
      lock(std::move(lock))
{
}

RecoveryCopy::Left::~Left()
{
    lock.reset();
    RemoveFolderIfEmpty(QFileInfo(path).path());
}

// Copies are looked at newest first; the first whose lock can be taken,
// and that fits and can be read, is the one.
std::unique_ptr<RecoveryCopy::Left> RecoveryCopy::Left::FindNewest(const QString& folder)
{
    try {
        if (OwnFolder(folder, false))
            return nullptr;
        for (const QFileInfo& entry : Candidates(folder)) {
            auto lock = TakeLock(entry.filePath());
            if (!lock)
                continue;
            const PlainCopy copy(entry.filePath());
            if (!copy.IsOpen() || copy.Size() > MaxBytes)
                continue;
            const std::optional<QByteArray> bytes = copy.Read();
            if (!bytes)
                continue;
            copy.Tighten();
            auto left = std::unique_ptr<Left>(new Left(entry.filePath(), QString::fromUtf8(*bytes), copy.Written(),
                                                       copy.Identity(), std::move(lock)));
            left->project = ProjectNamed(ProjectPath(entry.filePath()));
            return left;
        }
        RemoveFolderIfEmpty(folder);
    } catch (const std::bad_alloc&) {
    }
    return nullptr;
}

void RecoveryCopy::Left::Remove()
{
    if (StillNames(path, identity))
        (void)::unlink(Native(path).constData());
    if (NoneOrPlain(ProjectPath(path)))
        QFile::remove(ProjectPath(path));
}

// The new name is taken only where nothing has it, so no file is replaced.
QStringList RecoveryCopy::SetAsideTooLarge(const QString& folder)
{
    QStringList setAside;
    try {
        if (OwnFolder(folder, false))
            return setAside;
        for (const QFileInfo& entry : Candidates(folder)) {
            const auto lock = TakeLock(entry.filePath());
            if (!lock)
                continue;
            const PlainCopy copy(entry.filePath());
            if (!copy.IsOpen() || copy.Size() <= MaxBytes)
                continue;
            copy.Tighten();
            const QString aside = QDir(folder).filePath(SetAsidePrefix + entry.fileName().mid(CopyPrefix.size()));
            if (StillNames(entry.filePath(), copy.Identity())
                && ::renameat2(AT_FDCWD, Native(entry.filePath()).constData(), AT_FDCWD, Native(aside).constData(),
                               RENAME_NOREPLACE) == 0)
                setAside.append(aside);
        }
    } catch (const std::bad_alloc&) {
    }
    return setAside;
}
