/*
 * Paints a tall picture from top to bottom on black: rings, a zigzag, the name turned on its side
 * and a row of dots. The places follow from the width and height passed in, with a few fixed pixel
 * gaps between the parts.
 */
#include "shell/AboutPicture.h"

#include "shell/ClientLayout.h"

#include <QPainter>
#include <array>

namespace {
// Radii grow by 6 from the centre outwards: 6, 12, 18 and 24.
void DrawRings(QPainter& p, QPointF centre)
{
    const std::array<QColor, 4> colours{QColor(255, 0, 0), QColor(255, 255, 0), QColor(0, 255, 0), QColor(0, 255, 255)};
    for (size_t i = 0; i < colours.size(); ++i) {
        p.setPen(QPen(colours[i], 2));
        p.drawEllipse(centre, 6.0 + 6.0 * double(i), 6.0 + 6.0 * double(i));
    }
}

// Nine points make eight strokes, even ones on the left edge and odd ones on the right, evenly
// spaced down the band.
void DrawZigzag(QPainter& p, const QRectF& band)
{
    QPolygonF path;
    const int steps = 8;
    for (int i = 0; i <= steps; ++i)
        path << QPointF(i % 2 ? band.right() : band.left(), band.top() + band.height() * i / steps);
    p.setPen(QPen(QColor(255, 0, 255), 2));
    p.drawPolyline(path);
}

// After the quarter turn the text runs upwards, so the rectangle drawn into swaps the band's width
// and height and is centred on the moved origin. Save and restore keep the turn from the dots
// painted later.
void DrawName(QPainter& p, const QRectF& band)
{
    p.save();
    p.translate(band.center());
    p.rotate(-90);
    QFont font(QString::fromLatin1(ClientLayout::FormFont));
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    font.setPixelSize(int(band.width() * 0.55));
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(-band.height() / 2, -band.width() / 2, band.height(), band.width()), Qt::AlignCenter,
               QStringLiteral("QZ++"));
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
    DrawRings(p, QPointF(w / 2, w / 2 + 4));
    DrawZigzag(p, QRectF(w * 0.2, w + 12, w * 0.6, h * 0.22));
    // Starts 8 pixels under the zigzag and ends 8 above the bottom: for 100 by 200 it runs from
    // 164 to 192.
    DrawName(p, QRectF(0, w + 20 + h * 0.22, w, h - (w + 28 + h * 0.22)));
    for (int i = 0; i < 5; ++i)
        p.fillRect(QRectF(w * (0.2 + 0.15 * i), h - 10, 3, 3), QColor(0, 128 + 25 * i, 255));
    return pixmap;
}
