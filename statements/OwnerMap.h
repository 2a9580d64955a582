#pragma once

#include "statements/DrawingRecord.h"
#include "statements/PixelPainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPoint>
#include <optional>
#include <vector>

// Which step last painted each pixel of the surface, written as each
// operation is drawn, so that a pixel's owner is one look-up. Dots and
// lines name their pixels themselves. Circles and texts are drawn once
// more, through the canvas's own painter, on a mask of the surface's
// format that is all zero between operations: the part of the mask the
// operation can reach is read back for the pixels it touched and cleared
// again. A pixel painted again in the colour it had still changes owner.
// Each pixel's step takes two bytes while every step painted fits in them,
// and four from the first step that does not.
class OwnerMap {
public:
    OwnerMap();
    ~OwnerMap();
    OwnerMap(const OwnerMap&) = delete;
    OwnerMap& operator=(const OwnerMap&) = delete;

    // No pixel owned by any step.
    void Reset();
    // Every pixel owned by step.
    void Fill(int step);
    void Paint(const Drawn::Operation& operation, int step);
    // The owner of a pixel, 0 for none or off the surface.
    int At(QPoint pixel) const;
    // The step of the stroke (dot, line, circle, text) that last painted
    // the pixel since the last fill; 0 where the fill or nothing shows.
    int StrokeAt(QPoint pixel) const;
    // Frees the map; it owns nothing until the next Reset.
    void Forget();
    // Nothing more is painted: the mask and its painter go, the owners stay.
    void Done();

private:
    static constexpr int NarrowMax = 0xFFFF;

    bool Empty() const { return narrow.empty() && wide.empty(); }
    qint32 Cell(std::size_t i) const { return wide.empty() ? qint32(narrow[i]) : wide[i]; }
    void Own(std::size_t i, int step);
    // Makes the cells wide enough for step.
    void Fit(int step);
    QRgb* MaskPixels();
    // Takes the touched pixels of row y, columns from x0 to x1 inclusive
    // (cut to the surface), from the mask.
    void TakeRow(int y, double x0, double x1, int step);
    void TakeCircle(const Drawn::Circle& circle, int step);
    void TakeText(const Drawn::Text& text, int step);

    // The steps of the pixels painted since the last fill, row by row, in
    // one of the two (the other empty); older entries are below `filled`
    // and give way to it.
    std::vector<quint16> narrow;
    std::vector<qint32> wide;
    int filled = 0;
    QImage mask;
    PixelPainter maskPainter{mask};
    QRgb* maskPixels = nullptr;           // the mask's, while an operation is taken
    std::optional<QFont> metricsFont;     // the font `metrics` measures
    std::optional<QFontMetricsF> metrics;
};
