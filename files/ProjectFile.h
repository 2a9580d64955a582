#pragma once

#include "files/Failure.h"

#include <QByteArray>
#include <QString>

// Reading and writing a project file whole, within one call. A failure
// comes back as the text of the box that explains it.
namespace ProjectFile {
// The editor slows to a crawl on text of many megabytes; 16 MiB is some
// 200,000 lines of 80 characters, far more than a program typed by hand.
inline constexpr qint64 MaxBytes = 16 * 1024 * 1024;

// The file's bytes, or the failure's text. A name that does not exist yet
// is created, empty. Folders, devices and files over MaxBytes are refused.
Result<QByteArray> Read(const QString& path);

// Replaces path by bytes at once: on any failure the file that was there
// stays as it was. None on success, else the failure's text.
Failure Write(const QString& path, const QByteArray& bytes);

// Whether path names something in its folder, a dangling link included.
bool NamesEntry(const QString& path);
}
