/*
 * Turns a program's run, or a bare picture, into a StrokeDrawing: an owner map giving each pixel
 * the index of its stroke, and the list of those strokes. ReadStrokeDrawing runs the source, asks
 * the history which step owns each pixel and makes one stroke per step found; PictureDrawing makes
 * one per colour instead. Both leave the strokes' figures blank and end in Measure, which works
 * them out from the owner map and the picture. Owner map and stroke list must agree at every
 * stage, so whatever reorders or drops strokes rewrites the map too.
 */
#include "app/StrokeDrawing.h"

#include "engine/Keywords.h"
#include "engine/RunSession.h"
#include "host/RecordingHost.h"
#include "statements/CanvasDesign.h"
#include "statements/ImageCanvas.h"
#include "statements/RunHistory.h"
#include "statements/SystemColours.h"

#include <QHash>
#include <algorithm>

namespace {

constexpr int Width = CanvasDesign::PixelWidth;
constexpr int Height = CanvasDesign::PixelHeight;

// RGB32 pixels carry 0xff in the top byte, so 0xffc0c0c0 and 0xc0c0c0 would compare as different
// colours; every colour is cut to its low 24 bits before it is compared or stored.
QRgb Plain(QRgb rgb) { return rgb & 0xffffff; }

StrokeDrawing::Kind KindOf(int keyword)
{
    switch (keyword) {
    case Keyword::DrawLine: return StrokeDrawing::Line;
    case Keyword::DrawEllipse: return StrokeDrawing::Circle;
    case Keyword::Plot: return StrokeDrawing::Dot;
    case Keyword::TextOut: return StrokeDrawing::Text;
    default: return StrokeDrawing::Unknown;
    }
}

// Fills in each stroke's pixels, box, middle, ink and weight from the
// owner map, and drops the strokes with no pixel that shows.
void Measure(StrokeDrawing& drawing)
{
    const int width = drawing.picture.width();
    struct Sums {
        double x = 0, y = 0;
        QHash<QRgb, qint64> colours;
    };
    // Runs parallel to drawing.strokes: the same index serves both.
    std::vector<Sums> sums(std::size_t(drawing.strokes.size()));
    for (int y = 0; y < drawing.picture.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(drawing.picture.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const qint32 i = drawing.owner[std::size_t(y) * width + x];
            if (i < 0)
                continue;
            StrokeDrawing::Stroke& stroke = drawing.strokes[i];
            // The first pixel has to set the box outright: left and top start at 0, and the
            // minimum below would never move them off it.
            if (stroke.pixels++ == 0) {
                stroke.left = stroke.right = x;
                stroke.top = stroke.bottom = y;
            }
            stroke.left = std::min(stroke.left, x);
            stroke.right = std::max(stroke.right, x);
            stroke.top = std::min(stroke.top, y);
            stroke.bottom = std::max(stroke.bottom, y);
            sums[std::size_t(i)].x += x;
            sums[std::size_t(i)].y += y;
            ++sums[std::size_t(i)].colours[Plain(row[x])];
        }
    }
    // Renumbered without the strokes that do not show.
    std::vector<qint32> renumbered(sums.size(), -1);
    QList<StrokeDrawing::Stroke> kept;
    for (qsizetype i = 0; i < drawing.strokes.size(); ++i) {
        StrokeDrawing::Stroke stroke = drawing.strokes[i];
        if (stroke.pixels == 0)
            continue;
        const Sums& s = sums[std::size_t(i)];
        stroke.cx = s.x / double(stroke.pixels);
        stroke.cy = s.y / double(stroke.pixels);
        qint64 most = 0;
        // On a tie the smaller colour value wins, because a QHash has no fixed order and the ink
        // must not depend on it: five pixels each of 0xff0000 and 0x0000ff give 0x0000ff.
        for (auto c = s.colours.cbegin(); c != s.colours.cend(); ++c)
            if (c.value() > most || (c.value() == most && c.key() < stroke.ink)) {
                most = c.value();
                stroke.ink = c.key();
            }
        // A text from left 10 to right 49 weighs 40 however many pixels its glyphs have; with 200
        // pixels PixelWeight then gives 0.2 for each.
        stroke.weight = stroke.kind == StrokeDrawing::Text ? double(stroke.right - stroke.left + 1) : double(stroke.pixels);
        renumbered[std::size_t(i)] = qint32(kept.size());
        kept.append(stroke);
    }
    // An index found here has at least one pixel, so its stroke was kept and the new number is
    // never -1.
    for (qint32& i : drawing.owner)
        if (i >= 0)
            i = renumbered[std::size_t(i)];
    drawing.strokes = kept;
}

} // namespace

std::optional<StrokeDrawing> ReadStrokeDrawing(const QString& source)
{
    ImageCanvas canvas;
    RunHistory history;
    canvas.KeepHistory(&history);
    history.Begin(SystemColours::ResolveRgb(canvas.BackColour()));
    RecordingHost host;
    host.SetKeepsEvents(false);
    RunSession session(canvas, host);
    // Entry 0 is a placeholder, so a step's number is its index.
    QList<StrokeDrawing::Kind> kinds{StrokeDrawing::Unknown};   // by step, from 1
    QList<int> lines{0};
    session.SetStepListener([&](const RunStep& step) {
        kinds.resize(step.n + 1, StrokeDrawing::Unknown);
        lines.resize(step.n + 1, 0);
        kinds[step.n] = KindOf(step.keyword);
        lines[step.n] = step.line;
    });
    session.Run(source);
    history.End();
    if (!history.Whole() || !history.OwnersKnown())
        return std::nullopt;

    StrokeDrawing drawing;
    drawing.picture = canvas.Image().convertToFormat(QImage::Format_RGB32);
    drawing.knowsStrokes = true;
    // A fill is always of the back colour (Cls fills with it, BkColour
    // sets it and fills), so the back colour is the last fill's.
    drawing.background = Plain(SystemColours::ResolveRgb(canvas.BackColour()));
    // Rows are Width apart here, while Measure and the header's accessors use picture.width(); the
    // two must be equal.
    drawing.owner.assign(std::size_t(Width) * Height, -1);
    QHash<int, qint32> strokeOfStep;
    for (int y = 0; y < Height; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(drawing.picture.constScanLine(y));
        for (int x = 0; x < Width; ++x) {
            // Goes by the colour that shows, so a pixel painted in the background colour belongs
            // to no stroke.
            if (Plain(row[x]) == drawing.background)
                continue;
            const int step = history.OwnerAt(QPoint(x, y));
            if (step <= 0 || step >= kinds.size())
                continue;
            auto found = strokeOfStep.find(step);
            // Strokes are numbered as the scan from the top left meets them, which says nothing
            // about when they were drawn.
            if (found == strokeOfStep.end()) {
                found = strokeOfStep.insert(step, qint32(drawing.strokes.size()));
                StrokeDrawing::Stroke stroke;
                stroke.line = lines[step];
                stroke.kind = kinds[step];
                drawing.strokes.append(stroke);
            }
            drawing.owner[std::size_t(y) * Width + x] = *found;
        }
    }
    // In the order of the run.
    QList<int> steps = strokeOfStep.keys();
    std::sort(steps.begin(), steps.end());
    QList<StrokeDrawing::Stroke> ordered;
    std::vector<qint32> order(std::size_t(drawing.strokes.size()));
    // If step 7 was met first and step 3 second, they hold numbers 0 and 1; order becomes {1, 0},
    // putting step 3 first.
    for (int step : steps) {
        order[std::size_t(strokeOfStep.value(step))] = qint32(ordered.size());
        ordered.append(drawing.strokes[strokeOfStep.value(step)]);
    }
    for (qint32& i : drawing.owner)
        if (i >= 0)
            i = order[std::size_t(i)];
    drawing.strokes = ordered;
    Measure(drawing);
    return drawing;
}

StrokeDrawing PictureDrawing(const QImage& image, QRgb background)
{
    StrokeDrawing drawing;
    drawing.picture = image.convertToFormat(QImage::Format_RGB32);
    drawing.background = Plain(background);
    const int width = drawing.picture.width();
    drawing.owner.assign(std::size_t(width) * drawing.picture.height(), -1);
    QHash<QRgb, qint32> strokeOfColour;
    for (int y = 0; y < drawing.picture.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(drawing.picture.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb colour = Plain(row[x]);
            if (colour == drawing.background)
                continue;
            auto found = strokeOfColour.find(colour);
            if (found == strokeOfColour.end()) {
                found = strokeOfColour.insert(colour, qint32(drawing.strokes.size()));
                drawing.strokes.append(StrokeDrawing::Stroke{});
            }
            drawing.owner[std::size_t(y) * width + x] = *found;
        }
    }
    Measure(drawing);
    return drawing;
}

QRgb CommonestColour(const QImage& image)
{
    const QImage picture = image.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, qint64> counts;
    QRgb commonest = 0;
    qint64 most = 0;
    for (int y = 0; y < picture.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const qint64 n = ++counts[Plain(row[x])];
            // Only a higher count takes over, so among equals the colour that reached the count
            // first stays: A B B A gives B. A picture without pixels gives 0.
            if (n > most) {
                most = n;
                commonest = Plain(row[x]);
            }
        }
    }
    return commonest;
}
