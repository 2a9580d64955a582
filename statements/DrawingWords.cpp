/*
 * Tells a drawing record as one line of English. Of walks the operations in drawing order, Words
 * phrases one of them, and the helpers round coordinates, flatten texts and name colours. Nothing
 * is kept between calls.
 */
#include "statements/DrawingWords.h"

#include "statements/AttributeTables.h"
#include "statements/DrawingRecord.h"
#include "statements/DrawingReplay.h"
#include "statements/SystemColours.h"

#include <QFontMetricsF>
#include <cmath>

namespace {
QString Number(double value)
{
    // Halves go to the even neighbour in the default rounding mode, so 2.5 gives 2 and 3.5 gives
    // 4; the integer also keeps -0.4 from reading as -0.
    return QString::number(qint64(std::nearbyint(value)));
}

QString Point(double x, double y)
{
    return Number(x) + QStringLiteral(", ") + Number(y);
}

// What a text says, on one line and cut short.
QString Spoken(QStringView text)
{
    QString spoken = text.left(DrawingWords::TextLength).toString();
    for (QChar& c : spoken)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    if (text.size() > DrawingWords::TextLength)
        spoken += u'\u2026';
    return spoken;
}

// Where the text stands as the program put it: its top-left corner, the
// baseline less the font's ascent on the canvas's surface.
double TextTop(const Drawn::Text& text)
{
    const QImage surface = DrawingReplay::Blank(QSize(1, 1), 0);
    // Takes off the ascent that ImageCanvas::Print added: with an ascent of 12, a text printed at
    // 10 has its baseline at 22 and is told at 10.
    return text.baseline.y() - QFontMetricsF(*text.font, &surface).ascent();
}

// One operation; the unit follows the numbers of the first one told.
QString Words(const Drawn::Operation& operation, const QString& unit)
{
    if (const auto* dot = std::get_if<Drawn::Dot>(&operation))
        return QStringLiteral("a %1 dot at %2%3").arg(DrawingWords::ColourName(dot->rgb), Point(dot->x, dot->y), unit);
    if (const auto* line = std::get_if<Drawn::Line>(&operation))
        return QStringLiteral("a %1 line from %2 to %3%4")
            .arg(DrawingWords::ColourName(line->rgb), Point(line->x0, line->y0), Point(line->x1, line->y1), unit);
    if (const auto* circle = std::get_if<Drawn::Circle>(&operation))
        return QStringLiteral("a %1 circle at %2, radius %3%4")
            .arg(DrawingWords::ColourName(circle->rgb), Point(circle->cx, circle->cy), Number(circle->r), unit);
    const auto& text = std::get<Drawn::Text>(operation);
    // One arg call fills all three places, so a %2 inside the drawn text is not taken for a place
    // marker.
    return QStringLiteral("the text %1 at %2%3")
        .arg(Spoken(text.text), Point(text.baseline.x(), TextTop(text)), unit);
}
}

QString DrawingWords::ColourName(QRgb rgb)
{
    for (const QString& name : AttributeTables::ColourNames()) {
        const auto colour = AttributeTables::ColourByName(name);
        // Alpha is masked off on both sides; the first name in the list wins when several share a
        // value.
        if (colour && (SystemColours::ResolveRgb(*colour) & 0xFFFFFF) == (rgb & 0xFFFFFF))
            return name.mid(2).toLower();
    }
    return u'#' + QString::number(rgb & 0xFFFFFF, 16).rightJustified(6, u'0').toUpper();
}

QString DrawingWords::Of(const DrawingRecord& record, qsizetype maxLength)
{
    if (!record.Whole())
        return QStringLiteral("too much to tell: %1").arg(record.LimitReason());
    if (record.Empty())
        return QStringLiteral("nothing drawn");
    QString words;
    std::size_t told = 0;
    for (; told < record.Size(); ++told) {
        const QString next = Words(record.At(told), told == 0 ? QStringLiteral(" pixels") : QString());
        const std::size_t left = record.Size() - told - 1;
        // Room for this one and, unless it is the last, for the count after it.
        const qsizetype after = left > 0 ? 32 : 0;
        // The first operation is told however long it is. After 400 characters, a next of 67 with
        // more to follow makes 400 + 2 + 67 + 32 = 501, which is over the default 500.
        if (told > 0 && words.size() + 2 + next.size() + after > maxLength)
            break;
        if (told > 0)
            words += QStringLiteral("; ");
        words += next;
    }
    // The count's words take 11 characters and its number at most 20, so the 32 held back are
    // enough.
    if (told < record.Size())
        words += QStringLiteral("; and %1 more").arg(qulonglong(record.Size() - told));
    return words;
}
