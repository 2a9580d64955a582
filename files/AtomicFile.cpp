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
bool WriteAll(QFileDevice& device, QByteArrayView bytes)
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

} // namespace

Failure AtomicFile::Write(const QString& path, const QByteArray& bytes)
{
    return Write(path, bytes, {});
}

Failure AtomicFile::Write(const QString& path, const QByteArray& bytes, QFileDevice::Permissions permissions)
{
    Writer writer(path, permissions);
    if (writer.Open() || !writer.Write(bytes))
        return writer.FirstFailure();
    return writer.Commit();
}

AtomicFile::Writer::Writer(const QString& path, QFileDevice::Permissions permissions)
    : path(path), permissions(permissions)
{
}

AtomicFile::Writer::~Writer()
{
    Cancel();
}

bool AtomicFile::Writer::Fail(const QString& fallback)
{
    if (!failure)
        failure = Failure::Because(file ? Reason(*file, fallback) : fallback);
    Cancel();
    return false;
}

// No permissions given: the new file takes the old one's, or the umask's.
// Unbuffered, so each write's count is the system's own answer.
Failure AtomicFile::Writer::Open()
{
    if (file || done) {
        Fail(NoReason);
        return failure;
    }
    inPlace = IsNode(path);
    if (inPlace)
        file = std::make_unique<QFile>(path);
    else
        file = std::make_unique<QSaveFile>(path);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Unbuffered)
        || (!inPlace && permissions && !file->setPermissions(permissions))) {
        Fail(NoReason);
        return failure;
    }
    return Failure::None();
}

bool AtomicFile::Writer::Write(QByteArrayView piece)
{
    if (!file || done || failure)
        return false;
    return WriteAll(*file, piece) || Fail(NoReason);
}

Failure AtomicFile::Writer::Commit()
{
    if (!file || done || failure) {
        if (!failure)
            failure = Failure::Because(NoReason);
        return failure;
    }
    done = true;
    // The temporary file is removed when commit() fails.
    if (!inPlace && !static_cast<QSaveFile&>(*file).commit())
        failure = Failure::Because(Reason(*file, NotReplaced));
    file.reset();
    return failure;
}

// A save file that was never committed is removed with its object.
void AtomicFile::Writer::Cancel()
{
    file.reset();
    done = true;
}
