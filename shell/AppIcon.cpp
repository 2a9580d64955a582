#include "shell/AppIcon.h"

#include <QPixmap>

// The pictures live in the window library; a static library's resources
// are linked only when something names them. Outside any namespace, where
// the resource's initialiser is declared.
static void LoadPictures()
{
    static const bool loaded = [] {
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    (void)loaded;
}

QIcon AppIcon()
{
    LoadPictures();
    QIcon icon;
    icon.addPixmap(QPixmap(QStringLiteral(":/qzpp/icon16.xpm")));
    icon.addPixmap(QPixmap(QStringLiteral(":/qzpp/icon32.xpm")));
    return icon;
}
