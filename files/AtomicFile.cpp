#include "files/AtomicFile.h"

#include "files/SystemReason.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString Reason(const QFileDevice& device, const QString& fallback)
{
    const QString reason = device.errorString();
    return reason.isEmpty() || reason == u"Unknown error" ? fallback : reason;
}

// Every byte, or false. A short count without an error is asked again: the
// next call then meets the error (a size limit, a full disk) itself.
bool WriteAll(QFileDevice& device, QByteArrayView bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = device.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0)
            return false;
        done += n;
    }
    return device.flush();
}

bool IsNode(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isFile() && !info.isDir();
}

// The mode bits of Qt's permissions (the owner's, as Qt's user bits are).
mode_t ModeOf(QFileDevice::Permissions p)
{
    mode_t mode = 0;
    const std::pair<QFileDevice::Permission, mode_t> bits[] = {
        {QFileDevice::ReadOwner, S_IRUSR}, {QFileDevice::WriteOwner, S_IWUSR}, {QFileDevice::ExeOwner, S_IXUSR},
        {QFileDevice::ReadGroup, S_IRGRP}, {QFileDevice::WriteGroup, S_IWGRP}, {QFileDevice::ExeGroup, S_IXGRP},
        {QFileDevice::ReadOther, S_IROTH}, {QFileDevice::WriteOther, S_IWOTH}, {QFileDevice::ExeOther, S_IXOTH}};
    for (const auto& [permission, bit] : bits)
        if (p.testFlag(permission))
            mode |= bit;
    return mode;
}

// The folder part of a path and its last part, as bytes.
std::pair<QByteArray, QByteArray> Split(const QString& path)
{
    const QByteArray bytes = QFile::encodeName(path);
    const qsizetype slash = bytes.lastIndexOf('/');
    if (slash < 0)
        return {QByteArray("."), bytes};
    return {slash == 0 ? QByteArray("/") : bytes.left(slash), bytes.mid(slash + 1)};
}

} // namespace

Failure AtomicFile::Write(const QString& path, const QByteArray& bytes)
{
    return Write(path, bytes, {});
}

Failure AtomicFile::Write(const QString& path, const QByteArray& bytes, QFileDevice::Permissions permissions)
{
    return Write(path, bytes, permissions, Care{});
}

Failure AtomicFile::Write(const QString& path, const QByteArray& bytes, QFileDevice::Permissions permissions, const Care& care)
{
    Writer writer(path, permissions, care);
    if (writer.Open() || !writer.Write(bytes))
        return writer.FirstFailure();
    return writer.Commit();
}

Failure AtomicFile::WriteAt(int folder, const QByteArray& name, const QByteArray& bytes, QFileDevice::Permissions permissions)
{
    Writer writer(folder, name, permissions);
    if (writer.Open() || !writer.Write(bytes))
        return writer.FirstFailure();
    return writer.Commit();
}

AtomicFile::Writer::Writer(const QString& path, QFileDevice::Permissions permissions, Care care)
    : path(path), permissions(permissions), care(std::move(care))
{
    held = this->care.refuseLinks;
}

AtomicFile::Writer::Writer(int folder, const QByteArray& name, QFileDevice::Permissions permissions, Care care)
    : path(QFile::decodeName(name)), permissions(permissions), care(std::move(care)), held(true), folder(folder), name(name)
{
}

AtomicFile::Writer::~Writer()
{
    Cancel();
}

bool AtomicFile::Writer::Fail(const QString& fallback)
{
    if (!failure)
        failure = Failure::Because(file ? Reason(*file, fallback) : fallback);
    Cancel();
    return false;
}

// No permissions given: the new file takes the old one's, or the umask's.
// Unbuffered, so each write's count is the system's own answer.
Failure AtomicFile::Writer::Open()
{
    if (file || done || fd >= 0) {
        Fail(NoReason);
        return failure;
    }
    if (held)
        return OpenHeld();
    inPlace = IsNode(path);
    if (inPlace)
        file = std::make_unique<QFile>(path);
    else
        file = std::make_unique<QSaveFile>(path);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Unbuffered)
        || (!inPlace && permissions && !file->setPermissions(permissions))) {
        Fail(NoReason);
        return failure;
    }
    return Failure::None();
}

bool AtomicFile::Writer::Write(QByteArrayView piece)
{
    if (held)
        return !done && !failure && fd >= 0 && WriteHeld(piece);
    if (!file || done || failure)
        return false;
    return WriteAll(*file, piece) || Fail(NoReason);
}

Failure AtomicFile::Writer::Commit()
{
    if (held && fd >= 0 && !done && !failure)
        return CommitHeld();
    if (held || !file || done || failure) {
        if (!failure)
            failure = Failure::Because(NoReason);
        return failure;
    }
    done = true;
    // The temporary file is removed when commit() fails.
    if (!inPlace && !static_cast<QSaveFile&>(*file).commit())
        failure = Failure::Because(Reason(*file, NotReplaced));
    file.reset();
    return failure;
}

// A save file that was never committed is removed with its object.
void AtomicFile::Writer::Cancel()
{
    file.reset();
    if (fd >= 0)
        ::close(fd);
    fd = -1;
    if (!temporary.isEmpty())
        ::unlinkat(folder, temporary.constData(), 0);
    temporary.clear();
    if (ownsFolder && folder >= 0)
        ::close(folder);
    ownsFolder = false;
    folder = -1;
    done = true;
}

bool AtomicFile::Writer::FailHeld(int error)
{
    if (!failure)
        failure = Failure::Because(error ? SystemReason(error) : NoReason);
    Cancel();
    return false;
}

// The name is opened once, for writing, without following a link and
// without waiting for a pipe's reader; what it is comes from what was
// opened. A name not there yet, or a plain file, is written beside it.
Failure AtomicFile::Writer::OpenHeld()
{
    if (folder < 0 && folder != AT_FDCWD) {
        const auto [folderPart, last] = Split(path);
        name = last;
        folder = ::open(folderPart.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder < 0) {
            FailHeld(errno);
            return failure;
        }
        ownsFolder = true;
    }
    mode_t mode = 0666;
    bool modeKnown = false;
    const int there = ::openat(folder, name.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (there >= 0) {
        struct stat info {};
        const bool looked = ::fstat(there, &info) == 0;
        const int error = errno;
        if (looked && (S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode))) {
            inPlace = true;
            fd = there;
            return Failure::None();
        }
        ::close(there);
        if (!looked) {
            FailHeld(error);
            return failure;
        }
        if (!S_ISREG(info.st_mode)) {
            failure = Failure::Because(QStringLiteral("it is not a plain file, a pipe or a device"));
            Cancel();
            return failure;
        }
        mode = info.st_mode & 07777;
        modeKnown = true;
    } else if (errno == ELOOP) {
        // A pipe or a device by another name (/dev/stdout, /dev/fd/N of a
        // shell's >(...)) is what the user named and is written in place;
        // a link is never followed to a file, which it would replace.
        const int through = ::openat(folder, name.constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        const int error = errno;
        struct stat info {};
        if (through >= 0 && ::fstat(through, &info) == 0 && (S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode))) {
            inPlace = true;
            fd = through;
            return Failure::None();
        }
        if (through >= 0)
            ::close(through);
        failure = Failure::Because(through < 0 && error == ENXIO
                                       ? QStringLiteral("it is a pipe that nobody reads")
                                       : QStringLiteral("it is a symbolic link, which is never written through"));
        Cancel();
        return failure;
    } else if (errno == ENXIO) {
        failure = Failure::Because(QStringLiteral("it is a pipe that nobody reads"));
        Cancel();
        return failure;
    } else if (errno == EISDIR) {
        failure = Failure::Because(QStringLiteral("it is a folder"));
        Cancel();
        return failure;
    } else if (errno != ENOENT && errno != EACCES && errno != ETXTBSY) {
        FailHeld(errno);
        return failure;
    }
    // A name of its own beside the final one, never an existing file's.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = name.left(200) + ".tmp" + QByteArray::number(QRandomGenerator::global()->generate() % 0xffffff, 36);
        fd = ::openat(folder, temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            temporary.clear();
            FailHeld(errno);
            return failure;
        }
    }
    if (fd < 0) {
        temporary.clear();
        FailHeld(EEXIST);
        return failure;
    }
    if ((permissions || modeKnown) && ::fchmod(fd, permissions ? ModeOf(permissions) : mode) != 0) {
        FailHeld(errno);
        return failure;
    }
    return Failure::None();
}

// A pipe or device that takes no more for now is waited on a little at a
// time, so that an interruption asked meanwhile is heard.
bool AtomicFile::Writer::WriteHeld(QByteArrayView piece)
{
    qsizetype written = 0;
    while (written < piece.size()) {
        const ssize_t n = ::write(fd, piece.constData() + written, size_t(piece.size() - written));
        if (n > 0) {
            written += n;
            continue;
        }
        const int error = n < 0 ? errno : 0;
        if (error == EINTR || error == EAGAIN || error == EWOULDBLOCK) {
            if (care.interrupted && care.interrupted()) {
                failure = Failure::Because(QStringLiteral("interrupted by a signal"));
                return FailHeld(0);
            }
            if (error != EINTR) {
                pollfd out{fd, POLLOUT, 0};
                ::poll(&out, 1, 100);
            }
            continue;
        }
        return FailHeld(error);
    }
    return true;
}

Failure AtomicFile::Writer::CommitHeld()
{
    done = true;
    if (!inPlace) {
        if (::fsync(fd) != 0) {
            FailHeld(errno);
            return failure;
        }
    }
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0 && errno != EINTR) {
        FailHeld(errno);
        return failure;
    }
    if (!inPlace && ::renameat(folder, temporary.constData(), folder, name.constData()) != 0) {
        const int error = errno;
        failure = Failure::Because(QStringLiteral("%1 (%2)").arg(NotReplaced, SystemReason(error)));
        Cancel();
        return failure;
    }
    temporary.clear();
    Cancel();
    return Failure::None();
}
