/*
 * Paints a small decorative picture entirely in code, its parts stacked from top to bottom.
 * Positions follow mostly from the width, and the name gets the height left between the zigzag and
 * the dots.
 */
#include "shell/window/AboutPicture.h"

#include "shell/common/ClientLayout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <array>

namespace {
void DrawRings(QPainter& p, QPointF centre)
{
    const std::array<QColor, 4> colours{QColor(255, 0, 0), QColor(255, 255, 0), QColor(0, 255, 0), QColor(0, 255, 255)};
    for (size_t i = 0; i < colours.size(); ++i) {
        p.setPen(QPen(colours[i], 2));
        // The radii are 6, 12, 18 and 24 pixels, whatever the picture's size.
        p.drawEllipse(centre, 6.0 + 6.0 * double(i), 6.0 + 6.0 * double(i));
    }
}

void DrawZigzag(QPainter& p, const QRectF& band)
{
    QPolygonF path;
    const int steps = 8;
    // Nine points make eight strokes; even ones lie on the left edge, and the last reaches the
    // band's bottom.
    for (int i = 0; i <= steps; ++i)
        path << QPointF(i % 2 ? band.right() : band.left(), band.top() + band.height() * i / steps);
    p.setPen(QPen(QColor(255, 0, 255), 2));
    p.drawPolyline(path);
}

void DrawName(QPainter& p, const QRectF& band)
{
    const QString name = QStringLiteral("QZ++");
    QFont font(QString::fromLatin1(ClientLayout::FormFont));
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    // The name runs up the band, as large as the band's length and width let it be.
    for (int pixels = int(band.width() * 0.6); pixels > 6; --pixels) {
        font.setPixelSize(pixels);
        // The text will be turned, so its length is held against the band's height. If no size
        // fits, the last one tried, 7, stays.
        if (QFontMetricsF(font).horizontalAdvance(name) <= band.height() - 4)
            break;
    }
    p.save();
    p.translate(band.center());
    p.rotate(-90);
    p.setFont(font);
    p.setPen(Qt::white);
    // The origin is now the band's centre and the axes are turned, so the sides swap: a band 60
    // wide and 100 high gives (-50, -30, 100, 60).
    p.drawText(QRectF(-band.height() / 2, -band.width() / 2, band.height(), band.width()), Qt::AlignCenter, name);
    p.restore();
}
}

QPixmap AboutPicture(QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::black);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width();
    const double h = size.height();
    // From the top: rings in a square, a zigzag, the name, a row of dots.
    const double dotsTop = h - 10;
    DrawRings(p, QPointF(w / 2, w / 2 + 4));
    // For a picture of 100 by 300 the zigzag runs from y 112 to 178 and the name from 184 to 286.
    const QRectF zigzag(w * 0.2, w + 12, w * 0.6, h * 0.22);
    DrawZigzag(p, zigzag);
    DrawName(p, QRectF(0, zigzag.bottom() + 6, w, dotsTop - 4 - (zigzag.bottom() + 6)));
    for (int i = 0; i < 5; ++i)
        p.fillRect(QRectF(w * (0.2 + 0.15 * i), dotsTop, 3, 3), QColor(0, 128 + 25 * i, 255));
    return pixmap;
}
