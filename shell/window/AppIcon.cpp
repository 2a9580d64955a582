#include "shell/window/AppIcon.h"

#include <QDir>
#include <QImageReader>
#include <QPixmap>

// The PNGs the package installs for the sizes a title bar, a task bar and
// the About box ask for (the build puts them in the window's resources),
// rendered from the one SVG when the program was built: start-up reads a
// few small pictures and draws no SVG. They are read as PNG, named so:
// a reader left to guess the format would load every picture plug-in the
// toolkit has to ask each of them.
QIcon AppIcon()
{
    QIcon icon;
    const QDir pictures(QStringLiteral(":/qzpp/icon"));
    for (const QString& name : pictures.entryList(QDir::Files)) {
        QImageReader reader(pictures.filePath(name), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}
