#include "statements/ModPas.h"

#include "engine/Diagnostics.h"
#include "engine/NumberReading.h"
#include "engine/Scanning.h"
#include "host/Host.h"

#include <array>

namespace {

struct PointText {
    double first = 0;
    double second = 0;
};

// The two values of Plot and DrawLine. The line must hold "(", ")", ";" and
// "," somewhere (codes 5, 6, 2, 7, tested in that order); the bracket text
// must be cut (code 6 when no ")" follows the first "(") and hold a comma of
// its own (code 7); both sides must end in a digit (code 9). The second side
// may hold further commas: its reading stops at the first of them.
std::optional<PointText> ReadPointText(QStringView line, int lineNumber, Host& host)
{
    static constexpr std::array<std::pair<char16_t, int>, 4> Required = {{
        {u'(', ErrorCode::NoOpenBracket},
        {u')', ErrorCode::NoCloseBracket},
        {u';', ErrorCode::NoSemicolon},
        {u',', ErrorCode::NoComma},
    }};
    for (const auto& [mark, code] : Required) {
        if (!HasChar(line, mark)) {
            ReportError(host, code, lineNumber);
            return std::nullopt;
        }
    }
    const std::optional<BracketText> bracket = GetBracketText(line);
    if (!bracket) {
        ReportError(host, ErrorCode::NoCloseBracket, lineNumber);
        return std::nullopt;
    }
    const QStringView inner = TrimBlanks(bracket->View());
    const int comma = TokenPos(inner, u',');
    if (comma == 0) {
        ReportError(host, ErrorCode::NoComma, lineNumber);
        return std::nullopt;
    }
    const QStringView first = TrimBlanks(inner.left(comma - 1));
    const QStringView second = TrimBlanks(inner.mid(comma));
    if (!CheckNumber(first) || !CheckNumber(second)) {
        ReportError(host, ErrorCode::InvalidValue, lineNumber);
        return std::nullopt;
    }
    return PointText{ReadNumber(first), ReadNumber(second)};
}

} // namespace

void ModPas::DoPlot(QStringView line, int lineNumber, Canvas& canvas, Host& host)
{
    const auto point = ReadPointText(line, lineNumber, host);
    if (!point)
        return;
    const auto x = ToSingle(point->first);
    const auto y = RoundTo16(point->second);
    if (!x || !y) {
        ReportError(host, ErrorCode::InvalidValue, lineNumber);
        return;
    }
    canvas.SetPoint(*x, float(*y), drawColour);
}

void ModPas::DoDrawLine(QStringView line, int lineNumber, Canvas& canvas, Host& host)
{
    const auto point = ReadPointText(line, lineNumber, host);
    if (!point)
        return;
    const auto x = RoundTo32(point->first);
    const auto y = RoundTo16(point->second);
    if (!x || !y) {
        ReportError(host, ErrorCode::InvalidValue, lineNumber);
        return;
    }
    LineTo(canvas.Context(), *x, *y);
}

// The fields are the bracket text cut after every comma, a last comma
// appended first. Each must end in a digit (code 9, at the first that does
// not); then there must be exactly three (code 12). Each is read whole:
// one that is no number as a whole, or leaves the single-precision range,
// is an invalid value (code 9); a negative radius is invalid ellipse data.
void ModPas::DoEllipse(QStringView line, int lineNumber, Canvas& canvas, Host& host)
{
    const std::optional<BracketText> bracket = GetBracketText(line);
    if (!bracket) {
        ReportError(host, ErrorCode::NoCloseBracket, lineNumber);
        return;
    }
    const QStringView text = bracket->View();
    if (text.isEmpty()) {
        ReportError(host, ErrorCode::NoValue, lineNumber);
        return;
    }
    // The appended comma ends the last field: the text's end does the same.
    std::array<QStringView, 3> fields;
    qsizetype count = 0;
    for (qsizetype start = 0; start <= text.size();) {
        qsizetype comma = IndexOfChar(text, u',', start);
        if (comma < 0)
            comma = text.size();
        const QStringView field = text.sliced(start, comma - start);
        if (!CheckNumber(field)) {
            ReportError(host, ErrorCode::InvalidValue, lineNumber);
            return;
        }
        if (count < qsizetype(fields.size()))
            fields[size_t(count)] = field;
        ++count;
        start = comma + 1;
    }
    if (count != qsizetype(fields.size())) {
        ReportError(host, ErrorCode::InvalidEllipse, lineNumber);
        return;
    }
    std::array<float, 3> values{};
    for (int i = 0; i < 3; ++i) {
        const auto whole = ReadWholeNumber(fields[size_t(i)]);
        const auto single = whole ? ToSingle(*whole) : std::nullopt;
        if (!single) {
            ReportError(host, ErrorCode::InvalidValue, lineNumber);
            return;
        }
        values[i] = *single;
    }
    if (values[2] < 0) {
        ReportError(host, ErrorCode::InvalidEllipse, lineNumber);
        return;
    }
    canvas.Circle(values[0], values[1], values[2], drawColour);
}
