#include "app/MatchFeedback.h"

#include "app/ShownNames.h"

#include <QMap>
#include <algorithm>
#include <cmath>

namespace {

using Kind = StrokeDrawing::Kind;

QString KindName(Kind kind, bool many)
{
    static const char* const one[] = {"line", "circle", "point", "text", "stroke"};
    static const char* const several[] = {"lines", "circles", "points", "texts", "strokes"};
    return QLatin1String((many ? several : one)[kind]);
}

// "line 3", "lines 3 and 4", "lines 3 to 9, 12 and 14", "lines 3 to 9, 12 and
// 4 more": at most shown runs of lines named; with shown 0, "lines 3 and 7 more".
QString LinesText(QList<int> lines, qsizetype shown)
{
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    lines.removeAll(0);
    if (lines.isEmpty())
        return QString();
    QStringList runs;
    for (qsizetype i = 0; i < lines.size();) {
        qsizetype j = i;
        while (j + 1 < lines.size() && lines[j + 1] == lines[j] + 1)
            ++j;
        if (j - i >= 2)
            runs << QStringLiteral("%1 to %2").arg(lines[i]).arg(lines[j]);
        else
            for (qsizetype k = i; k <= j; ++k)
                runs << QString::number(lines[k]);
        i = j + 1;
    }
    QString text;
    if (shown == 0 && lines.size() > 1) {
        text = QStringLiteral("%1 and %2 more").arg(lines.front()).arg(lines.size() - 1);
    } else if (runs.size() > shown && shown > 0) {
        // The first runs named, the lines of the others counted.
        const qsizetype named = std::max<qsizetype>(1, shown - 1);
        qsizetype rest = 0;
        for (qsizetype i = named; i < runs.size(); ++i)
            rest += runs[i].contains(QStringLiteral(" to ")) ? runs[i].section(u' ', 2).toInt() - runs[i].section(u' ', 0, 0).toInt() + 1 : 1;
        text = runs.mid(0, named).join(QStringLiteral(", ")) + QStringLiteral(" and %1 more").arg(rest);
    } else if (runs.size() > 1) {
        text = runs.mid(0, runs.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + runs.last();
    } else {
        text = runs.front();
    }
    return QStringLiteral("%1 %2").arg(QLatin1String(lines.size() > 1 ? "lines" : "line"), text);
}

// The sentence with " (your line 3)" at Here, or nothing there when no
// line is known; as many of the lines named as its words allow.
const QString Here = QStringLiteral("\x01");
QString Placed(const QString& sentence, const char* whose, const QList<int>& lines)
{
    QString placed;
    // At the shortest, the first line and a count of the rest.
    for (qsizetype shown = 3; shown >= 0; --shown) {
        const QString text = LinesText(lines, shown);
        placed = sentence;
        placed.replace(Here, text.isEmpty() ? QString() : QStringLiteral(" (%1 %2)").arg(QLatin1String(whose), text));
        if (placed.split(u' ').size() <= MatchFeedback::MaxWords)
            break;
    }
    return placed;
}

// The kind the strokes share, or Unknown ("strokes") when they differ.
Kind CommonKind(const QList<const StrokeDrawing::Stroke*>& strokes)
{
    Kind kind = strokes.front()->kind;
    for (const StrokeDrawing::Stroke* s : strokes)
        if (s->kind != kind)
            return StrokeDrawing::Unknown;
    return kind;
}

QList<int> LinesOf(const QList<const StrokeDrawing::Stroke*>& strokes)
{
    QList<int> lines;
    for (const StrokeDrawing::Stroke* s : strokes)
        lines << s->line;
    return lines;
}

// Where a move took a stroke: "12 pixels left of the model's" along one
// axis, "12 pixels left and 5 lower" along both; empty within the
// tolerance.
QString Offset(int dx, int dy)
{
    const auto pixels = [](int n) { return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? "pixel" : "pixels")); };
    const bool across = std::abs(dx) > DrawingMatch::Tolerance / 2, down = std::abs(dy) > DrawingMatch::Tolerance / 2;
    if (across && down)
        return QStringLiteral("%1 %2 and %3 %4")
            .arg(pixels(std::abs(dx)), QLatin1String(dx < 0 ? "left" : "right"))
            .arg(std::abs(dy))
            .arg(QLatin1String(dy < 0 ? "higher" : "lower"));
    if (across)
        return pixels(std::abs(dx)) + (dx < 0 ? QStringLiteral(" left of the model's") : QStringLiteral(" right of the model's"));
    if (down)
        return pixels(std::abs(dy)) + (dy < 0 ? QStringLiteral(" above the model's") : QStringLiteral(" below the model's"));
    return QString();
}

// The pixels of stroke i, for the check of a move.
QList<QPoint> PixelsOf(const StrokeDrawing& drawing, qint32 i)
{
    QList<QPoint> pixels;
    const StrokeDrawing::Stroke& s = drawing.strokes[i];
    for (int y = s.top; y <= s.bottom; ++y)
        for (int x = s.left; x <= s.right; ++x)
            if (drawing.owner[std::size_t(y) * drawing.picture.width() + x] == i)
                pixels << QPoint(x, y);
    return pixels;
}

// The share of the pixels that land, moved by (dx, dy), within reach
// (0 or 1 pixels) of stroke i of drawing.
double Landed(const QList<QPoint>& pixels, int dx, int dy, const StrokeDrawing& drawing, qint32 i, int reach)
{
    if (pixels.isEmpty())
        return 0;
    qsizetype hits = 0;
    const int width = drawing.picture.width(), height = drawing.picture.height();
    for (const QPoint& at : pixels) {
        bool hit = false;
        for (int oy = -reach; oy <= reach && !hit; ++oy)
            for (int ox = -reach; ox <= reach && !hit; ++ox) {
                const int x = at.x() + dx + ox, y = at.y() + dy + oy;
                hit = x >= 0 && y >= 0 && x < width && y < height && drawing.owner[std::size_t(y) * width + x] == i;
            }
        hits += hit;
    }
    return double(hits) / double(pixels.size());
}

// Whether the pupil's stroke p is the model's stroke m moved by (dx, dy):
// of the same kind and size, and each of them, moved onto the other,
// lying on it within a pixel; a text, whose glyphs lie close together,
// on the pixel itself.
bool IsMoved(const StrokeDrawing& pupil, qint32 p, const StrokeDrawing& model, qint32 m, int dx, int dy)
{
    const StrokeDrawing::Stroke &a = pupil.strokes[p], &b = model.strokes[m];
    if (a.kind != b.kind || a.kind == StrokeDrawing::Unknown)
        return false;
    const auto near = [](double x, double y) { return std::abs(x - y) <= std::max(3.0, 0.3 * std::max(x, y)); };
    if (!near(a.right - a.left, b.right - b.left) || !near(a.bottom - a.top, b.bottom - b.top) || !near(a.pixels, b.pixels))
        return false;
    constexpr double Lies = 0.7;
    const int reach = a.kind == StrokeDrawing::Text ? 0 : 1;
    return Landed(PixelsOf(pupil, p), -dx, -dy, model, m, reach) >= Lies &&
           Landed(PixelsOf(model, m), dx, dy, pupil, p, reach) >= Lies;
}

} // namespace

QStringList MatchFeedback::Lines(const StrokeDrawing& pupil, const StrokeDrawing& model, const DrawingMatch& match)
{
    QStringList lines;
    if (!match.sameBackground)
        lines << QStringLiteral("Your background is %1; the model's is %2.")
                     .arg(ShownNames::Colour(match.pupilBackground), ShownNames::Colour(match.modelBackground));

    // Strokes that may have moved: those the other drew less than most
    // of. Those left unpaired are missing or extra when the other drew
    // less than DrawnShare of them.
    constexpr double MayHaveMoved = 0.8;
    QList<qint32> missing, extra;
    for (qint32 i = 0; i < match.model.size(); ++i)
        if (match.model[i].Matched() < MayHaveMoved)
            missing << i;
    for (qint32 i = 0; i < match.pupil.size(); ++i)
        if (match.pupil[i].Matched() < MayHaveMoved)
            extra << i;

    // Moves: a missing stroke of the model's and an extra one of the
    // pupil's that is the same stroke in another place, the nearest first.
    struct Move {
        int dx, dy;
        QList<const StrokeDrawing::Stroke*> strokes;
    };
    QList<Move> moves;
    // Further than this, a stroke like the model's is another stroke.
    constexpr double MostMoved = 80;
    constexpr int MostTried = 400;
    int tried = 0;
    QList<qint32> stillMissing;
    for (qint32 m : missing) {
        const StrokeDrawing::Stroke& b = model.strokes[m];
        std::optional<qsizetype> best;
        double bestDistance = 0;
        for (qsizetype k = 0; k < extra.size() && tried < MostTried; ++k) {
            const StrokeDrawing::Stroke& a = pupil.strokes[extra[k]];
            const int dx = int(std::lround(a.cx - b.cx)), dy = int(std::lround(a.cy - b.cy));
            const double distance = std::hypot(dx, dy);
            if (a.kind != b.kind || distance > MostMoved || (best && distance >= bestDistance))
                continue;
            ++tried;
            if (IsMoved(pupil, extra[k], model, m, dx, dy)) {
                best = k;
                bestDistance = distance;
            }
        }
        if (!best) {
            if (match.model[m].Matched() < DrawnShare)
                stillMissing << m;
            continue;
        }
        const StrokeDrawing::Stroke& a = pupil.strokes[extra[*best]];
        const int dx = int(std::lround(a.cx - b.cx)), dy = int(std::lround(a.cy - b.cy));
        extra.remove(*best);
        auto same = std::find_if(moves.begin(), moves.end(),
                                 [&](const Move& move) { return std::abs(move.dx - dx) <= 1 && std::abs(move.dy - dy) <= 1; });
        if (same == moves.end())
            moves.append({dx, dy, {&a}});
        else
            same->strokes << &a;
    }

    // Missing, by kind, in the model's order.
    QMap<int, QList<const StrokeDrawing::Stroke*>> missingByKind;
    for (qint32 m : stillMissing)
        missingByKind[model.strokes[m].kind] << &model.strokes[m];
    for (auto k = missingByKind.cbegin(); k != missingByKind.cend(); ++k) {
        const qsizetype n = k.value().size();
        const QString sentence = n == 1 ? QStringLiteral("The model's %1 is missing%2.").arg(KindName(Kind(k.key()), false), Here)
                                        : QStringLiteral("The model's %1 %2 are missing%3.").arg(n).arg(KindName(Kind(k.key()), true), Here);
        lines << Placed(sentence, "model", LinesOf(k.value()));
    }

    for (const Move& move : moves) {
        const QString offset = Offset(move.dx, move.dy);
        if (offset.isEmpty())
            continue;
        const qsizetype n = move.strokes.size();
        const Kind kind = CommonKind(move.strokes);
        // Nearly every stroke moved alike: the drawing moved.
        const QString whose = n > 2 && double(n) >= 0.9 * double(pupil.strokes.size()) ? QStringLiteral("Your drawing is")
                            : n == 1 ? QStringLiteral("Your %1 is").arg(KindName(kind, false))
                                     : QStringLiteral("Your %1 are").arg(KindName(kind, true));
        lines << Placed(QStringLiteral("%1 %2%3.").arg(whose, offset, Here), "your", LinesOf(move.strokes));
    }

    // Colours: the model's strokes drawn in another ink, by kind and inks.
    struct Recolour {
        Kind kind;
        QRgb modelInk, pupilInk;
        QList<const StrokeDrawing::Stroke*> strokes;
    };
    QList<Recolour> recolours;
    for (qint32 m = 0; m < match.model.size(); ++m) {
        const DrawingMatch::StrokeMatch& sm = match.model[m];
        if (sm.Matched() < DrawnShare || sm.SameInk() >= DrawnShare || sm.counterpart < 0)
            continue;
        const Kind kind = model.strokes[m].kind;
        const QRgb modelInk = model.strokes[m].ink, pupilInk = sm.counterpartInk;
        const StrokeDrawing::Stroke* theirs = &pupil.strokes[sm.counterpart];
        auto same = std::find_if(recolours.begin(), recolours.end(), [&](const Recolour& r) {
            return r.kind == kind && r.modelInk == modelInk && r.pupilInk == pupilInk;
        });
        if (same == recolours.end())
            recolours.append({kind, modelInk, pupilInk, {theirs}});
        else if (!same->strokes.contains(theirs))
            same->strokes << theirs;
    }
    for (const Recolour& r : recolours) {
        const bool many = r.strokes.size() > 1;
        lines << Placed(QStringLiteral("Your %1 %2 %3; the model's %2 %4%5.")
                            .arg(KindName(r.kind, many), QLatin1String(many ? "are" : "is"), ShownNames::Colour(r.pupilInk),
                                 ShownNames::Colour(r.modelInk), Here),
                        "your", LinesOf(r.strokes));
    }

    // Strokes the model does not have, by kind, in the pupil's order.
    QMap<int, QList<const StrokeDrawing::Stroke*>> extraByKind;
    for (qint32 p : extra)
        if (match.pupil[p].Matched() < DrawnShare)
            extraByKind[pupil.strokes[p].kind] << &pupil.strokes[p];
    for (auto k = extraByKind.cbegin(); k != extraByKind.cend(); ++k) {
        const qsizetype n = k.value().size();
        const Kind kind = Kind(k.key());
        const QString sentence = n == 1 ? QStringLiteral("You drew a %1 the model does not have%2.").arg(KindName(kind, false), Here)
                                        : QStringLiteral("You drew %1 %2 the model does not have%3.").arg(n).arg(KindName(kind, true), Here);
        lines << Placed(sentence, "your", LinesOf(k.value()));
    }
    return lines;
}
