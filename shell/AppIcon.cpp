#include "shell/AppIcon.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

// The picture lives in the window library; a static library's resources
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

// Rendered here rather than by the SVG icon engine, so start-up loads no
// plugin for it.
QIcon AppIcon()
{
    LoadPictures();
    QSvgRenderer renderer(QStringLiteral(":/qzpp/icon.svg"));
    QIcon icon;
    for (const int size : {16, 32, 48}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
