/*
 * Scores two drawings against each other by searching, around each drawn pixel of one, for a pixel
 * of the same sort in the other. The search runs twice with the roles swapped, so that strokes
 * left out and strokes added both lower the score. Each pass sums pixel weights for the whole
 * drawing and per stroke, and the two passes together give the shape and colour figures. The
 * difference picture repeats the same pixel search, so its colours agree with the sums.
 */
#include "app/DrawingMatch.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

struct Offset {
    int dx, dy;
    double distance;
};

// Every offset within the tolerance, the nearest first.
const std::vector<Offset>& Offsets()
{
    // Built once, on first use, and shared, since it is walked for each drawn pixel. With a
    // tolerance of 3 it holds 29 offsets, from (0, 0) at distance 0 to (3, 0) at distance 3.
    static const std::vector<Offset> offsets = [] {
        std::vector<Offset> all;
        constexpr int T = DrawingMatch::Tolerance;
        for (int dy = -T; dy <= T; ++dy)
            for (int dx = -T; dx <= T; ++dx)
                if (dx * dx + dy * dy <= T * T)
                    all.push_back({dx, dy, std::sqrt(double(dx * dx + dy * dy))});
        // Look takes its first hit as the nearest, which holds only in this order. The stable sort
        // leaves equal distances in scan order, so ties fall the same way each time.
        std::stable_sort(all.begin(), all.end(), [](const Offset& a, const Offset& b) { return a.distance < b.distance; });
        return all;
    }();
    return offsets;
}

bool IsText(StrokeDrawing::Kind kind) { return kind == StrokeDrawing::Text; }

// Whether a stroke of one drawing may stand for a stroke of the other: a
// text for a text, any other shape for any other; a stroke of unknown
// kind (a picture read without its strokes) for anything.
bool SameSort(StrokeDrawing::Kind a, StrokeDrawing::Kind b)
{
    return a == StrokeDrawing::Unknown || b == StrokeDrawing::Unknown || IsText(a) == IsText(b);
}

// What one drawing's pixels found in the other's.
struct Side {
    double weight = 0;     // all its pixels
    double credit = 0;     // their credit for what the other drew near them
    double within = 0;     // the weight of those with the other's within the tolerance
    double sameInk = 0;    // of those, the weight with the same ink near too
    QList<DrawingMatch::StrokeMatch> strokes;
    QHash<std::pair<QRgb, QRgb>, double> wrong;   // (own ink, other's ink) where they differ
};

// A pixel's findings: -1 where the other drew nothing near of its sort.
struct Found {
    qint32 nearest = -1;
    double distance = 0;
    bool sameInk = false;
};

// Walks outward from (x, y). The first pixel of the same sort fixes nearest and distance; the walk
// then goes on only to learn whether the stroke's own ink is in reach too, so a hit further out
// may set sameInk but leaves the other two alone.
Found Look(const StrokeDrawing::Stroke& stroke, const StrokeDrawing& other, int x, int y)
{
    Found found;
    const int width = other.picture.width(), height = other.picture.height();
    for (const Offset& o : Offsets()) {
        const int ox = x + o.dx, oy = y + o.dy;
        if (ox < 0 || oy < 0 || ox >= width || oy >= height)
            continue;
        const StrokeDrawing::Stroke* near = other.StrokeAt(ox, oy);
        if (!near || !SameSort(stroke.kind, near->kind))
            continue;
        if (found.nearest < 0) {
            found.nearest = other.owner[std::size_t(oy) * width + ox];
            found.distance = o.distance;
        }
        if (near->ink == stroke.ink) {
            found.sameInk = true;
            break;
        }
    }
    return found;
}

Side Compare(const StrokeDrawing& own, const StrokeDrawing& other)
{
    Side side;
    side.strokes.resize(own.strokes.size());
    std::vector<QHash<qint32, double>> votes(std::size_t(own.strokes.size()));
    std::vector<QHash<QRgb, double>> inks(std::size_t(own.strokes.size()));
    const int width = own.picture.width();
    for (int y = 0; y < own.picture.height(); ++y)
        for (int x = 0; x < width; ++x) {
            const qint32 i = own.owner[std::size_t(y) * width + x];
            if (i < 0)
                continue;
            const StrokeDrawing::Stroke& stroke = own.strokes[i];
            const double w = own.PixelWeight(stroke);
            DrawingMatch::StrokeMatch& match = side.strokes[i];
            match.weight += w;
            side.weight += w;
            const Found found = Look(stroke, other, x, y);
            if (found.nearest < 0)
                continue;
            const QRgb nearInk = other.strokes[found.nearest].ink;
            side.credit += w * (1 - found.distance / DrawingMatch::CreditFalls);
            side.within += w;
            match.matched += w;
            votes[std::size_t(i)][found.nearest] += w;
            if (found.sameInk) {
                side.sameInk += w;
                match.sameInk += w;
                inks[std::size_t(i)][stroke.ink] += w;
            } else {
                // The whole tolerance was searched without meeting the stroke's own ink, so
                // nearInk differs from it and the pair is a real mismatch.
                side.wrong[{stroke.ink, nearInk}] += w;
                inks[std::size_t(i)][nearInk] += w;
            }
        }
    // The counterpart with the most pixel weight behind it wins. A stroke that matched nowhere has
    // no votes and keeps the defaults, counterpart -1 and counterpartInk 0.
    for (qsizetype i = 0; i < side.strokes.size(); ++i) {
        double most = 0;
        for (auto v = votes[std::size_t(i)].cbegin(); v != votes[std::size_t(i)].cend(); ++v)
            if (v.value() > most) {
                most = v.value();
                side.strokes[i].counterpart = v.key();
            }
        most = 0;
        for (auto v = inks[std::size_t(i)].cbegin(); v != inks[std::size_t(i)].cend(); ++v)
            if (v.value() > most) {
                most = v.value();
                side.strokes[i].counterpartInk = v.key();
            }
    }
    return side;
}

} // namespace

QString DrawingMatch::Shown() const
{
    return QString::number(percent, 'f', 1);
}

QString DrawingMatch::ColourShown() const
{
    return colourPercent ? QString::number(*colourPercent, 'f', 1) : QString();
}

DrawingMatch MatchDrawings(const StrokeDrawing& pupil, const StrokeDrawing& model, QImage* difference)
{
    DrawingMatch match;
    match.pupilBackground = pupil.background;
    match.modelBackground = model.background;
    match.sameBackground = pupil.background == model.background;
    const Side p = Compare(pupil, model), m = Compare(model, pupil);
    match.pupil = p.strokes;
    match.model = m.strokes;
    const double both = (p.credit + m.credit) / 2;
    const double within = (p.within + m.within) / 2;
    // Ink drawn by both is seen in both passes and so averaged; ink drawn alone is seen in one and
    // so added. If each drawing weighs 100 with 80 matched at distance 3, each credit is 80 * (1 -
    // 3 / 60) = 76, alone is 40, and the shape is 100 * 76 / (80 + 40) = 63.3.
    const double alone = (p.weight - p.within) + (m.weight - m.within);
    if (p.weight + m.weight > 0)
        match.percent = within + alone > 0 ? 100.0 * both / (within + alone) : 0;
    if (p.within + m.within > 0)
        match.colourPercent = 100.0 * (p.sameInk + m.sameInk) / (p.within + m.within);
    double most = 0;
    // Read from the model's pass, where the key holds the model's ink first and the pupil's
    // second, the order wrongColour promises.
    for (auto w = m.wrong.cbegin(); w != m.wrong.cend(); ++w)
        if (w.value() > most) {
            most = w.value();
            match.wrongColour = w.key();
        }

    if (difference) {
        const int width = pupil.picture.width(), height = pupil.picture.height();
        *difference = QImage(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(difference->scanLine(y));
            for (int x = 0; x < width; ++x) {
                // Where both drew, the pupil's pixel is the one looked up, so a pupil's text lying
                // over a model's line, with nothing else near, shows as OnlyPupil.
                const StrokeDrawing* own = pupil.Drawn(x, y) ? &pupil : model.Drawn(x, y) ? &model : nullptr;
                if (!own) {
                    row[x] = DrawingMatch::Neither;
                    continue;
                }
                const StrokeDrawing& other = own == &pupil ? model : pupil;
                const Found found = Look(*own->StrokeAt(x, y), other, x, y);
                row[x] = found.nearest < 0  ? (own == &pupil ? DrawingMatch::OnlyPupil : DrawingMatch::OnlyModel)
                       : found.sameInk      ? DrawingMatch::Both
                                            : DrawingMatch::OtherColour;
            }
        }
    }
    return match;
}
