/*
 * Picks the start folder afresh on each call to Start; the one piece of state is lastFolder, set
 * by ProjectUsed, and once it holds a path neither the writable test nor the disk is consulted.
 */
#include "files/DialogFolder.h"

#include "packaging/AppIdentity.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

DialogFolder::DialogFolder(QString programFolder, WritableTest writable)
    : programFolder(std::move(programFolder)), writable(std::move(writable))
{
}

QString DialogFolder::Start() const
{
    if (!lastFolder.isEmpty())
        return lastFolder;
    return writable(programFolder) && !IsInstalledFolder(programFolder) ? programFolder : UserFolder();
}

void DialogFolder::ProjectUsed(const QString& path)
{
    lastFolder = QFileInfo(path).absolutePath();
}

bool DialogFolder::IsWritableFolder(const QString& folder)
{
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

bool DialogFolder::IsInstalledFolder(const QString& programFolder)
{
    // For /usr/bin this asks about /usr/share and the data folder in it: cleanPath folds the ".."
    // by text alone, so a link in programFolder is not followed first.
    const QString data = QStringLiteral("/../share/") + QString::fromLatin1(AppIdentity::DataFolder);
    return QFileInfo(QDir::cleanPath(programFolder + data)).isDir();
}

QString DialogFolder::UserFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}
