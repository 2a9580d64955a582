/*
 * Compares two pictures pixel by pixel, by colour alone, and either counts the differences or
 * draws them. Overlay makes two passes round a map of changed pixels: the first fills the map and
 * paints the faint previous pixels, the second puts the outline on unchanged pixels that touch a
 * changed one.
 */
#include "shell/preview/GhostPicture.h"

#include <vector>

namespace {
// The 127 rounds each channel to the nearest value: black over white at alpha 96 gives (0 * 96 +
// 255 * 159 + 127) / 255 = 159.
QRgb Mix(QRgb over, QRgb under, int alpha)
{
    auto channel = [&](int a, int b) { return (a * alpha + b * (255 - alpha) + 127) / 255; };
    return qRgb(channel(qRed(over), qRed(under)), channel(qGreen(over), qGreen(under)),
                channel(qBlue(over), qBlue(under)));
}
}

qsizetype GhostPicture::ChangedPixels(const QImage& previous, const QImage& current)
{
    const QImage a = previous.convertToFormat(QImage::Format_RGB32);
    const QImage b = current.convertToFormat(QImage::Format_RGB32);
    qsizetype changed = 0;
    // Only the area both pictures share is read, so neither scan line is overrun when sizes
    // differ.
    for (int y = 0; y < std::min(a.height(), b.height()); ++y) {
        const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            changed += (pa[x] & 0xFFFFFF) != (pb[x] & 0xFFFFFF);
    }
    return changed;
}

QImage GhostPicture::Overlay(const QImage& previous, const QImage& current, QRgb background)
{
    const QImage a = previous.convertToFormat(QImage::Format_RGB32);
    const QImage b = current.convertToFormat(QImage::Format_RGB32);
    const int w = b.width(), h = b.height();
    QImage overlay(w, h, QImage::Format_ARGB32);
    overlay.fill(Qt::transparent);
    if (a.size() != b.size())
        return overlay;
    std::vector<quint8> changed(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(overlay.scanLine(y));
        for (int x = 0; x < w; ++x) {
            if ((pa[x] & 0xFFFFFF) == (pb[x] & 0xFFFFFF))
                continue;
            changed[size_t(y) * size_t(w) + size_t(x)] = 1;
            // Where the current picture has drawn something, the changed pixel stays clear so as
            // not to cover it; it still counts for the outline.
            if ((pb[x] & 0xFFFFFF) == (background & 0xFFFFFF))
                out[x] = Mix(pa[x], pb[x], Faint) | 0xFF000000u;
        }
    }
    auto isChanged = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && changed[size_t(y) * size_t(w) + size_t(x)];
    };
    // A second pass, because the neighbours to the right and below must already be in the map.
    for (int y = 0; y < h; ++y) {
        auto* out = reinterpret_cast<QRgb*>(overlay.scanLine(y));
        for (int x = 0; x < w; ++x) {
            if (isChanged(x, y))
                continue;
            if (isChanged(x - 1, y) || isChanged(x + 1, y) || isChanged(x, y - 1) || isChanged(x, y + 1))
                out[x] = ((x + y) / 2) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
        }
    }
    return overlay;
}
