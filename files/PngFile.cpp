/*
 * Encodes a picture to PNG in memory, then passes the bytes to AtomicFile.
 */
#include "files/PngFile.h"

#include "files/AtomicFile.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

Failure PngFile::Write(const QString& path, const QImage& image, const AtomicFile::Care& care)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image)) {
        const QString reason = writer.errorString();
        // Qt's generic "Unknown error" names no cause, so it counts as empty.
        return Failure::Because(reason.isEmpty() || reason == u"Unknown error" ? AtomicFile::NoReason : reason);
    }
    // Empty permissions keep the old file's, else the umask's.
    return AtomicFile::Write(path, buffer.data(), {}, care);
}
