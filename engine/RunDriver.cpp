/*
 * Runs a program text line by line: each line is searched once for keywords, and the statements
 * found are carried out through a table of step functions indexed by keyword number. A step checks
 * the marks its statement needs, cuts its argument out of the line and hands it to ModPas, the
 * canvas or the host. Its Outcome tells TCompile whether to go on. The same table yields
 * StatementOrder, so the order told and the order run cannot drift apart. The flag for the opening
 * rule is a member of RunDriver and so outlasts a run, while step numbers start afresh.
 */
#include "engine/RunDriver.h"

#include "engine/ArgumentText.h"
#include "engine/Diagnostics.h"
#include "engine/KeywordFinder.h"
#include "engine/Keywords.h"
#include "engine/NumberReading.h"
#include "engine/Scanning.h"
#include "engine/SourceLines.h"
#include "host/Host.h"
#include "statements/Canvas.h"
#include "statements/ModPas.h"

#include <array>

namespace {

// Stop ends the whole run, not just the line; GoOn moves to the next keyword of the same line.
enum class Outcome { GoOn, Stop };

// What a step function gets, so that all of them fit one pointer type. It owns nothing: text is a
// view into the source and the rest are references, so a Line must not be kept after the step
// returns.
struct Line {
    QStringView text;       // trimmed
    int number;
    Canvas& canvas;
    Host& host;
    ModPas& modPas;
};

Outcome Fail(const Line& line, int code)
{
    ReportError(line.host, code, line.number);
    return Outcome::Stop;
}

// Looks at the whole line, not at one statement's part of it: a mark anywhere in the line counts
// for each statement on it.
bool Has(const Line& line, char16_t mark) { return HasChar(line.text, mark); }


Outcome StepTextOut(const Line& line)
{
    if (!Has(line, u';'))
        return Fail(line, ErrorCode::NoSemicolon);
    const auto text = GetBracketText(line.text);
    if (!text)
        return Fail(line, ErrorCode::NoCloseBracket);
    line.modPas.DoTextOut(text->View(), line.canvas);
    return Outcome::GoOn;
}

Outcome StepMode(const Line& line)
{
    if (!Has(line, u';'))
        return Fail(line, ErrorCode::NoSemicolon);
    const auto bracket = GetBracketText(line.text);
    if (!bracket)
        return Fail(line, ErrorCode::NoCloseBracket);
    const QStringView value = bracket->View();
    // Tested before CheckNumber, which looks for a last digit, so that empty brackets get their
    // own error code instead of InvalidValue.
    if (value.isEmpty())
        return Fail(line, ErrorCode::ModeWithoutValue);
    if (!CheckNumber(value))
        return Fail(line, ErrorCode::InvalidValue);
    const auto mode = RoundTo16(ReadNumber(value));
    if (!mode)
        return Fail(line, ErrorCode::InvalidValue);
    line.modPas.SetMode(*mode, line.canvas, line.host);
    return Outcome::GoOn;
}

Outcome ColourStep(const Line& line, qint32 target)
{
    if (!Has(line, u';'))
        return Fail(line, ErrorCode::NoSemicolon);
    if (!Has(line, u'='))
        return Fail(line, ErrorCode::ColourWithoutEquals);
    const auto colour = ColourText(line.text);
    if (!colour)
        return Fail(line, ErrorCode::InvalidValue);
    line.modPas.SetColour(*colour, target, line.canvas, line.host);
    return Outcome::GoOn;
}

Outcome StepTextColour(const Line& line) { return ColourStep(line, ModPas::TextTarget); }
Outcome StepBkColour(const Line& line) { return ColourStep(line, ModPas::BackTarget); }

Outcome StepShowMessage(const Line& line)
{
    if (!Has(line, u';'))
        return Fail(line, ErrorCode::NoSemicolon);
    // GetBracketText accepts a line without "(": "x);" would give "x". So the missing bracket is
    // caught here first. Unlike the other checks it reports the error but lets the run go on,
    // hence no call to Fail.
    if (!Has(line, u'(')) {
        ReportError(line.host, ErrorCode::NoOpenBracket, line.number);
        return Outcome::GoOn;
    }
    // A ")" only before the "(" leaves nothing to cut, as no ")" at all.
    const auto text = Has(line, u')') ? GetBracketText(line.text) : std::nullopt;
    if (!text)
        return Fail(line, ErrorCode::NoCloseBracket);
    line.modPas.ShowMsg(text->View(), line.host);
    return Outcome::GoOn;
}

Outcome StepPlot(const Line& line)
{
    // DoPlot gets the whole line and its number, with no check made here. The outcome is GoOn
    // whatever it finds, so this step never ends the run.
    line.modPas.DoPlot(line.text, line.number, line.canvas, line.host);
    return Outcome::GoOn;
}

Outcome StepBeep(const Line& line)
{
    if (!Has(line, u';'))
        return Fail(line, ErrorCode::NoSemicolon);
    line.host.SoundBeep();
    return Outcome::GoOn;
}

Outcome StepCls(const Line& line)
{
    if (!Has(line, u';'))
        return Fail(line, ErrorCode::NoSemicolon);
    line.canvas.Clear();
    return Outcome::GoOn;
}

Outcome StepDrawLine(const Line& line)
{
    line.modPas.DoDrawLine(line.text, line.number, line.canvas, line.host);
    return Outcome::GoOn;
}

// The position text runs from after the first "=" to the end of the line.
Outcome PositionStep(const Line& line, void (ModPas::*set)(QStringView, int, Host&))
{
    if (!Has(line, u';'))
        return Fail(line, ErrorCode::NoSemicolon);
    if (!Has(line, u'='))
        return Fail(line, ErrorCode::NoEquals);
    (line.modPas.*set)(PositionText(line.text), line.number, line.host);
    return Outcome::GoOn;
}

Outcome StepCurrentX(const Line& line) { return PositionStep(line, &ModPas::SetTextX); }
Outcome StepCurrentY(const Line& line) { return PositionStep(line, &ModPas::SetTextY); }

Outcome StepDrawEllipse(const Line& line)
{
    if (!Has(line, u';'))
        return Fail(line, ErrorCode::NoSemicolon);
    line.modPas.DoEllipse(line.text, line.number, line.canvas, line.host);
    return Outcome::GoOn;
}

// A count outside 0 to 327 cannot be paused for (its tenths would leave
// the 16-bit range), so it is an invalid value, as one that is no number.
Outcome StepDelay(const Line& line)
{
    if (!Has(line, u';'))
        return Fail(line, ErrorCode::NoSemicolon);
    if (!Has(line, u'='))
        return Fail(line, ErrorCode::NoEquals);
    const auto text = DelayText(line.text);
    // The order matters: text is dereferenced only once it is known to hold a value.
    if (!text || !CheckNumber(*text))
        return Fail(line, ErrorCode::InvalidValue);
    const auto count = RoundTo16(ReadNumber(*text));
    // The limits apply to the count after RoundTo16, and the test for no count must come first
    // because the comparisons dereference it.
    if (!count || *count < 0 || *count > ModPas::MaxDelay)
        return Fail(line, ErrorCode::InvalidValue);
    line.modPas.DoDelay(*count, line.host);
    return Outcome::GoOn;
}

using Step = Outcome (*)(const Line&);

// Each keyword's step, indexed by its number; none for the two markers,
// which are no statements. A line runs its statements in this order.
constexpr std::array<Step, Keyword::Count> Steps = [] {
    // The braces set every entry to null, so a keyword not assigned below has no step and is
    // passed over by TCompile and StatementOrder.
    std::array<Step, Keyword::Count> steps{};
    steps[Keyword::TextOut] = StepTextOut;
    steps[Keyword::Mode] = StepMode;
    steps[Keyword::TextColour] = StepTextColour;
    steps[Keyword::ShowMessage] = StepShowMessage;
    steps[Keyword::Plot] = StepPlot;
    steps[Keyword::Beep] = StepBeep;
    steps[Keyword::Cls] = StepCls;
    steps[Keyword::DrawLine] = StepDrawLine;
    steps[Keyword::BkColour] = StepBkColour;
    steps[Keyword::CurrentX] = StepCurrentX;
    steps[Keyword::CurrentY] = StepCurrentY;
    steps[Keyword::DrawEllipse] = StepDrawEllipse;
    steps[Keyword::Delay] = StepDelay;
    return steps;
}();

// Checks both directions at compile time: a statement keyword without a step and a marker with one
// each break the build.
constexpr bool EveryStatementHasItsStep()
{
    for (int k = 0; k < Keyword::Count; ++k)
        if ((Steps[std::size_t(k)] != nullptr) != Keyword::IsStatement(k))
            return false;
    return true;
}
static_assert(EveryStatementHasItsStep(), "a step for each statement keyword, none for the markers");

} // namespace

bool StepDraws(int keyword)
{
    // The range tests come first, so Keyword::Of is never asked about a number outside the table;
    // -1 gives false.
    return keyword >= 0 && keyword < Keyword::Count && Keyword::Of(keyword).draws;
}

const QList<int>& StatementOrder()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QList<int> order = [] {
        QList<int> keywords;
        for (int k = 0; k < Keyword::Count; ++k)
            if (Steps[std::size_t(k)])
                keywords.append(k);
        return keywords;
    }();
    return order;
}

RunDriver::RunDriver()
    : keywordTable(Keyword::Texts())
{
}

QString RunDriver::TCompile(const QString& lzStr, Canvas& canvas, Host& host, ModPas& modPas, RunWatch* watch)
{
    // Line and step texts are views into lzStr, which must stay unchanged until the call returns.
    const QStringView source(lzStr);
    const KeywordFinder finder(keywordTable);
    int stepNumber = 0;
    // A source without a carriage return gives no lines, so the loop is never entered and not even
    // the missing start is reported.
    for (SourceLines lines(source); const auto next = lines.Next();) {
        const Line line{TrimBlanks(source.mid(next->start, next->length)), next->number, canvas, host, modPas};
        const LineKeywords found = finder.Find(line.text);
        if (watch)
            watch->StepStarts(line.number, Keyword::Begin);
        // Set here but never cleared by a run: once a start has been accepted, later runs on this
        // driver pass the check below without one.
        if (KeywordCounts(Keyword::Begin, line.number) && found.Has(Keyword::Begin))
            programStarted = true;
        if (!programStarted) {
            ReportError(host, ErrorCode::NoProgramStart, line.number);
            if (watch)
                watch->RunStops();
            return QString();
        }
        for (int keyword = 0; keyword < Keyword::Count; ++keyword) {
            const Step carryOut = Steps[std::size_t(keyword)];
            if (!carryOut || !found.Has(keyword))
                continue;
            // The number is used up before the watch is asked, so a refused step still had one.
            const RunStep step{++stepNumber, line.number, keyword, line.text};
            if (watch) {
                watch->StepStarts(line.number, keyword);
                // A refusal returns without RunStops, which is kept for runs ended by an error;
                // the canvas has not heard of the step either.
                if (!watch->GoOn(step))
                    return QString();
            }
            canvas.StepBegins(step.n, step.line);
            // Leaves both loops: neither the line's remaining keywords nor later lines run, while
            // what earlier steps did stays done.
            if (carryOut(line) == Outcome::Stop) {
                if (watch)
                    watch->RunStops();
                return QString();
            }
        }
    }
    return QString();
}
