#include "statements/DrawingReplay.h"

#include "statements/CanvasDesign.h"
#include "statements/LinePixels.h"
#include "statements/PixelPainter.h"

#include <QFontInfo>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {
constexpr int W = CanvasDesign::PixelWidth;
constexpr int H = CanvasDesign::PixelHeight;

// Dots per metre for which an image reports the canvas's 96 dpi.
constexpr int DotsPerMetre = 3780;

// A line's pixels as squares of the scale, each row's run of neighbours
// one rectangle, the whole line one path.
QPainterPath LinePath(const Drawn::Line& line, double scale)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    ForEachLineRun(line.x0, line.y0, line.x1, line.y1, W, H, [&](int x, int y, int length) {
        path.addRect(QRectF(x * scale, y * scale, length * scale, scale));
    });
    return path;
}

// The same line at the target's resolution, for a scale above 1: the
// centres of its end pixels joined by the same midpoint stepping, one
// target pixel at a time along its longer axis, each step a run of the
// scale's pixels across it. So it is as wide as the line enlarged, but a
// diagonal steps by one target pixel, not by a block of the scale. Each
// run of steps along the longer axis is one rectangle.
QPainterPath FineLinePath(const Drawn::Line& line, double scale)
{
    const int across = std::max(1, int(std::lround(scale)));
    // The first target pixel of the run across a canvas pixel's centre.
    auto fine = [&](qint32 v) { return qint64(std::floor((v + 0.5) * scale - across / 2.0 + 0.5)); };
    const bool xMajor = std::abs(qint64(line.x1) - line.x0) >= std::abs(qint64(line.y1) - line.y0);
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    int runX = 0, runY = 0, runLength = 0;
    auto close = [&] {
        if (runLength > 0)
            path.addRect(xMajor ? QRectF(runX, runY, runLength, across) : QRectF(runX, runY, across, runLength));
    };
    const int width = int(std::ceil(W * scale)) + across, height = int(std::ceil(H * scale)) + across;
    ForEachLinePixel(fine(line.x0), fine(line.y0), fine(line.x1), fine(line.y1), width, height, [&](int x, int y) {
        int& along = xMajor ? runX : runY;
        const int at = xMajor ? x : y;
        const bool sameRow = xMajor ? y == runY : x == runX;
        if (runLength > 0 && sameRow && at == along + runLength) {
            ++runLength;
        } else if (runLength > 0 && sameRow && at == along - 1) {
            along = at;
            ++runLength;
        } else {
            close();
            runX = x;
            runY = y;
            runLength = 1;
        }
    });
    close();
    return path;
}

// A dot as a square of the scale; above scale 1 its edges on the
// target's pixels, so that a dot stays sharp at a scale such as 1.25.
QRectF DotRect(const Drawn::Dot& dot, double scale)
{
    const double side = CanvasDesign::DrawWidth * scale;
    if (scale <= 1)
        return QRectF(dot.x * scale, dot.y * scale, side, side);
    const double left = std::round(dot.x * scale), top = std::round(dot.y * scale);
    return QRectF(left, top, std::round(dot.x * scale + side) - left, std::round(dot.y * scale + side) - top);
}

// The text's font in the target's points: its size in the canvas's pixels,
// times the scale, whatever the target's resolution.
QFont FontFor(const QFont& font, double scale, const QPaintDevice* device)
{
    // Named by the face it resolves to, so that an SVG names a face that
    // exists rather than the design's.
    QFont sized(font);
    sized.setFamily(QFontInfo(font).family());
    const double dpi = device ? device->logicalDpiY() : CanvasDesign::Dpi;
    sized.setPointSizeF(font.pointSizeF() * scale * CanvasDesign::Dpi / dpi);
    return sized;
}
}

QImage DrawingReplay::Blank(QSize size, QRgb background)
{
    QImage image(size, QImage::Format_RGB32);
    image.setDotsPerMeterX(DotsPerMetre);
    image.setDotsPerMeterY(DotsPerMetre);
    image.fill(background);
    return image;
}

QImage DrawingReplay::BlankAt(double scale, QRgb background)
{
    return Blank(QSize(int(std::ceil(W * scale)), int(std::ceil(H * scale))), background);
}

QImage DrawingReplay::Pixels(const DrawingRecord& record)
{
    QImage image = Blank(QSize(W, H), record.Background());
    PixelPainter pixels(image);
    for (std::size_t i = 0; i < record.Size(); ++i)
        pixels.Draw(record.At(i));
    pixels.End();
    return image;
}

void DrawingReplay::Fill(QPainter& painter, const DrawingRecord& record, double scale)
{
    const QRectF surface(0, 0, W * scale, H * scale);
    painter.setClipRect(surface);
    painter.fillRect(surface, QColor::fromRgb(record.Background()));
}

void DrawingReplay::Draw(QPainter& painter, const DrawingRecord& record, double scale, std::size_t from,
                         std::size_t to)
{
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setBrush(Qt::NoBrush);
    const std::size_t end = std::min(to, record.Size());
    const QFont* fontShown = nullptr;
    for (std::size_t i = from; i < end; ++i) {
        const Drawn::Operation operation = record.At(i);
        if (const auto* dot = std::get_if<Drawn::Dot>(&operation)) {
            painter.fillRect(DotRect(*dot, scale), QColor::fromRgb(dot->rgb));
        } else if (const auto* line = std::get_if<Drawn::Line>(&operation)) {
            painter.fillPath(scale > 1 ? FineLinePath(*line, scale) : LinePath(*line, scale), QColor::fromRgb(line->rgb));
        } else if (const auto* circle = std::get_if<Drawn::Circle>(&operation)) {
            painter.setPen(QPen(QColor::fromRgb(circle->rgb), CanvasDesign::DrawWidth * scale));
            painter.drawEllipse(QPointF(circle->cx * scale, circle->cy * scale), circle->r * scale, circle->r * scale);
        } else if (const auto* text = std::get_if<Drawn::Text>(&operation)) {
            // The record keeps a font once until it changes, so texts in a
            // row share its address: the face is looked up once for them.
            if (text->font != fontShown) {
                fontShown = text->font;
                painter.setFont(FontFor(*text->font, scale, painter.device()));
            }
            painter.setPen(QColor::fromRgb(text->rgb));
            painter.drawText(text->baseline * scale, QString::fromRawData(text->text.data(), text->text.size()));
        }
    }
}

bool DrawingReplay::DrawTelling(QPainter& painter, const DrawingRecord& record, double scale, WorkProgress* progress)
{
    // A slice is short enough for a stop to be heard at once.
    constexpr std::size_t Slice = 256;
    if (progress)
        progress->total = record.Size();
    for (std::size_t at = 0; at < record.Size(); at += Slice) {
        if (progress && progress->Stopped())
            return false;
        Draw(painter, record, scale, at, at + Slice);
        if (progress)
            progress->done = std::min(at + Slice, record.Size());
    }
    return !(progress && progress->Stopped());
}

QImage DrawingReplay::Scaled(const QImage& picture, const DrawingRecord& record, int scale, WorkProgress* progress)
{
    if (scale == 1)
        return picture;
    if (!record.Whole()) {
        QImage enlarged = picture.scaled(picture.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        enlarged.setDotsPerMeterX(DotsPerMetre);
        enlarged.setDotsPerMeterY(DotsPerMetre);
        return enlarged;
    }
    QImage image = Blank(QSize(W, H) * scale, record.Background());
    QPainter painter(&image);
    Fill(painter, record, scale);
    const bool whole = DrawTelling(painter, record, scale, progress);
    painter.end();
    return whole ? image : QImage();
}
