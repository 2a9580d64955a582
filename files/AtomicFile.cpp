#include "files/AtomicFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

QString Reason(const QFileDevice& device, const QString& fallback)
{
    const QString reason = device.errorString();
    return reason.isEmpty() || reason == u"Unknown error" ? fallback : reason;
}

// Every byte, or false. A short count without an error is asked again: the
// next call then meets the error (a size limit, a full disk) itself.
bool WriteAll(QFileDevice& device, const QByteArray& bytes)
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

QString WriteInPlace(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Reason(file, AtomicFile::NoReason);
    if (!WriteAll(file, bytes))
        return Reason(file, AtomicFile::NoReason);
    return QString();
}

} // namespace

QString AtomicFile::Write(const QString& path, const QByteArray& bytes)
{
    return Write(path, bytes, {});
}

// No permissions given: the new file takes the old one's, or the umask's.
QString AtomicFile::Write(const QString& path, const QByteArray& bytes, QFileDevice::Permissions permissions)
{
    if (IsNode(path))
        return WriteInPlace(path, bytes);
    // Unbuffered, so each write's count is the system's own answer.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Reason(file, NoReason);
    if (permissions && !file.setPermissions(permissions)) {
        const QString reason = Reason(file, NoReason);
        file.cancelWriting();
        return reason;
    }
    if (!WriteAll(file, bytes)) {
        const QString reason = Reason(file, NoReason);
        file.cancelWriting();
        return reason;
    }
    // The temporary file is removed when commit() fails.
    if (!file.commit())
        return Reason(file, NotReplaced);
    return QString();
}
