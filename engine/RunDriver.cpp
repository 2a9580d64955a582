#include "engine/RunDriver.h"

#include "engine/Diagnostics.h"
#include "engine/Keywords.h"
#include "engine/NumberReading.h"
#include "engine/Scanning.h"
#include "host/Host.h"
#include "statements/Canvas.h"
#include "statements/ModPas.h"

#include <QtAlgorithms>
#include <array>

namespace {

enum class Outcome { GoOn, Stop };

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

bool Has(const Line& line, char16_t mark) { return HasChar(line.text, mark); }

// Index of the first "=", 1-based; the line is known to hold one.
int EqualsPos(const Line& line) { return TokenPos(line.text, u'='); }

// Positions e + 1 to L - 1 (the colour text). Empty optional when the "="
// is the last character: that cut would need a negative length.
std::optional<QStringView> ColourText(const Line& line)
{
    const int e = EqualsPos(line);
    const qsizetype length = line.text.size() - 1 - e;
    if (length < 0)
        return std::nullopt;
    return line.text.mid(e, length);
}

// At most L - 2 characters from the "=" on, less their first and then their
// last character. Empty optional when nothing is left to take the last
// character from.
std::optional<QStringView> DelayText(const Line& line)
{
    const int e = EqualsPos(line);
    QStringView piece = line.text.mid(e - 1, line.text.size() - 2);
    if (piece.isEmpty())
        return std::nullopt;
    piece = piece.mid(1);
    return DropLast(piece);
}

Outcome StepTextOut(const Line& line)
{
    if (!Has(line, u';'))
        return Fail(line, ErrorCode::NoSemicolon);
    const auto text = GetBracketText(line.text);
    if (!text)
        return Fail(line, ErrorCode::NoCloseBracket);
    line.modPas.DoTextOut(text->ToString(), line.canvas);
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
    const auto colour = ColourText(line);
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
    (line.modPas.*set)(line.text.mid(EqualsPos(line)), line.number, line.host);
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
    const auto text = DelayText(line);
    if (!text || !CheckNumber(*text))
        return Fail(line, ErrorCode::InvalidValue);
    const auto count = RoundTo16(ReadNumber(*text));
    if (!count || *count < 0 || *count > ModPas::MaxDelay)
        return Fail(line, ErrorCode::InvalidValue);
    line.modPas.DoDelay(*count, line.host);
    return Outcome::GoOn;
}

struct StepRow {
    int keyword;
    Outcome (*step)(const Line&);
};

// One row per statement keyword, in the order a line tests them; it must
// stay in step with the keyword table (Keywords.h).
constexpr std::array<StepRow, 13> Steps = {{
    {Keyword::TextOut, StepTextOut},
    {Keyword::Mode, StepMode},
    {Keyword::TextColour, StepTextColour},
    {Keyword::ShowMessage, StepShowMessage},
    {Keyword::Plot, StepPlot},
    {Keyword::Beep, StepBeep},
    {Keyword::Cls, StepCls},
    {Keyword::DrawLine, StepDrawLine},
    {Keyword::BkColour, StepBkColour},
    {Keyword::CurrentX, StepCurrentX},
    {Keyword::CurrentY, StepCurrentY},
    {Keyword::DrawEllipse, StepDrawEllipse},
    {Keyword::Delay, StepDelay},
}};

// The keywords of the table that a line holds, found in one walk over the
// line instead of one search per keyword: bit k is set when keyword k
// occurs anywhere in it, as HasToken would find it. Each position is held
// only against the keywords that begin with its character.
class KeywordFinder {
public:
    static constexpr quint32 Bit(int keyword) { return 1u << keyword; }

    explicit KeywordFinder(const QStringList& keywords)
    {
        Q_ASSERT(keywords.size() <= qsizetype(texts.size()));
        for (int k = 0; k < int(keywords.size()) && k < int(texts.size()); ++k) {
            texts[k] = keywords[k];
            if (texts[k].isEmpty())
                always |= Bit(k);     // the empty text occurs in every line
            else if (texts[k].front().unicode() < startingWith.size())
                startingWith[texts[k].front().unicode()] |= Bit(k);
            else
                startingElsewhere |= Bit(k);
        }
    }

    quint32 Find(QStringView line) const
    {
        quint32 found = always;
        for (qsizetype at = 0; at < line.size(); ++at) {
            const char16_t c = line[at].unicode();
            quint32 candidates = (c < startingWith.size() ? startingWith[c] : startingElsewhere) & ~found;
            while (candidates) {
                const int k = int(qCountTrailingZeroBits(candidates));
                candidates &= candidates - 1;
                if (StartsAt(line, at, texts[k]))
                    found |= Bit(k);
            }
        }
        return found;
    }

private:
    // Compared in place: keywords are a few characters, and the library's
    // comparison costs a call and its set-up for each.
    static bool StartsAt(QStringView line, qsizetype at, QStringView text)
    {
        if (text.size() > line.size() - at)
            return false;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (line[at + i] != text[i])
                return false;
        }
        return true;
    }

    std::array<QStringView, 32> texts{};
    std::array<quint32, 128> startingWith{};   // by first character, when it is ASCII
    quint32 startingElsewhere = 0;
    quint32 always = 0;
};

} // namespace

RunDriver::RunDriver()
    : keywordTable(Keyword::Texts())
{
}

QString RunDriver::TCompile(const QString& lzStr, Canvas& canvas, Host& host, ModPas& modPas)
{
    const QStringView source(lzStr);
    const KeywordFinder finder(keywordTable);
    int lineNumber = 0;
    qsizetype position = 0;
    // A line ends at a CR; the character after it (the LF of a CR LF pair)
    // is skipped unread, and text after the last CR never runs.
    for (qsizetype cr = IndexOfChar(source, u'\r'); cr >= 0; cr = IndexOfChar(source, u'\r', position)) {
        ++lineNumber;
        const Line line{TrimBlanks(source.mid(position, cr - position)), lineNumber, canvas, host, modPas};
        position = cr + 2;

        const quint32 present = finder.Find(line.text);
        if (lineNumber == 1 && (present & KeywordFinder::Bit(Keyword::Begin)))
            programStarted = true;
        if (!programStarted) {
            ReportError(host, ErrorCode::NoProgramStart, lineNumber);
            return QString();
        }
        for (const StepRow& row : Steps) {
            if ((present & KeywordFinder::Bit(row.keyword)) && row.step(line) == Outcome::Stop)
                return QString();
        }
    }
    return QString();
}
