#pragma once

#include "files/AtomicFile.h"
#include "files/Failure.h"

#include <QString>

class QImage;

namespace PngFile {
// Writes image at path as PNG. The picture is encoded whole in memory
// first, so a failure to encode it never reaches the disk; the file then
// goes in place through the atomic writer. None on success, else the
// reason, never empty.
Failure Write(const QString& path, const QImage& image, const AtomicFile::Care& care = {});
}
