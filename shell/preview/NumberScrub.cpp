#include "shell/preview/NumberScrub.h"

#include "engine/KeywordFinder.h"
#include "engine/Keywords.h"
#include "files/ExampleCatalogue.h"
#include "statements/ModPas.h"

#include <algorithm>
#include <array>

namespace {
constexpr qint64 Min16 = -32768, Max16 = 32767;
constexpr qint64 Min32 = -2147483647LL - 1, Max32 = 2147483647LL;
// The whole numbers a single-precision value holds exactly.
constexpr qint64 SingleWhole = 16777216;

struct Range {
    qint64 low, high;
};

// A statement whose arguments one can drag (its units for a canvas pixel
// are its keyword's row's): how it takes them (in its brackets, split at
// commas, or after its "="), and the range each argument is read in, in
// order.
struct ScrubRow {
    int keyword;
    bool bracketed;
    std::array<std::optional<Range>, 3> arguments;
};

// Plot and DrawLine read two values, the second up to any further comma;
// DrawEllipse exactly three, its radius never negative; CurrentX and
// CurrentY a 16-bit number; Delay whole tenths of a second.
constexpr std::array<ScrubRow, 6> Rows{{
    {Keyword::Plot, true, {Range{-SingleWhole, SingleWhole}, Range{Min16, Max16}, std::nullopt}},
    {Keyword::DrawLine, true, {Range{Min32, Max32}, Range{Min16, Max16}, std::nullopt}},
    {Keyword::DrawEllipse, true, {Range{-SingleWhole, SingleWhole}, Range{-SingleWhole, SingleWhole}, Range{0, SingleWhole}}},
    {Keyword::CurrentX, false, {Range{Min16, Max16}, std::nullopt, std::nullopt}},
    {Keyword::CurrentY, false, {Range{Min16, Max16}, std::nullopt, std::nullopt}},
    {Keyword::Delay, false, {Range{0, ModPas::MaxDelay}, std::nullopt, std::nullopt}},
}};

constexpr bool EachRowHasItsUnits()
{
    for (const ScrubRow& row : Rows)
        if (Keyword::Rows[size_t(row.keyword)].unitsPerPixel <= 0)
            return false;
    return true;
}
static_assert(EachRowHasItsUnits(), "a dragged statement's keyword row gives its units");

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool IsWordy(QChar c) { return c.isLetterOrNumber() || c == u'.' || c == u'&' || c == u'_'; }

// GetBracketText's cut, as positions: after the first "(" to the first ")"
// after it; without "(", from the start to the first ")".
std::optional<std::pair<qsizetype, qsizetype>> Bracket(QStringView line)
{
    const qsizetype open = line.indexOf(u'(');
    const qsizetype close = line.indexOf(u')', open < 0 ? 0 : open + 1);
    if (close < 0)
        return std::nullopt;
    return std::pair{open + 1, close};
}

// A line that reads as a remark: from its start, or after a "//".
qsizetype RemarkFrom(QStringView line)
{
    const QStringView body = line.trimmed();
    for (const QStringView opener : {QStringView(u"//"), QStringView(u"'"), QStringView(u"REM "), QStringView(u"Rem "),
                                     QStringView(u"rem ")})
        if (body.startsWith(opener))
            return 0;
    const qsizetype slashes = line.indexOf(u"//");
    return slashes < 0 ? line.size() : slashes;
}

QStringView TrimBlanks(QStringView text)
{
    while (!text.isEmpty() && text.front() == u' ')
        text = text.sliced(1);
    while (!text.isEmpty() && text.back() == u' ')
        text.chop(1);
    return text;
}
}

std::optional<ScrubNumber> NumberScrub::NumberAt(QStringView line, qsizetype place, const KeywordFinder& finder)
{
    const QStringView body = line.trimmed();
    if (body.startsWith(ExampleCatalogue::TitleMark) || body.startsWith(ExampleCatalogue::AboutMark))
        return std::nullopt;
    // The token of digits that holds the place, or ends just before it.
    qsizetype start = std::clamp<qsizetype>(place, 0, line.size());
    if (start == line.size() || !IsDigit(line[start]))
        --start;
    if (start < 0 || !IsDigit(line[start]))
        return std::nullopt;
    while (start > 0 && IsDigit(line[start - 1]))
        --start;
    qsizetype end = start;
    while (end < line.size() && IsDigit(line[end]))
        ++end;
    if (start > 0 && line[start - 1] == u'-')
        --start;
    if ((start > 0 && IsWordy(line[start - 1])) || (end < line.size() && IsWordy(line[end])) || end - start > 12)
        return std::nullopt;
    if (start >= RemarkFrom(line))
        return std::nullopt;

    const LineKeywords found = finder.Find(line);
    const auto bracket = Bracket(line);
    const bool inBracket = bracket && start >= bracket->first && end <= bracket->second;
    // A TextOut's or ShowMessage's text is theirs, whatever else reads it.
    if (inBracket && (found.Has(Keyword::TextOut) || found.Has(Keyword::ShowMessage)))
        return std::nullopt;

    std::optional<ScrubNumber> claimed;
    for (const ScrubRow& row : Rows) {
        if (!found.Has(row.keyword))
            continue;
        std::optional<Range> range;
        if (row.bracketed) {
            if (!inBracket)
                continue;
            const QStringView inside = line.sliced(bracket->first, bracket->second - bracket->first);
            const qsizetype at = start - bracket->first;
            const qsizetype before = inside.left(at).count(u',');
            const qsizetype fieldStart = before == 0 ? 0 : inside.left(at).lastIndexOf(u',') + 1;
            qsizetype fieldEnd = inside.indexOf(u',', at);
            if (fieldEnd < 0)
                fieldEnd = inside.size();
            if (before >= qsizetype(row.arguments.size()) || !row.arguments[size_t(before)]
                || TrimBlanks(inside.sliced(fieldStart, fieldEnd - fieldStart)) != line.sliced(start, end - start))
                continue;
            range = row.arguments[size_t(before)];
        } else {
            // The value after the first "=", up to the ";".
            const qsizetype equals = line.indexOf(u'=');
            if (equals < 0 || start <= equals)
                continue;
            qsizetype stop = line.indexOf(u';', equals + 1);
            if (stop < 0)
                stop = line.size();
            if (end > stop || TrimBlanks(line.sliced(equals + 1, stop - equals - 1)) != line.sliced(start, end - start))
                continue;
            if (inBracket && found.Has(Keyword::TextOut))
                continue;
            range = row.arguments[0];
        }
        const qint64 value = line.sliced(start, end - start).toLongLong();
        ScrubNumber number{start, end - start, value, row.keyword, Keyword::Rows[size_t(row.keyword)].unitsPerPixel,
                           std::min(range->low, value), std::max(range->high, value)};
        // Two statements that read the same number in other units: neither.
        if (claimed && claimed->unitsPerPixel != number.unitsPerPixel)
            return std::nullopt;
        if (!claimed)
            claimed = number;
    }
    return claimed;
}

qint64 NumberScrub::Moved(const ScrubNumber& number, qint64 pixels, bool tenfold)
{
    const qint64 step = qint64(number.unitsPerPixel) * (tenfold ? Tenfold : 1);
    const qint64 by = std::clamp<qint64>(pixels, -(qint64(1) << 40), qint64(1) << 40) * step;
    return std::clamp(number.value + by, number.low, number.high);
}
