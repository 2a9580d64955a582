#include "files/widgets/QtDocumentLauncher.h"

#include <QDesktopServices>
#include <QUrl>

bool QtDocumentLauncher::Launch(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
