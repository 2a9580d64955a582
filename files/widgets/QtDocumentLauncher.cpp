#include "files/widgets/QtDocumentLauncher.h"

#include <QDesktopServices>
#include <QUrl>

void QtDocumentLauncher::Launch(const QString& path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
