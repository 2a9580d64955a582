#include "shell/AppIcon.h"

#include <QPixmap>

// The PNGs the package installs for 16, 32 and 48 pixels, rendered from the
// one SVG when the program was built: start-up reads three small pictures
// and draws no SVG.
QIcon AppIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 48})
        icon.addPixmap(QPixmap(QStringLiteral(":/qzpp/icon/%1.png").arg(size)));
    return icon;
}
