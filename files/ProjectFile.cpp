#include "files/ProjectFile.h"

#include "files/AtomicFile.h"
#include "files/ProjectTexts.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The system's reason where it gives one, else the caller's own. A commit
// that fails after a good write often comes with none.
QString Reason(const QFileDevice& device, const QString& fallback = AtomicFile::NoReason)
{
    const QString reason = device.errorString();
    return reason.isEmpty() || reason == u"Unknown error" ? fallback : reason;
}

Failure Refused(const QString& failure)
{
    return Failure::Because(failure);
}

Result<QByteArray> CreateEmpty(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return Refused(ProjectTexts::OpenFailed(path, Reason(file)));
    return QByteArray();
}

} // namespace

bool ProjectFile::NamesEntry(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

Result<QByteArray> ProjectFile::Read(const QString& path)
{
    const QFileInfo info(path);
    if (!NamesEntry(path))
        return CreateEmpty(path);
    if (info.isDir())
        return Refused(ProjectTexts::OpenFolder(path));
    if (info.exists() && !info.isFile())
        return Refused(ProjectTexts::OpenNotRegular(path));

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Refused(ProjectTexts::OpenFailed(path, Reason(file)));
    if (file.size() > MaxBytes)
        return Refused(ProjectTexts::TooLarge(path, file.size(), MaxBytes));
    // One byte past the bound tells a file that grew since its size was taken.
    QByteArray bytes = file.read(MaxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return Refused(ProjectTexts::OpenFailed(path, Reason(file)));
    if (bytes.size() > MaxBytes)
        return Refused(ProjectTexts::TooLarge(path, qMax(file.size(), qint64(bytes.size())), MaxBytes));
    return bytes;
}

Failure ProjectFile::Write(const QString& path, const QByteArray& bytes)
{
    const Failure failure = AtomicFile::Write(path, bytes);
    return failure ? Failure::Because(ProjectTexts::SaveFailed(path, failure.Reason())) : Failure::None();
}
