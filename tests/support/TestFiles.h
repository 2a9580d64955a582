#pragma once

// Files as the tests make and read them: whole, or a marker that no real
// content equals, so that a file that is not there never passes for one.

#include <QByteArray>
#include <QChar>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

// The file's bytes, or "<unreadable>" when it cannot be read.
inline QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Writes bytes whole at path, making its folder; false when it could not.
inline bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A path as a file dialog answers it: with the NUL that ends its buffer.
inline QString Chosen(const QString& path)
{
    return path + QChar(u'\0');
}
