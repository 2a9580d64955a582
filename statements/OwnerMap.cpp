#include "statements/OwnerMap.h"

#include "statements/CanvasDesign.h"
#include "statements/DrawingReplay.h"
#include "statements/LinePixels.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int W = CanvasDesign::PixelWidth;
constexpr int H = CanvasDesign::PixelHeight;

// The mask between operations is black, the zero of its format (which
// keeps every pixel opaque), and the ink white: any pixel the painter
// touches turns from black, whatever its coverage, and coverage does not
// depend on the colour.
constexpr QRgb Clear = 0xFF000000;
constexpr QRgb Ink = 0xFFFFFFFF;

// How far past its ideal ring a circle's pixels may lie: the pen's half
// width, a pixel of rounding, and the painter's curve approximation, which
// grows with the radius (its curves stray by under 3e-4 of it).
double CircleSlack(double r)
{
    return CanvasDesign::DrawWidth / 2.0 + 1.0 + r / 1024.0;
}

// Past this radius the ring's band is found no more finely than its rows:
// the squares of such radii leave too few digits for the band's edges.
constexpr double BandRadius = 2048;

// A coordinate cut to the range of the surface's pixels, so that a far-off
// value never overflows an int.
double Clamp(double v, int size)
{
    return std::clamp(v, -1.0, double(size));
}

// Takes the touched pixels of a row's columns first to end (exclusive)
// from the mask into own, clearing them there.
template <typename Cell>
void TakeMaskRow(QRgb* row, Cell* own, int first, int end, int step)
{
    // Most of a band is untouched: it is read four pixels at a time, and
    // only touched pixels are written.
    int x = first;
    for (; x + 4 <= end; x += 4) {
        const bool untouched = (row[x] & row[x + 1] & row[x + 2] & row[x + 3]) == Clear
                               && (row[x] | row[x + 1] | row[x + 2] | row[x + 3]) == Clear;
        if (untouched)
            continue;
        for (int i = x; i < x + 4; ++i)
            if (row[i] != Clear) {
                own[i] = Cell(step);
                row[i] = Clear;
            }
    }
    for (; x < end; ++x)
        if (row[x] != Clear) {
            own[x] = Cell(step);
            row[x] = Clear;
        }
}
}

OwnerMap::OwnerMap() = default;

OwnerMap::~OwnerMap() = default;

void OwnerMap::Reset()
{
    narrow.assign(std::size_t(W) * H, 0);
    wide.clear();
    wide.shrink_to_fit();
    filled = 0;
    if (mask.isNull())
        mask = DrawingReplay::Blank(QSize(W, H), Clear);
}

void OwnerMap::Forget()
{
    Done();
    narrow.clear();
    narrow.shrink_to_fit();
    wide.clear();
    wide.shrink_to_fit();
    filled = 0;
}

void OwnerMap::Done()
{
    maskPainter.End();
    mask = QImage();
    metricsFont.reset();
    metrics.reset();
}

void OwnerMap::Fill(int step)
{
    // Every entry is older than the fill, so the fill outranks them all
    // without writing one.
    filled = step;
}

void OwnerMap::Fit(int step)
{
    if (step <= NarrowMax || narrow.empty())
        return;
    wide.assign(narrow.begin(), narrow.end());
    narrow.clear();
    narrow.shrink_to_fit();
}

void OwnerMap::Own(std::size_t i, int step)
{
    if (wide.empty())
        narrow[i] = quint16(step);
    else
        wide[i] = step;
}

int OwnerMap::At(QPoint pixel) const
{
    if (Empty() || pixel.x() < 0 || pixel.y() < 0 || pixel.x() >= W || pixel.y() >= H)
        return 0;
    return std::max(Cell(std::size_t(pixel.y()) * W + pixel.x()), qint32(filled));
}

int OwnerMap::StrokeAt(QPoint pixel) const
{
    if (Empty() || pixel.x() < 0 || pixel.y() < 0 || pixel.x() >= W || pixel.y() >= H)
        return 0;
    const qint32 owner = Cell(std::size_t(pixel.y()) * W + pixel.x());
    return owner > filled ? owner : 0;
}

void OwnerMap::Paint(const Drawn::Operation& operation, int step)
{
    if (Empty())
        return;
    Fit(step);
    if (const auto* dot = std::get_if<Drawn::Dot>(&operation)) {
        for (int dy = 0; dy < CanvasDesign::DrawWidth; ++dy)
            for (int dx = 0; dx < CanvasDesign::DrawWidth; ++dx) {
                const qint64 x = qint64(dot->x) + dx, y = qint64(dot->y) + dy;
                if (x >= 0 && y >= 0 && x < W && y < H)
                    Own(std::size_t(y) * W + std::size_t(x), step);
            }
    } else if (const auto* line = std::get_if<Drawn::Line>(&operation)) {
        ForEachLinePixel(line->x0, line->y0, line->x1, line->y1, W, H,
                         [&](int x, int y) { Own(std::size_t(y) * W + std::size_t(x), step); });
    } else if (const auto* circle = std::get_if<Drawn::Circle>(&operation)) {
        Drawn::Circle inked = *circle;
        inked.rgb = Ink;
        maskPainter.Draw(inked);
        maskPixels = MaskPixels();
        TakeCircle(*circle, step);
    } else if (const auto* text = std::get_if<Drawn::Text>(&operation)) {
        Drawn::Text inked = *text;
        inked.rgb = Ink;
        maskPainter.Draw(inked);
        maskPixels = MaskPixels();
        TakeText(*text, step);
    }
}

QRgb* OwnerMap::MaskPixels()
{
    // The painter writes straight into the mask's memory, so it may stay
    // at work while its pixels are read; the mask is never shared, so its
    // memory stays where it is.
    Q_ASSERT(mask.bytesPerLine() == W * int(sizeof(QRgb)));
    return reinterpret_cast<QRgb*>(mask.bits());
}

void OwnerMap::TakeRow(int y, double x0, double x1, int step)
{
    const int first = int(std::floor(Clamp(x0, W)));
    const int last = int(std::ceil(Clamp(x1, W)));
    if (y < 0 || y >= H)
        return;
    QRgb* row = maskPixels + std::size_t(y) * W;
    const std::size_t start = std::size_t(y) * W;
    const int from = std::max(first, 0);
    const int end = std::min(last, W - 1) + 1;
    if (wide.empty())
        TakeMaskRow(row, narrow.data() + start, from, end, step);
    else
        TakeMaskRow(row, wide.data() + start, from, end, step);
}

void OwnerMap::TakeCircle(const Drawn::Circle& circle, int step)
{
    const double slack = CircleSlack(circle.r);
    const double outer = circle.r + slack;
    const double inner = circle.r - slack;
    const int top = int(std::floor(Clamp(circle.cy - outer, H)));
    const int bottom = int(std::ceil(Clamp(circle.cy + outer, H)));
    for (int y = std::max(top, 0); y <= std::min(bottom, H - 1); ++y) {
        if (circle.r > BandRadius) {
            TakeRow(y, circle.cx - outer, circle.cx + outer, step);
            continue;
        }
        // The row spans y to y + 1: the ring meets it where the outer disc
        // does at the row's nearest edge and the hole does not at its
        // farthest.
        const double up = y - circle.cy, down = y + 1 - circle.cy;
        const double nearest = (up <= 0 && down >= 0) ? 0 : std::min(std::abs(up), std::abs(down));
        const double farthest = std::max(std::abs(up), std::abs(down));
        if (nearest > outer)
            continue;
        const double reach = std::sqrt(outer * outer - nearest * nearest);
        const double hole = inner > farthest ? std::sqrt(inner * inner - farthest * farthest) : 0.0;
        TakeRow(y, circle.cx - reach - 1, circle.cx - hole + 1, step);
        TakeRow(y, circle.cx + hole - 1, circle.cx + reach + 1, step);
    }
}

void OwnerMap::TakeText(const Drawn::Text& text, int step)
{
    if (!metricsFont || *metricsFont != *text.font) {
        metricsFont = *text.font;
        metrics.emplace(*text.font, &mask);
    }
    // The box its glyphs' ink can reach, from the ascent to the descent at
    // least, with room for what the measure leaves out: marks above the
    // ascent, bearings and antialiased edges past the glyphs' boxes.
    const QRectF box = metrics->boundingRect(QString::fromRawData(text.text.data(), text.text.size()));
    const double slack = 2.0 + metrics->height() / 4;
    const double top = text.baseline.y() + std::min(box.top(), -metrics->ascent()) - slack;
    const double bottom = text.baseline.y() + std::max(box.bottom(), metrics->descent()) + slack;
    const double left = text.baseline.x() + std::min(box.left(), 0.0) - slack;
    const double right = text.baseline.x() + box.right() + slack;
    const int first = int(std::floor(Clamp(top, H)));
    const int last = int(std::ceil(Clamp(bottom, H)));
    for (int y = std::max(first, 0); y <= std::min(last, H - 1); ++y)
        TakeRow(y, left, right, step);
}
