#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

// The one way anything the workbench makes reaches a file. Every write is
// checked to the last byte, flushed and synced before the new file takes
// the old one's place, so a full disk, a size limit or a vanished folder
// leaves whatever was there byte for byte as it was, and no half-written
// file beside it.
namespace AtomicFile {
// What a failure says when the system gives no reason of its own.
inline const QString NoReason = QStringLiteral("the system gave no reason");
inline const QString NotReplaced = QStringLiteral("the finished file could not be put in its place");

// Puts bytes at path. Empty on success, else the reason, never empty.
// A path that names a device or a pipe is written in place: there is no
// file there to keep, and replacing the node would be wrong.
QString Write(const QString& path, const QByteArray& bytes);
// The same, the new file given exactly these permissions before it takes
// the old one's place, whatever the old one had and whatever the umask
// (none given: the old one's, else the umask's, as above).
QString Write(const QString& path, const QByteArray& bytes, QFileDevice::Permissions permissions);
}
