#pragma once

#include "files/Failure.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFileDevice>
#include <QString>
#include <functional>
#include <memory>

// The one way anything the workbench makes reaches a file. Every write is
// checked to the last byte, flushed and synced before the new file takes
// the old one's place, so a full disk, a size limit or a vanished folder
// leaves whatever was there byte for byte as it was, and no half-written
// file beside it.
namespace AtomicFile {
// What a failure says when the system gives no reason of its own.
inline const QString NoReason = QStringLiteral("the system gave no reason");
inline const QString NotReplaced = QStringLiteral("the finished file could not be put in its place");

// How a file that a program names itself is written (the runner's outputs):
// the name is opened once, without following a link and without waiting
// (a pipe with no reader is refused at once, never waited for), and what
// was opened is looked at, not the path again. A plain file is replaced
// through a temporary file in the folder held open; a pipe or a device is
// written in place, and a write that waits on it ends when interrupted
// says so (it is asked whenever the system is slow to take more).
struct Care {
    bool refuseLinks = false;
    std::function<bool()> interrupted;
};

// Puts bytes at path. None on success, else the reason, never empty.
// A path that names a device or a pipe is written in place: there is no
// file there to keep, and replacing the node would be wrong.
Failure Write(const QString& path, const QByteArray& bytes);
// The same, the new file given exactly these permissions before it takes
// the old one's place, whatever the old one had and whatever the umask
// (none given: the old one's, else the umask's, as above).
Failure Write(const QString& path, const QByteArray& bytes, QFileDevice::Permissions permissions);
Failure Write(const QString& path, const QByteArray& bytes, QFileDevice::Permissions permissions, const Care& care);


// The same inside a folder held open (or AT_FDCWD, the working folder as
// it is, never its path): name, one part, is never followed if it is a
// link.
Failure WriteAt(int folder, const QByteArray& name, const QByteArray& bytes, QFileDevice::Permissions permissions = {});

// The same file written a piece at a time, for what is too large to hold
// whole: Open, then Write each piece, then Commit. Nothing takes the old
// file's place before Commit; a failed piece, Cancel, or a writer that
// ends uncommitted leave it as it was and nothing beside it. Each piece is
// written to its last byte at once, unbuffered: the caller makes its
// pieces large enough.
class Writer {
public:
    explicit Writer(const QString& path, QFileDevice::Permissions permissions = {}, Care care = {});
    // The file name in the folder held open as folder (the caller's).
    Writer(int folder, const QByteArray& name, QFileDevice::Permissions permissions = {}, Care care = {});
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // None when the file is begun, else why it cannot be.
    ::Failure Open();
    // Every byte of piece, or false. After a failure every call is false
    // and writes nothing.
    bool Write(QByteArrayView piece);
    // Puts the whole file in its place. None on success, else the reason
    // (the first failure's, when a piece failed before).
    ::Failure Commit();
    // Drops what was written.
    void Cancel();
    // The first failure; none while there has been none.
    const ::Failure& FirstFailure() const { return failure; }

private:
    bool Fail(const QString& fallback);
    // The held form's own steps.
    ::Failure OpenHeld();
    bool WriteHeld(QByteArrayView piece);
    ::Failure CommitHeld();
    bool FailHeld(int error);

    QString path;
    QFileDevice::Permissions permissions;
    Care care;
    std::unique_ptr<QFileDevice> file;
    bool inPlace = false;
    bool done = false;
    ::Failure failure = ::Failure::None();

    bool held = false;        // opened through a folder descriptor
    int folder = -1;          // held: the folder, ours when ownsFolder
    bool ownsFolder = false;
    QByteArray name;          // held: the final name in folder
    QByteArray temporary;     // held: the file written, until it is renamed
    int fd = -1;
};
}
