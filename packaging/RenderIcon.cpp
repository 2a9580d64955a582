// Renders the scalable icon at the fixed sizes of the icon theme:
//
//   render-icon ICON.svg OUT-FOLDER SIZE...
//
// writes OUT-FOLDER/SIZExSIZE/apps/NAME.png for each SIZE, NAME being the
// SVG's own name without its ending. Exit status 1 when the SVG cannot be
// read or a PNG cannot be written.

#include "files/AtomicFile.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

namespace {
QByteArray Png(QSvgRenderer& renderer, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return image.save(&buffer, "PNG") ? bytes : QByteArray();
}
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        err << "usage: render-icon ICON.svg OUT-FOLDER SIZE...\n";
        return 2;
    }
    QSvgRenderer renderer(args[1]);
    if (!renderer.isValid()) {
        err << "render-icon: cannot read " << args[1] << '\n';
        return 1;
    }
    const QString name = QFileInfo(args[1]).completeBaseName() + QStringLiteral(".png");
    for (const QString& sizeText : args.mid(3)) {
        const int size = sizeText.toInt();
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(args[2]).arg(size);
        const QByteArray png = size > 0 ? Png(renderer, size) : QByteArray();
        const QString failure = png.isEmpty()      ? QStringLiteral("cannot render size ") + sizeText
                                : !QDir().mkpath(folder) ? QStringLiteral("cannot make ") + folder
                                                         : AtomicFile::Write(folder + u'/' + name, png).Reason();
        if (!failure.isEmpty()) {
            err << "render-icon: " << failure << '\n';
            return 1;
        }
    }
    return 0;
}
