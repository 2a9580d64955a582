#include "files/RecoveryCopy.h"

#include "files/AtomicFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {
const QString CopyEnding = QStringLiteral(".qz");
const QString LockEnding = QStringLiteral(".lock");
const QString ProjectEnding = QStringLiteral(".project");

// recovery-PID-TOKEN.qz: the process id says whose it was; the token keeps
// two windows of one process, and a process that got a dead one's id,
// apart.
const QRegularExpression CopyName(QStringLiteral("^recovery-[0-9]+-[0-9a-f]+\\.qz$"));

QString NewCopyPath(const QString& folder)
{
    const QString token = QString::number(QRandomGenerator::global()->generate64(), 16);
    return QDir(folder).filePath(QStringLiteral("recovery-%1-%2%3")
                                     .arg(QCoreApplication::applicationPid())
                                     .arg(token, CopyEnding));
}

QString LockPath(const QString& copyPath)
{
    return copyPath.chopped(CopyEnding.size()) + LockEnding;
}

// The project's path in UTF-8, beside the copy of the same name.
QString ProjectPath(const QString& copyPath)
{
    return copyPath.chopped(CopyEnding.size()) + ProjectEnding;
}

// A lock that a workbench holds for as long as it runs, however long that
// is: only a holder that no longer runs makes it stale.
std::unique_ptr<QLockFile> TakeLock(const QString& copyPath)
{
    auto lock = std::make_unique<QLockFile>(LockPath(copyPath));
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return nullptr;
    return lock;
}
}

QString RecoveryCopy::DefaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

RecoveryCopy::Own::Own(const QString& folder)
    : folder(folder), path(NewCopyPath(folder))
{
}

RecoveryCopy::Own::~Own() = default;

// The lock comes before the first copy, so every copy that exists has its
// lock held while its workbench runs; a start that never writes one
// leaves nothing behind, even when it is killed.
bool RecoveryCopy::Own::Write(const QString& text, const QString& project)
{
    if (!lock && QDir().mkpath(folder))
        lock = TakeLock(path);
    if (!lock || !AtomicFile::Write(path, text.toUtf8()).isEmpty())
        return false;
    // A project's name that cannot be written leaves none: never another's.
    if (project.isEmpty() || !AtomicFile::Write(ProjectPath(path), project.toUtf8()).isEmpty())
        QFile::remove(ProjectPath(path));
    return true;
}

void RecoveryCopy::Own::Remove()
{
    if (!lock)
        return;
    QFile::remove(path);
    QFile::remove(ProjectPath(path));
}

RecoveryCopy::Left::Left(QString path, QString text, QDateTime written, std::unique_ptr<QLockFile> lock)
    : path(std::move(path)), text(std::move(text)), written(std::move(written)), lock(std::move(lock))
{
}

RecoveryCopy::Left::~Left() = default;

// Copies are looked at newest first; the first whose lock can be taken,
// and that can be read, is the one.
std::unique_ptr<RecoveryCopy::Left> RecoveryCopy::Left::FindNewest(const QString& folder)
{
    const QFileInfoList entries = QDir(folder).entryInfoList({QStringLiteral("recovery-*") + CopyEnding},
                                                             QDir::Files | QDir::Hidden, QDir::Time);
    for (const QFileInfo& entry : entries) {
        if (!CopyName.match(entry.fileName()).hasMatch())
            continue;
        auto lock = TakeLock(entry.filePath());
        if (!lock)
            continue;
        QFile file(entry.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            continue;
        auto left = std::unique_ptr<Left>(
            new Left(entry.filePath(), QString::fromUtf8(bytes), entry.lastModified(), std::move(lock)));
        QFile project(ProjectPath(entry.filePath()));
        if (project.open(QIODevice::ReadOnly))
            left->project = QString::fromUtf8(project.readAll());
        return left;
    }
    return nullptr;
}

void RecoveryCopy::Left::Remove()
{
    QFile::remove(path);
    QFile::remove(ProjectPath(path));
}
