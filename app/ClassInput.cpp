/*
 * Opens a listed class file, checks through the open descriptor that it is still the file the
 * listing saw, and copies its bytes into a sealed memory file that stands for it from then on.
 * Hold does this in that order and closes the source on every way out; the object it returns owns
 * the copy's descriptor, which passes on by move and is closed by the last owner. Size and Read
 * look only at the copy, and give 0 and no bytes for an object that holds none.
 */
#include "app/ClassInput.h"

#include "app/ClassPool.h"
#include "app/RunnerSources.h"
#include "files/SystemReason.h"

#include <QString>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Short of descriptors, the file is not at fault: its run could not start.
QString Unread(const QString& path, int error)
{
    if (error == EMFILE || error == ENFILE)
        return ChildEnd::NotStartedLine(path, SystemReason(error));
    return QStringLiteral("cannot read %1: %2").arg(path, SystemReason(error));
}

// Every byte of from into to, a piece at a time; errno on failure.
bool CopyAll(int from, int to)
{
    char piece[1 << 16];
    for (;;) {
        const ssize_t n = ::read(from, piece, sizeof piece);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        // write may take fewer bytes than asked, so the piece goes out from done onwards until all
        // n bytes are written.
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(to, piece + done, size_t(n - done));
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0) {
                // A write of 0 bytes sets no errno, so one is set here for the message Hold makes
                // of it.
                if (w == 0)
                    errno = ENOSPC;
                return false;
            }
            done += w;
        }
    }
}

} // namespace

ClassInput& ClassInput::operator=(ClassInput&& other) noexcept
{
    if (this != &other) {
        if (fd >= 0)
            ::close(fd);
        fd = other.fd;
        // The other object gives its descriptor up, or both destructors would close the same
        // number.
        other.fd = -1;
    }
    return *this;
}

ClassInput::~ClassInput()
{
    if (fd >= 0)
        ::close(fd);
}

Result<ClassInput> ClassInput::Hold(const ClassFile& file)
{
    // With O_NOFOLLOW a link at the name fails with ELOOP, which gets its own message below.
    const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (file.namedOnItsOwn ? 0 : O_NOFOLLOW);
    const int source = ::open(file.bytes.constData(), flags);
    if (source < 0) {
        if (errno == ELOOP)
            return Failure::Because(QStringLiteral("cannot read %1: it became a symbolic link after the class was listed; "
                                                   "a class takes only plain files").arg(file.path));
        return Failure::Because(Unread(file.path, errno));
    }
    struct stat info {};
    if (::fstat(source, &info) != 0) {
        // Kept before close, which may change errno.
        const int error = errno;
        ::close(source);
        return Failure::Because(QStringLiteral("cannot read %1: %2").arg(file.path, SystemReason(error)));
    }
    if (Failure refusal = SourceKindRefusal(file.path, info.st_mode)) {
        ::close(source);
        return refusal;
    }
    if (info.st_dev != file.device || info.st_ino != file.inode) {
        ::close(source);
        return Failure::Because(QStringLiteral("cannot read %1: it is another file than the one the class was listed with "
                                               "(it was replaced meanwhile)").arg(file.path));
    }
    const int copy = ::memfd_create("qzpp-class-file", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (copy < 0) {
        const int error = errno;
        ::close(source);
        return Failure::Because(Unread(file.path, error));
    }
    const bool copied = CopyAll(source, copy);
    // Taken before close for the same reason; it means something only when copied is false.
    const int error = errno;
    ::close(source);
    if (!copied) {
        ::close(copy);
        return Failure::Because(QStringLiteral("cannot read %1: %2").arg(file.path, SystemReason(error)));
    }
    ::fcntl(copy, F_ADD_SEALS, F_SEAL_WRITE | F_SEAL_GROW | F_SEAL_SHRINK | F_SEAL_SEAL);
    return ClassInput(copy);
}

qint64 ClassInput::Size() const
{
    struct stat info {};
    return fd >= 0 && ::fstat(fd, &info) == 0 ? qint64(info.st_size) : 0;
}

QByteArray ClassInput::Read(qint64 most) const
{
    // With no copy held Size is 0, so the loop below is skipped and pread is not called on -1.
    QByteArray bytes(std::min(most, Size()), Qt::Uninitialized);
    qint64 done = 0;
    while (done < bytes.size()) {
        // pread leaves the descriptor's own offset alone, which a process that inherits the
        // descriptor shares.
        const ssize_t n = ::pread(fd, bytes.data() + done, size_t(bytes.size() - done), off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    bytes.truncate(done);
    return bytes;
}
