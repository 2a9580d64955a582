#include "shell/window/AppIcon.h"

#include <QDir>
#include <QPixmap>

// The PNGs the package installs for the sizes a title bar, a task bar and
// the About box ask for (the build puts them in the window's resources),
// rendered from the one SVG when the program was built: start-up reads a
// few small pictures and draws no SVG.
QIcon AppIcon()
{
    QIcon icon;
    const QDir pictures(QStringLiteral(":/qzpp/icon"));
    for (const QString& name : pictures.entryList(QDir::Files))
        icon.addPixmap(QPixmap(pictures.filePath(name)));
    return icon;
}
