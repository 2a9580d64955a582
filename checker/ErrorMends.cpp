/*
 * Turns a reported error in a pupil's line into advice: a sentence saying how to mend it and,
 * where a concrete change can be settled on, an edit that makes it. AdviseOnError picks a helper
 * by error code, and the helpers look for the keyword and the brackets in e.trimmed and build the
 * mended statement from what the pupil wrote. Edits hold a start, a length to replace and the new
 * text, with positions counted in e.trimmed. Where the line does not have the expected shape, the
 * advice falls back to the keyword's general form or a fixed example, without an edit. Nothing is
 * kept between calls.
 */
#include "checker/ErrorMends.h"

#include "checker/Blanks.h"
#include "engine/Diagnostics.h"
#include "checker/NoteTexts.h"
#include "engine/Scanning.h"
#include "statements/ModPas.h"

namespace {

// The keyword's number is the index into the table, so the table's order must follow the numbering
// of the keywords.
QString FormOf(int keyword) { return QLatin1String(NoteTexts::Form[size_t(keyword)]); }

// A statement short enough to read at a glance in a tooltip, or nothing.
bool Readable(const QString& statement) { return statement.size() <= 40 && statement.count(u' ') <= 4; }

// The statement the keyword at `at` begins: up to its ";", or to the end
// of the line when there is none. [from, to).
struct Span {
    qsizetype from;
    qsizetype to;
};
// The end lies one past the ";", so replacing the span replaces the ";" too: in "Plot(1,2); Beep;"
// the statement at 0 is [0, 10).
Span StatementAt(QStringView line, qsizetype at)
{
    const qsizetype semicolon = line.indexOf(u';', at);
    return {at, semicolon < 0 ? line.size() : semicolon + 1};
}

// What follows the keyword in its statement, without the ";", the
// brackets, an "=" and the blanks around them: the value the pupil gave.
QString ValueAfter(QStringView line, qsizetype keywordEnd, qsizetype statementEnd)
{
    QStringView value = line.mid(keywordEnd, statementEnd - keywordEnd);
    if (value.endsWith(u';'))
        value.chop(1);
    auto trim = [&value] {
        const auto [from, to] = InnerSpan(value);
        value = value.sliced(from, to - from);
    };
    // Trimmed before the "=" or "(" is looked for, since blanks may stand between it and the
    // keyword, and again at the end for the blanks that stood inside the brackets.
    trim();
    if (value.startsWith(u'=') || value.startsWith(u'('))
        value = value.sliced(1);
    // Tested apart from the opening sign, so a value with only one of its brackets still comes out
    // whole: "DrawLine 10,20);" gives "10,20".
    if (value.endsWith(u')'))
        value.chop(1);
    trim();
    return value.toString();
}

// The statement rewritten in its right form around the pupil's value: the
// mend names it, and the fix puts it in the statement's place.
ErrorAdvice Rewritten(const ReportedError& e, const QString& lead, bool equals)
{
    const QStringView keyword = e.finder.Text(e.keyword);
    const qsizetype at = e.keywords.first[size_t(e.keyword)];
    const Span span = StatementAt(e.trimmed, at);
    QString value = ValueAfter(e.trimmed, at + keyword.size(), span.to);
    const bool colour = Keyword::Of(e.keyword).argument == Keyword::Argument::Colour;
    // A quoted colour loses its quotes: TextColour "clRed"; becomes TextColour=clRed; in the mend.
    if (colour)
        value.remove(u'"');
    // Only one leading sign was taken off, so a bracket or "=" still here means the value is not
    // plain: "Plot=(1,2);" leaves "(1,2". Wrapping that again would give another wrong statement,
    // so the general form is shown and no edit offered.
    if (value.isEmpty() || value.contains(u'(') || value.contains(u')') || value.contains(u'='))
        return {lead + FormOf(e.keyword), std::nullopt};
    const QString statement = equals ? QStringLiteral("%1=%2;").arg(keyword, value)
                                     : QStringLiteral("%1(%2);").arg(keyword, value);
    // The edit replaces the whole statement, so it is offered only together with a mend that shows
    // that statement in full.
    if (!Readable(statement))
        return {lead + FormOf(e.keyword), std::nullopt};
    return {lead + statement, LineEdit{span.from, span.to - span.from, statement}};
}

ErrorAdvice NoProgramStart(const ReportedError& e)
{
    if (e.trimmed.isEmpty())
        return {QStringLiteral("Line 1 is empty: write #BEGIN on it, the very first line."),
                LineEdit{0, 0, QStringLiteral("#BEGIN")}};
    // The edit covers the six characters of the miswritten word, so whatever follows it on the
    // line stays.
    if (e.trimmed.startsWith(QLatin1String("#begin"), Qt::CaseInsensitive))
        return {QStringLiteral("Write #BEGIN in capitals, as the first thing on line 1."),
                LineEdit{0, 6, QStringLiteral("#BEGIN")}};
    return {QStringLiteral("Write #BEGIN at the start of line 1, before everything else."),
            LineEdit{0, 0, QStringLiteral("#BEGIN ")}};
}

// The statement runs from the keyword to e.at, where the ";" belongs: "Beep" with e.at 4 gives
// "Beep;". A long statement is left out of the text but keeps its edit, which inserts a single
// character.
ErrorAdvice NoSemicolon(const ReportedError& e)
{
    const qsizetype from = e.keywords.first[size_t(e.keyword)];
    const QString statement = e.trimmed.mid(from, e.at - from).toString() + u';';
    const LineEdit fix{e.at, 0, QStringLiteral(";")};
    if (!Readable(statement))
        return {QStringLiteral("End the statement with \";\", as in Beep;"), fix};
    return {QStringLiteral("End the statement with \";\": ") + statement, fix};
}

ErrorAdvice ModeWithoutValue(const ReportedError& e)
{
    const qsizetype open = e.trimmed.indexOf(u'(');
    const qsizetype close = open < 0 ? -1 : e.trimmed.indexOf(u')', open + 1);
    const QString mend = QStringLiteral("Write a size number between the brackets: Mode(12);");
    if (close < 0)
        return {mend, std::nullopt};
    // Replaces whatever stands between the brackets: "Mode( );" has them at 4 and 6, so one
    // character from 5 gives way to 12. For "Mode();" the length is 0 and the edit only inserts.
    return {mend, LineEdit{open + 1, close - open - 1, QStringLiteral("12")}};
}

// A "(" with no ")" after it, or no brackets at all.
ErrorAdvice NoCloseBracket(const ReportedError& e)
{
    const qsizetype at = e.keywords.first[size_t(e.keyword)];
    const qsizetype open = e.trimmed.indexOf(u'(');
    if (open < 0)
        return Rewritten(e, QStringLiteral("%1 takes brackets: ").arg(e.finder.Text(e.keyword)), false);
    // Searched from the bracket, not the keyword. The span holds at least the "(", so reading its
    // last character is within the line.
    const Span span = StatementAt(e.trimmed, open);
    const qsizetype end = e.trimmed.at(span.to - 1) == u';' ? span.to - 1 : span.to;
    // The first "(" of the line may stand before the keyword and belong to something else; then no
    // place for the ")" can be told. Otherwise it goes in at end, before the ";": in
    // "Plot(100,200;" that is position 12.
    if (open < at || end <= open)
        return {QStringLiteral("Close the bracket with \")\": ") + FormOf(e.keyword), std::nullopt};
    const QString statement = e.trimmed.mid(at, end - at).toString() + QStringLiteral(");");
    const LineEdit fix{end, 0, QStringLiteral(")")};
    if (!Readable(statement))
        return {QStringLiteral("Close the bracket with \")\" before \";\"."), fix};
    return {QStringLiteral("Close the bracket before \";\": ") + statement, fix};
}

// Two numbers with blanks between them and no comma.
ErrorAdvice NoComma(const ReportedError& e)
{
    const QStringView keyword = e.finder.Text(e.keyword);
    const QString lead = QStringLiteral("Put a comma between the two numbers: ");
    const qsizetype open = e.trimmed.indexOf(u'(');
    const qsizetype close = open < 0 ? -1 : e.trimmed.indexOf(u')', open + 1);
    if (close < 0)
        return {lead + FormOf(e.keyword), std::nullopt};
    // Empty parts are skipped, so several spaces count as one gap: "Plot(100   200);" gives two
    // numbers. More or fewer parts, or one that is no number, leave it open where the comma
    // belongs, so only the form is shown.
    const QStringList numbers = e.trimmed.mid(open + 1, close - open - 1).toString().split(u' ', Qt::SkipEmptyParts);
    if (numbers.size() != 2 || !CheckNumber(numbers[0]) || !CheckNumber(numbers[1]))
        return {lead + FormOf(e.keyword), std::nullopt};
    const QString inner = numbers.join(u',');
    return {lead + QStringLiteral("%1(%2);").arg(keyword, inner), LineEdit{open + 1, close - open - 1, inner}};
}

// The number the pupil meant cannot be told from the line, so there is an example but no edit.
ErrorAdvice NoValue(const ReportedError& e)
{
    if (e.keyword == Keyword::DrawEllipse)
        return {QStringLiteral("Write the centre's two numbers and the radius: ") + FormOf(e.keyword), std::nullopt};
    return {QStringLiteral("Write a number of twips between \"=\" and \";\": %1=1500;").arg(e.finder.Text(e.keyword)),
            std::nullopt};
}

// The wording follows what each keyword takes, and no edit comes with it, since a replacement
// value would be a guess. Keywords without a case of their own are told to write a smaller number.
ErrorAdvice InvalidValue(const ReportedError& e)
{
    const QStringView keyword = e.finder.Text(e.keyword);
    switch (e.keyword) {
    case Keyword::Mode:
        return {QStringLiteral("Write a whole number right before \")\": Mode(12);"), std::nullopt};
    case Keyword::Delay:
        return {QStringLiteral("Write a whole number of tenths from 0 to %1 right before \";\": Delay=10;")
                    .arg(ModPas::MaxDelay),
                std::nullopt};
    case Keyword::Plot:
    case Keyword::DrawLine:
        return {QStringLiteral("Write two numbers, each ending in a digit: ") + FormOf(e.keyword), std::nullopt};
    case Keyword::DrawEllipse:
        return {QStringLiteral("Write three numbers, each ending in a digit: ") + FormOf(e.keyword), std::nullopt};
    case Keyword::TextColour:
    case Keyword::BkColour:
        return {QStringLiteral("Write a colour name after \"=\": ") + FormOf(e.keyword), std::nullopt};
    default:
        return {QStringLiteral("Write a smaller number, as in %1=1500;").arg(keyword), std::nullopt};
    }
}

ErrorAdvice InvalidEllipse(const ReportedError& e)
{
    const qsizetype open = e.trimmed.indexOf(u'(');
    const qsizetype close = open < 0 ? -1 : e.trimmed.indexOf(u')', open + 1);
    // Also false when there is no "(", as both positions are then -1.
    if (close > open) {
        const QStringView inner = e.trimmed.mid(open + 1, close - open - 1);
        const qsizetype lastComma = inner.lastIndexOf(u',');
        const QStringView radius = inner.mid(lastComma + 1);
        qsizetype minus = 0;
        while (minus < radius.size() && IsBlank(radius[minus]))
            ++minus;
        // Exactly two commas make the text after the last one the radius; this also rules out a
        // lastComma of -1.
        if (inner.count(u',') == 2 && minus < radius.size() && radius[minus] == u'-') {
            QString mended = inner.toString();
            mended.remove(lastComma + 1 + minus, 1);
            // The same minus is removed twice, counted from the bracket's inside for the text and
            // from the start of the line for the edit. In "DrawEllipse(100,200,-50);" the "(" is
            // at 11 and the last comma at 7 inside, so the edit removes one character at 11 + 1 +
            // 7 + 1 = 20.
            return {QStringLiteral("A radius cannot be below 0: DrawEllipse(%1);").arg(mended),
                    LineEdit{open + 1 + lastComma + 1 + minus, 1, QString()}};
        }
    }
    return {QStringLiteral("Write three numbers, across, down and the radius: DrawEllipse(100,200,50);"), std::nullopt};
}

// The message's own text with a full stop after its digit.
ErrorAdvice BadBoxStyle(const ReportedError& e)
{
    const auto text = GetBracketText(e.trimmed);
    if (text) {
        const QString statement = QStringLiteral("%1(%2.);").arg(e.finder.Text(e.keyword), text->View());
        // A text too long to show falls through to the fixed example below.
        if (Readable(statement))
            return {QStringLiteral("End the text with a full stop, or with ,1 to ,4 for an icon: ") + statement,
                    std::nullopt};
    }
    return {QStringLiteral("End the text with a full stop, or with ,1 to ,4 for an icon: ShowMessage(Hello,3);"),
            std::nullopt};
}

} // namespace

// Error codes without a case here get an empty advice, with neither mend nor edit. The last
// argument of Rewritten chooses the shape: true for keyword=value, false for keyword(value).
ErrorAdvice AdviseOnError(const ReportedError& e)
{
    switch (e.code) {
    case ErrorCode::NoProgramStart:
        return NoProgramStart(e);
    case ErrorCode::NoSemicolon:
        return NoSemicolon(e);
    case ErrorCode::ModeWithoutValue:
        return ModeWithoutValue(e);
    case ErrorCode::ColourWithoutEquals:
        return Rewritten(e, QStringLiteral("%1 takes \"=\" before its colour: ").arg(e.finder.Text(e.keyword)), true);
    case ErrorCode::NoOpenBracket:
        return Rewritten(e, QStringLiteral("%1 takes brackets: ").arg(e.finder.Text(e.keyword)), false);
    case ErrorCode::NoCloseBracket:
        return NoCloseBracket(e);
    case ErrorCode::NoComma:
        return NoComma(e);
    case ErrorCode::NoValue:
        return NoValue(e);
    case ErrorCode::InvalidValue:
        return InvalidValue(e);
    case ErrorCode::NoEquals:
        return Rewritten(e, QStringLiteral("%1 takes \"=\" before its value: ").arg(e.finder.Text(e.keyword)), true);
    case ErrorCode::InvalidEllipse:
        return InvalidEllipse(e);
    case ErrorCode::InvalidBoxStyle:
        return BadBoxStyle(e);
    default:
        return {};
    }
}
