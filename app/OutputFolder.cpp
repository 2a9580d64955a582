/*
 * Puts a run's files into an output folder by staging them in a subfolder of its own and renaming
 * them into place. Open comes first: it makes both folders and keeps a descriptor on each, from
 * which the later file operations start. A file is made through CreateStaged or at StagedPath,
 * then Place moves it to its final name or Discard drops it. Below the output folder, paths are
 * walked one folder at a time without following links. The destructor clears away what is left in
 * staging.
 */
#include "app/OutputFolder.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QByteArray Bytes(const QString& text)
{
    return QFile::encodeName(text);
}

// Each folder of path made in turn: mkpath would give no reason.
QString MakeFolders(const QString& path)
{
    const QString clean = QDir::cleanPath(path);
    QString sofar = clean.startsWith(u'/') ? QStringLiteral("/") : QString();
    for (const QString& part : clean.split(u'/', Qt::SkipEmptyParts)) {
        // For "/out/class" this gives "/out" and then "/out/class"; for the relative "out/class"
        // it gives "out" first. The separator is left out at the very start and after the root
        // slash.
        sofar += (sofar.isEmpty() || sofar.endsWith(u'/') ? QString() : QStringLiteral("/")) + part;
        if (::mkdir(Bytes(sofar).constData(), 0777) == 0)
            continue;
        // Kept at once, because the stat below may overwrite errno before the reason is told.
        const int error = errno;
        struct stat info {};
        // An existing folder is fine. stat follows links, so a link to a folder is accepted on the
        // way to the output folder, unlike below it.
        if (error == EEXIST && ::stat(Bytes(sofar).constData(), &info) == 0) {
            if (S_ISDIR(info.st_mode))
                continue;
            return QStringLiteral("cannot make the folder %1: %2 (%3 is a file)").arg(path, SystemReason(ENOTDIR), sofar);
        }
        return QStringLiteral("cannot make the folder %1: %2").arg(path, SystemReason(error));
    }
    return QString();
}

// What a name in a folder is, without following a link: a reason when it
// may not be written over, empty when it may or is not there.
QString KindRefusal(int dir, const QByteArray& name, const QString& shown, bool folderWanted)
{
    struct stat info {};
    // A name that is not there yet is no obstacle. Any other failure is a refusal, since nothing
    // is known about what stands there.
    if (::fstatat(dir, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? QString() : QStringLiteral("cannot look at %1: %2").arg(shown, SystemReason(errno));
    if (S_ISLNK(info.st_mode))
        return QStringLiteral("%1 is a symbolic link; a class run writes nothing through one").arg(shown);
    if (folderWanted) {
        // A folder is only gone through, each step without following a link.
        return S_ISDIR(info.st_mode) ? QString()
                                     : QStringLiteral("%1 is not a folder; a class run writes nothing there").arg(shown);
    }
    if (!S_ISREG(info.st_mode))
        return QStringLiteral("%1 is not a plain file; a class run writes nothing there").arg(shown);
    // Reached for plain files only; folders on the way are not asked for their owner.
    if (info.st_uid != ::geteuid())
        return QStringLiteral("%1 belongs to another user; a class run replaces only its own files").arg(shown);
    return QString();
}

} // namespace

OutputFolder::~OutputFolder()
{
    // Negative when Open failed or was never called; then there is no staging to clear.
    if (staging >= 0) {
        // Whatever is left in the run's own folder was not kept: a child's
        // unfinished temporary file, an output refused its place.
        if (DIR* listing = ::fdopendir(::dup(staging))) {
            while (const dirent* entry = ::readdir(listing)) {
                if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                    ::unlinkat(staging, entry->d_name, 0);
            }
            ::closedir(listing);
        }
        ::close(staging);
        ::unlinkat(folder, Bytes(stagingName).constData(), AT_REMOVEDIR);
    }
    if (folder >= 0)
        ::close(folder);
}

QString OutputFolder::Open(const QString& outPath)
{
    path = outPath;
    if (const QString failure = MakeFolders(path); !failure.isEmpty())
        return failure;
    folder = ::open(Bytes(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return QStringLiteral("cannot open the folder %1: %2").arg(path, SystemReason(errno));
    // Staging lies inside the output folder so that the later move can be a plain rename, which
    // does not work across file systems. mkdtemp writes the chosen name into this array.
    QByteArray pattern = Bytes(QDir(path).filePath(QStringLiteral(".qzpp-each-XXXXXX")));
    if (!::mkdtemp(pattern.data()))
        return QStringLiteral("cannot make a folder in %1: %2").arg(path, SystemReason(errno));
    // Only the last part is kept, since the folder is opened and later removed relative to the
    // output folder's descriptor.
    stagingName = QFile::decodeName(pattern).section(u'/', -1);
    staging = ::openat(folder, Bytes(stagingName).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (staging < 0)
        return QStringLiteral("cannot open a folder in %1: %2").arg(path, SystemReason(errno));
    return QString();
}

QString OutputFolder::PathOf(const QString& relative) const
{
    return QDir(path).filePath(relative);
}

// Returns a descriptor of the folder that holds the last name, which the caller must close, or -1
// with errno set. For "a/b/x.png" it goes through a and b and returns b; for "x.png" it returns a
// duplicate of the output folder's own.
int OutputFolder::OpenParent(const QString& relative, bool make) const
{
    const QStringList parts = relative.split(u'/');
    int dir = ::dup(folder);
    for (qsizetype i = 0; dir >= 0 && i + 1 < parts.size(); ++i) {
        const QByteArray part = Bytes(parts[i]);
        if (make && ::mkdirat(dir, part.constData(), 0777) != 0 && errno != EEXIST) {
            // close may change errno, so the reason is put back after it for the caller to read.
            const int error = errno;
            ::close(dir);
            errno = error;
            return -1;
        }
        const int next = ::openat(dir, part.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const int error = errno;
        ::close(dir);
        errno = error;
        dir = next;
    }
    return dir;
}

QString OutputFolder::Refusal(const QString& relative) const
{
    const QStringList parts = relative.split(u'/');
    int dir = ::dup(folder);
    QString sofar;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        sofar += (i ? QStringLiteral("/") : QString()) + parts[i];
        const bool last = i + 1 == parts.size();
        const QByteArray part = Bytes(parts[i]);
        // The last part must be a plain file or absent, the parts before it folders. The path as
        // far as it has been walked goes into the message.
        QString refusal = KindRefusal(dir, part, PathOf(sofar), !last);
        if (refusal.isEmpty() && !last) {
            const int next = ::openat(dir, part.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (next < 0 && errno != ENOENT)
                refusal = QStringLiteral("cannot open the folder %1: %2").arg(PathOf(sofar), SystemReason(errno));
            ::close(dir);
            dir = next;
            if (dir < 0)
                break;   // not there yet: made when the first file goes in
        }
        if (!refusal.isEmpty()) {
            ::close(dir);
            return refusal;
        }
    }
    if (dir >= 0)
        ::close(dir);
    return QString();
}

bool OutputFolder::Identity(const QString& relative, dev_t& device, ino_t& inode) const
{
    const int dir = OpenParent(relative, false);
    if (dir < 0)
        return false;
    // Starts as zeros, so device and inode come out as 0 when the name is not there. If its folder
    // cannot be opened they are not touched at all; the result must be checked first.
    struct stat info {};
    const bool there = ::fstatat(dir, Bytes(relative.section(u'/', -1)).constData(), &info, AT_SYMLINK_NOFOLLOW) == 0;
    ::close(dir);
    device = info.st_dev;
    inode = info.st_ino;
    return there;
}

// For those who need a path and not a descriptor. It is built from the path given to Open, so a
// relative one depends on the current directory.
QString OutputFolder::StagedPath(const QString& staged) const
{
    return QDir(QDir(path).filePath(stagingName)).filePath(staged);
}

Result<int> OutputFolder::CreateStaged(const QString& staged) const
{
    // O_EXCL makes this fail when the name is already staged, rather than write into that file.
    // The caller owns the descriptor and must close it; it does not pass through exec by itself.
    const int fd = ::openat(staging, Bytes(staged).constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return Failure::Because(SystemReason(errno));
    return fd;
}

bool OutputFolder::StagedExists(const QString& staged) const
{
    struct stat info {};
    return ::fstatat(staging, Bytes(staged).constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode);
}

// The result is ignored: a name that was never staged is no error here.
void OutputFolder::Discard(const QString& staged) const
{
    ::unlinkat(staging, Bytes(staged).constData(), 0);
}

Failure OutputFolder::Place(const QString& staged, const QString& relative) const
{
    const QByteArray from = Bytes(staged);
    const int file = ::openat(staging, from.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (file < 0)
        return Failure::Because(SystemReason(errno));
    // The contents are flushed before the rename, so that the final name does not come to stand
    // for data that has not reached the disk.
    const bool synced = ::fsync(file) == 0;
    const int syncError = errno;
    ::close(file);
    if (!synced)
        return Failure::Because(SystemReason(syncError));
    // Asked before OpenParent makes any folder, so a refused file leaves no new folders behind.
    if (const QString refusal = Refusal(relative); !refusal.isEmpty())
        return Failure::Because(refusal);
    const int dir = OpenParent(relative, true);
    if (dir < 0)
        return Failure::Because(SystemReason(errno));
    // The rename replaces an existing file in one step: a reader sees the old file or the new one
    // whole. If it fails, the staged file stays where it was, for Discard or the destructor.
    const int moved = ::renameat(staging, from.constData(), dir, Bytes(relative.section(u'/', -1)).constData());
    const int error = errno;
    ::close(dir);
    return moved == 0 ? Failure::None() : Failure::Because(SystemReason(error));
}
