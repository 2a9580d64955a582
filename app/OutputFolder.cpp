/*
 * Gives a run one folder to itself and puts finished files into it by renaming them from a private
 * staging folder inside it. Open must come first: it makes the path, claims and locks the folder,
 * reads the earlier marker into marked and creates the staging folder. Files are then staged and
 * handed to Place, which renames them at once, or queues them in waiting when the marker read says
 * complete. Finish empties that queue and writes the marker the next run will read. The two
 * descriptors, folder and staging, are shared by nearly every step and closed by the destructor.
 */
#include "app/OutputFolder.h"

#include "app/FolderNames.h"
#include "files/AtomicFile.h"
#include "files/SystemReason.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The system calls take bytes in the file system's encoding, not UTF-16. The array returned lives
// to the end of the full expression, so constData() may be passed straight into a call but not
// kept in a variable.
QByteArray Bytes(const QString& text)
{
    return QFile::encodeName(text);
}

// Each folder of path made in turn: mkpath would give no reason.
Failure MakeFolders(const QString& path)
{
    // Doubled slashes and "." parts are gone after this, so each part left is a name to make.
    // "/a//b/" becomes "/a/b" and gives mkdir "/a", then "/a/b"; a relative "a/b" gives "a", then
    // "a/b".
    const QString clean = QDir::cleanPath(path);
    QString sofar = clean.startsWith(u'/') ? QStringLiteral("/") : QString();
    for (const QString& part : clean.split(u'/', Qt::SkipEmptyParts)) {
        sofar += (sofar.isEmpty() || sofar.endsWith(u'/') ? QString() : QStringLiteral("/")) + part;
        if (::mkdir(Bytes(sofar).constData(), 0777) == 0)
            continue;
        // Kept before stat below can overwrite errno.
        const int error = errno;
        struct stat info {};
        // stat follows links, so above and at the output folder a link to a folder is accepted,
        // unlike anything inside it. A link that leads nowhere fails here and is reported with
        // mkdir's own reason, EEXIST.
        if (error == EEXIST && ::stat(Bytes(sofar).constData(), &info) == 0) {
            if (S_ISDIR(info.st_mode))
                continue;
            return Failure::Because(QStringLiteral("cannot make the folder %1: %2 (%3 is a file)").arg(path, SystemReason(ENOTDIR), sofar));
        }
        return Failure::Because(QStringLiteral("cannot make the folder %1: %2").arg(path, SystemReason(error)));
    }
    return Failure::None();
}

// What a name in a folder is, without following a link: the reason when it
// may not be written over, none when it may or is not there.
Failure KindRefusal(int dir, const QByteArray& name, const QString& shown, bool folderWanted)
{
    struct stat info {};
    if (::fstatat(dir, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? Failure::None()
                               : Failure::Because(QStringLiteral("cannot look at %1: %2").arg(shown, SystemReason(errno)));
    if (S_ISLNK(info.st_mode))
        return Failure::Because(QStringLiteral("%1 is a symbolic link; a class run writes nothing through one").arg(shown));
    // This returns before the owner is looked at: a subfolder of another user's passes, while a
    // file of another user's is refused below.
    if (folderWanted) {
        // A folder is only gone through, each step without following a link.
        return S_ISDIR(info.st_mode)
                   ? Failure::None()
                   : Failure::Because(QStringLiteral("%1 is not a folder; a class run writes nothing there").arg(shown));
    }
    if (!S_ISREG(info.st_mode))
        return Failure::Because(QStringLiteral("%1 is not a plain file; a class run writes nothing there").arg(shown));
    if (info.st_uid != ::geteuid())
        return Failure::Because(
            QStringLiteral("%1 belongs to another user; a class run replaces only its own files").arg(shown));
    return Failure::None();
}

// The marker's layout: this heading on the first line, complete or stopped on the second, then one
// relative path a line. WriteMarker writes it and Claim reads it, so the two must change together;
// a changed heading makes folders marked earlier unusable.
const QByteArray MarkerHeading = "qzpp-run class folder";
const QByteArray Complete = "complete";
const QByteArray Stopped = "stopped";
// Claim overlooks names with this start when it asks whether a folder is empty, and
// RemoveStaleStaging deletes folders by it, so no output at the top may begin with it.
const QString StagingStart = QStringLiteral(".qzpp-each-");

// Empties and removes the folder name in dir, when it is a folder of this
// user's (never a link): the run's own folder holds only files.
void RemoveFolder(int dir, const QByteArray& name)
{
    // O_DIRECTORY with O_NOFOLLOW makes the open fail for a file or a link, which is then left as
    // it is.
    const int sub = ::openat(dir, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (sub < 0)
        return;
    struct stat info {};
    if (::fstat(sub, &info) == 0 && info.st_uid == ::geteuid()) {
        // Without AT_REMOVEDIR, unlinkat does not remove a subfolder; should one be inside, the
        // removal after the loop fails and the folder stays.
        for (const QByteArray& entry : FolderNames(sub))
            ::unlinkat(sub, entry.constData(), 0);
        ::unlinkat(dir, name.constData(), AT_REMOVEDIR);
    }
    ::close(sub);
}

// Inode numbers are unique only within one device, so both must agree.
bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

// The staging folder is emptied before it is removed, as only an empty one can be, and folder is
// closed last because the removal goes through it. Closing folder also gives up the lock Claim
// took.
OutputFolder::~OutputFolder()
{
    if (staging >= 0) {
        // Whatever is left in the run's own folder was not kept: a child's
        // unfinished temporary file, an output refused its place.
        for (const QByteArray& entry : FolderNames(staging))
            ::unlinkat(staging, entry.constData(), 0);
        ::close(staging);
        ::unlinkat(folder, Bytes(stagingName).constData(), AT_REMOVEDIR);
    }
    if (folder >= 0)
        ::close(folder);
}

// When this fails partway, the descriptors opened so far stay in the members and the destructor
// closes them.
Failure OutputFolder::Open(const QString& outPath)
{
    path = outPath;
    if (Failure failure = MakeFolders(path))
        return failure;
    // A path that ends in a link is followed here, and Moved follows it the same way when it
    // compares. From here on the descriptor counts, not the path.
    folder = ::open(Bytes(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return Failure::Because(QStringLiteral("cannot open the folder %1: %2").arg(path, SystemReason(errno)));
    if (Failure refusal = Claim())
        return refusal;
    // Only after Claim, whose lock shows that no live run owns these folders, and before this
    // run's own folder is made, whose name has the same start and would be deleted too.
    RemoveStaleStaging();
    // A name of the run's own, made in the folder held: mode 0700.
    for (int attempt = 0; attempt < 100 && staging < 0; ++attempt) {
        // 64 random bits in base 36 make at most 13 characters, so a clash is unlikely; mkdirat
        // reports one as EEXIST and another name is drawn, up to 100 times.
        stagingName = StagingStart + QString::number(QRandomGenerator::system()->generate64(), 36);
        if (::mkdirat(folder, Bytes(stagingName).constData(), 0700) != 0) {
            if (errno == EEXIST)
                continue;
            return Failure::Because(QStringLiteral("cannot make a folder in %1: %2").arg(path, SystemReason(errno)));
        }
        staging = ::openat(folder, Bytes(stagingName).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (staging < 0)
            return Failure::Because(QStringLiteral("cannot open a folder in %1: %2").arg(path, SystemReason(errno)));
    }
    if (staging < 0)
        return Failure::Because(QStringLiteral("cannot make a folder in %1: %2").arg(path, SystemReason(EEXIST)));
    return Failure::None();
}

// The folder is taken when it is new or empty (but for staging folders left
// by runs that died), or when a class run's marker is there; the lock is
// taken before the marker is read, so a run that ends meanwhile is seen.
Failure OutputFolder::Claim()
{
    // What is in the folder besides staging folders, sorted so that the refusal names the same
    // files each time.
    const auto foreign = [&] {
        QStringList others;
        for (const QByteArray& name : FolderNames(folder)) {
            const QString text = QFile::decodeName(name);
            if (!text.startsWith(StagingStart))
                others << text;
        }
        others.sort();
        return others;
    };
    const auto refused = [&](const QStringList& others) {
        return Failure::Because(
            QStringLiteral("cannot use %1 for the class: it holds files that no class run made (%2%3); "
                           "name a new or empty folder")
                .arg(path, others.mid(0, 3).join(QStringLiteral(", ")), others.size() > 3 ? QStringLiteral(", ...") : QString()));
    };
    // A first look without the lock: a folder with other files and no marker is refused before it
    // is locked. The answer may be out of date once the lock is held, so the marker is opened
    // afresh below.
    struct stat markerInfo {};
    const bool markerThere = ::fstatat(folder, Bytes(MarkerName).constData(), &markerInfo, AT_SYMLINK_NOFOLLOW) == 0;
    if (!markerThere) {
        if (const QStringList others = foreign(); !others.isEmpty())
            return refused(others);
    }
    // The lock is on the folder held itself: no file of its own to plant.
    if (::flock(folder, LOCK_EX | LOCK_NB) != 0)
        return Failure::Because(errno == EWOULDBLOCK
                                    ? QStringLiteral("cannot use %1 for the class: another class run is writing there; "
                                                     "run again once it has ended").arg(path)
                                    : QStringLiteral("cannot use %1 for the class: its lock cannot be taken (%2)")
                                          .arg(path, SystemReason(errno)));
    // O_NONBLOCK keeps the open from waiting for a writer if the name is a pipe; the S_ISREG test
    // below then leaves it unread.
    const int marker = ::openat(folder, Bytes(MarkerName).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    // Files may have come between the first look and the lock, so the folder is listed again. With
    // nothing else there it counts as new: marked stays empty and deferred false.
    if (marker < 0) {
        if (const QStringList others = foreign(); !others.isEmpty())
            return refused(others);
        return Failure::None();
    }
    QByteArray bytes;
    struct stat info {};
    // Anything but a regular file of this user's under 64 MiB leaves bytes empty. Splitting that
    // gives a single empty line, and the heading test refuses the folder.
    if (::fstat(marker, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && info.st_size < (qint64(64) << 20)) {
        bytes.resize(info.st_size);
        qint64 done = 0;
        // pread may return less than asked, so it is repeated from done; an end or an error stops
        // it, and the truncate drops the part never filled.
        while (done < bytes.size()) {
            const ssize_t n = ::pread(marker, bytes.data() + done, size_t(bytes.size() - done), off_t(done));
            if (n <= 0)
                break;
            done += n;
        }
        bytes.truncate(done);
    }
    ::close(marker);
    const QList<QByteArray> lines = bytes.split('\n');
    if (lines.size() < 2 || lines[0] != MarkerHeading)
        return Failure::Because(QStringLiteral("cannot use %1 for the class: its marker %2 is not one a class run wrote; "
                                               "name a new or empty folder").arg(path, PathOf(MarkerName)));
    // Any second line other than complete counts as stopped, and files then go straight into
    // place.
    completeBefore = lines[1] == Complete;
    deferred = completeBefore;
    // The final newline leaves an empty last element: a heading, "complete" and "a.html" split
    // into four parts, of which only "a.html" is added.
    for (qsizetype i = 2; i < lines.size(); ++i)
        if (!lines[i].isEmpty())
            marked << QString::fromUtf8(lines[i]);
    return Failure::None();
}

// Staging folders of runs that died: no run holds them once the lock is ours.
void OutputFolder::RemoveStaleStaging()
{
    for (const QByteArray& name : FolderNames(folder))
        if (QFile::decodeName(name).startsWith(StagingStart))
            RemoveFolder(folder, name);
}

QString OutputFolder::PathOf(const QString& relative) const
{
    return QDir(path).filePath(relative);
}

// For "a/b/c.html" this opens a, then b from a, and returns b; for "c.html" it returns a duplicate
// of folder. Either way the caller closes the result and folder itself stays open.
int OutputFolder::OpenParent(const QString& relative, bool make) const
{
    const QStringList parts = relative.split(u'/');
    int dir = ::dup(folder);
    for (qsizetype i = 0; dir >= 0 && i + 1 < parts.size(); ++i) {
        const QByteArray part = Bytes(parts[i]);
        // EEXIST is let through whatever holds the name; the openat below fails unless it is a
        // real folder.
        if (make && ::mkdirat(dir, part.constData(), 0777) != 0 && errno != EEXIST) {
            const int error = errno;
            ::close(dir);
            errno = error;
            return -1;
        }
        const int next = ::openat(dir, part.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        // close may change errno, which callers read for the reason, so it is saved and put back.
        const int error = errno;
        ::close(dir);
        errno = error;
        dir = next;
    }
    return dir;
}

Failure OutputFolder::Refusal(const QString& relative) const
{
    const QStringList parts = relative.split(u'/');
    int dir = ::dup(folder);
    QString sofar;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        sofar += (i ? QStringLiteral("/") : QString()) + parts[i];
        const bool last = i + 1 == parts.size();
        const QByteArray part = Bytes(parts[i]);
        Failure refusal = KindRefusal(dir, part, PathOf(sofar), !last);
        // The name must match the marker's text exactly. A file this run has itself put there is
        // not in marked, so placing the same name again is refused unless an earlier marker held
        // it.
        if (!refusal && last && !marked.contains(sofar)) {
            struct stat info {};
            if (::fstatat(dir, part.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0)
                refusal = Failure::Because(
                    QStringLiteral("%1 was not made by a class run; a class run replaces only its own files")
                        .arg(PathOf(sofar)));
        }
        if (!refusal && !last) {
            const int next = ::openat(dir, part.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (next < 0 && errno != ENOENT)
                refusal = Failure::Because(
                    QStringLiteral("cannot open the folder %1: %2").arg(PathOf(sofar), SystemReason(errno)));
            ::close(dir);
            dir = next;
            if (dir < 0)
                break;   // not there yet: made when the first file goes in
        }
        if (refusal) {
            ::close(dir);
            return refusal;
        }
    }
    if (dir >= 0)
        ::close(dir);
    return Failure::None();
}

// Device and inode mean something only when this returns true.
bool OutputFolder::Identity(const QString& relative, dev_t& device, ino_t& inode) const
{
    const int dir = OpenParent(relative, false);
    if (dir < 0)
        return false;
    struct stat info {};
    const bool there = ::fstatat(dir, Bytes(relative.section(u'/', -1)).constData(), &info, AT_SYMLINK_NOFOLLOW) == 0;
    ::close(dir);
    device = info.st_dev;
    inode = info.st_ino;
    return there;
}

Result<int> OutputFolder::CreateStaged(const QString& staged) const
{
    const int fd = ::openat(staging, Bytes(staged).constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return Failure::Because(SystemReason(errno));
    return fd;
}

// The mode amounts to 0644. A rename keeps it, so the file is readable by others once it has left
// the 0700 staging folder.
Failure OutputFolder::WriteStaged(const QString& staged, const QByteArray& bytes) const
{
    return AtomicFile::WriteAt(staging, Bytes(staged), bytes, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                  | QFileDevice::ReadGroup | QFileDevice::ReadOther);
}

// No mode is passed on, so flags must not contain O_CREAT.
int OutputFolder::OpenStaged(const QString& staged, int flags) const
{
    return ::openat(staging, Bytes(staged).constData(), flags | O_NOFOLLOW | O_CLOEXEC);
}

bool OutputFolder::StagedExists(const QString& staged) const
{
    struct stat info {};
    return ::fstatat(staging, Bytes(staged).constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode);
}

// A file that Place has queued must not be discarded: Finish would find nothing to rename.
void OutputFolder::Discard(const QString& staged) const
{
    ::unlinkat(staging, Bytes(staged).constData(), 0);
}

Failure OutputFolder::Moved() const
{
    struct stat held {}, named {}, ownHeld {}, ownNamed {};
    // A removed folder still answers through its open descriptor, but with a link count of 0.
    if (::fstat(folder, &held) != 0 || held.st_nlink == 0)
        return Failure::Because(QStringLiteral("the folder %1 was removed during the run; nothing more is written").arg(path));
    if (::stat(Bytes(path).constData(), &named) != 0 || !SameFile(held, named))
        return Failure::Because(QStringLiteral("the folder %1 was moved or replaced during the run; nothing more is written there").arg(path));
    // The staging folder is looked up by name within the held folder, without following a link,
    // and must still be the one held open.
    if (::fstat(staging, &ownHeld) != 0 || ownHeld.st_nlink == 0
        || ::fstatat(folder, Bytes(stagingName).constData(), &ownNamed, AT_SYMLINK_NOFOLLOW) != 0 || !SameFile(ownHeld, ownNamed))
        return Failure::Because(
            QStringLiteral("the run's own folder in %1 was moved or replaced during the run; nothing more is written there").arg(path));
    return Failure::None();
}

Failure OutputFolder::Place(const QString& staged, const QString& relative)
{
    // Asked at once even when the file will wait, so the caller learns of a refusal now and not at
    // the end.
    if (Failure refusal = Refusal(relative))
        return refusal;
    if (deferred) {
        if (Failure moved = Moved())
            return moved;
        // The staged file has to stay in the staging folder under this name until Finish.
        waiting.append({staged, relative});
        return Failure::None();
    }
    return Rename(staged, relative);
}

Failure OutputFolder::Rename(const QString& staged, const QString& relative)
{
    if (Failure moved = Moved())
        return moved;
    const int dir = OpenParent(relative, true);
    if (dir < 0)
        return Failure::Because(SystemReason(errno));
    // Both ends are given as open folders, so no path is resolved again. The staged name is gone
    // afterwards.
    const int moved = ::renameat(staging, Bytes(staged).constData(), dir, Bytes(relative.section(u'/', -1)).constData());
    // Saved before fsync and close can change it. A file at the top is not synced here; Finish
    // syncs folder once for all of them.
    const int error = errno;
    // The rename itself is made durable with the folder that holds it.
    if (moved == 0 && relative.contains(u'/'))
        ::fsync(dir);
    ::close(dir);
    if (moved != 0)
        return Failure::Because(SystemReason(error));
    placed << relative;
    return Failure::None();
}

Failure OutputFolder::Finish(bool stopped)
{
    Failure failure = Failure::None();
    if (deferred) {
        // A stopped run's "index.html" goes to "stopped/index.html", next to the complete page.
        stoppedPrefix = stopped ? StoppedFolder + u'/' : QString();
        for (const auto& [staged, relative] : std::as_const(waiting)) {
            const QString target = stoppedPrefix + relative;
            // Place checked the path without the prefix, so the one under StoppedFolder has still
            // to be checked.
            Failure placing = stopped ? Refusal(target) : Failure::None();
            if (!placing)
                placing = Rename(staged, target);
            // The first failure is the one reported; the remaining files are still tried.
            if (placing && !failure)
                failure = Failure::Because(QStringLiteral("cannot write %1: %2").arg(PathOf(target), placing.Reason()));
        }
        waiting.clear();
    }
    ::fsync(folder);
    // The mark tells of the page at the top. It is stopped only when a stopped run was writing
    // there directly; a stopped run that was deferred left the earlier complete page alone. The
    // folder is synced first, so the renames are on disk before the marker that describes them.
    if (const Failure marking = WriteMarker(!stopped || deferred); marking && !failure)
        failure = Failure::Because(QStringLiteral("cannot write %1: %2").arg(PathOf(MarkerName), marking.Reason()));
    return failure;
}

Failure OutputFolder::Reserve(const QStringList& relatives)
{
    reserved = relatives;
    // How the run will end is not known yet, so both possible places of each file are reserved.
    if (deferred)
        for (const QString& relative : relatives)
            reserved << StoppedFolder + u'/' + relative;
    // Until it ends, the page at the top is complete only when it is the
    // one from before.
    return WriteMarker(deferred);
}

Failure OutputFolder::WriteMarker(bool complete)
{
    if (Failure moved = Moved())
        return moved;
    // Names are only ever added, in the order marked, reserved, placed, each once. With "a"
    // marked, "a" and "b" reserved and "b" placed, the marker lists "a" and "b". Dropping an old
    // name would make the next run refuse to replace that file.
    QStringList names = marked;
    QSet<QString> known(marked.begin(), marked.end());
    for (const QStringList* more : {&reserved, &placed})
        for (const QString& name : *more)
            if (!known.contains(name)) {
                known.insert(name);
                names << name;
            }
    QByteArray bytes = MarkerHeading + '\n' + (complete ? Complete : Stopped) + '\n';
    for (const QString& name : std::as_const(names))
        bytes += name.toUtf8() + '\n';
    return AtomicFile::WriteAt(folder, Bytes(MarkerName), bytes, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
