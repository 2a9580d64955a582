// The floor of the runner's speed figure: the workload's shapes drawn
// straight with one QPainter on a picture like the canvas's, then written
// as PNG, as a whole process of its own.
//
//   bench_drawfloor OUT.png

#include "bench/DrawWorkload.h"

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

int main(int argc, char** argv)
{
    // As quiet as the runner: the toolkit's notes are not part of the floor.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2)
        return 2;
    QImage image(498, 261, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    font.setPointSizeF(9.75);
    const QFontMetricsF metrics(font, &image);
    QPainter painter(&image);
    painter.setFont(font);
    DrawWorkload::ForEachShape([&](const DrawWorkload::Shape& s) {
        const unsigned c = DrawWorkload::ColourRgb[s.colour];
        const QColor colour(int(c >> 16), int(c >> 8 & 0xFF), int(c & 0xFF));
        const double x = s.x / 15.0, y = s.y / 15.0;
        switch (s.kind) {
        case DrawWorkload::Shape::Point:
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    if (image.rect().contains(int(x) + dx, int(y) + dy))
                        image.setPixel(int(x) + dx, int(y) + dy, colour.rgb());
            break;
        case DrawWorkload::Shape::Circle:
            painter.setPen(QPen(colour, 2));
            painter.drawEllipse(QPointF(x, y), s.r / 15.0, s.r / 15.0);
            break;
        case DrawWorkload::Shape::Text:
            painter.setPen(colour);
            painter.drawText(QPointF(x, y + metrics.ascent()), QStringLiteral("text %1").arg(s.r));
            break;
        }
    });
    painter.end();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image))
        return 1;
    QFile file(QString::fromLocal8Bit(argv[1]));
    return file.open(QIODevice::WriteOnly) && file.write(buffer.data()) == buffer.data().size() ? 0 : 1;
}
