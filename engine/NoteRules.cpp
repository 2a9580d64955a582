#include "engine/NoteRules.h"

#include "engine/ArgumentText.h"
#include "engine/Keywords.h"
#include "engine/NumberReading.h"
#include "engine/RunDriver.h"
#include "engine/Scanning.h"
#include "statements/AttributeTables.h"
#include "statements/ModPas.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

namespace {

// ---------------------------------------------------------------------------
// The notes' texts, each a sentence for a beginner: what the run will do,
// then how to write it instead.
namespace Says {

// What each statement keyword does, by keyword number; "" for the two markers.
constexpr std::array<const char*, Keyword::Count> Does = {
    "",
    "prints text on the canvas",
    "changes the text size",
    "changes the text colour",
    "shows a message box",
    "draws a point",
    "beeps",
    "clears the canvas",
    "draws a line",
    "",
    "changes the background colour",
    "sets where text starts across",
    "sets where text starts down",
    "draws a circle",
    "pauses",
};

QString Effect(int keyword, bool fails)
{
    return fails ? QStringLiteral("the run tries it as a statement and reports an error")
                 : QStringLiteral("this line %1").arg(QLatin1String(Does[size_t(keyword)]));
}

QString InsideAWord(QStringView keyword, QStringView word, int index, bool fails)
{
    return QStringLiteral("\"%1\" inside the word \"%2\" still counts as a statement, so %3. "
                          "A keyword counts wherever it stands in a line: write the word another way "
                          "(in small letters, say) if it is only text.")
        .arg(keyword, word, Effect(index, fails));
}

QString InsideText(QStringView keyword, bool inQuotes, int index, bool fails)
{
    return QStringLiteral("\"%1\" inside the %2 still counts as a statement, so %3. "
                          "A keyword counts wherever it stands in a line, even in a message: "
                          "write it another way (in small letters, say) if it is only text.")
        .arg(keyword, inQuotes ? QStringLiteral("quotes") : QStringLiteral("brackets"), Effect(index, fails));
}

QString Twice(QStringView keyword)
{
    return QStringLiteral("\"%1\" stands twice in this line, but it runs only once, for the first one, "
                          "so this one does nothing. Put the second statement on a line of its own.")
        .arg(keyword);
}

QString Order(const QStringList& runOrder)
{
    return QStringLiteral("This line runs %1 first, then %2: a line always runs its statements in one "
                          "fixed order, not as written. Put each statement on a line of its own to run "
                          "them in the order you want.")
        .arg(runOrder.first(), runOrder.mid(1).join(QStringLiteral(", then ")));
}

QString TwoEquals(QStringView first, QStringView second)
{
    return QStringLiteral("\"%1\" and \"%2\" both read their value after the first \"=\" of the line, "
                          "so they share one value and at least one of them gets a wrong one. "
                          "Put each on a line of its own.")
        .arg(first, second);
}

constexpr std::array<const char*, 5> Icons = {
    "", "a stop sign", "an exclamation mark", "an information sign", "a question mark"};

QString StyleDigit(int digit, QStringView shown)
{
    return QStringLiteral("The message ends in %1, which is read as a box style: the box shows %2 and "
                          "the message without its last two characters, \"%3\". To show the number, "
                          "end the message with another character, such as a full stop.")
        .arg(digit).arg(QLatin1String(Icons[size_t(digit)]), shown);
}

QString BadStyleDigit(int digit)
{
    return QStringLiteral("The message ends in %1, which is read as a box style, and only 1 to 4 are "
                          "styles, so the run reports an error and shows no box. To show the number, "
                          "end the message with another character, such as a full stop.")
        .arg(digit);
}

QString Space(QChar c) { return c == u'\t' ? QStringLiteral("tab") : QStringLiteral("blank"); }

QString BlankInMode(QChar blank)
{
    return QStringLiteral("The %1 before \")\" stays in the value of Mode, and a value must end in a "
                          "digit, so the run stops here with an error. Write the number right before "
                          "\")\", as in Mode(12);.")
        .arg(Space(blank));
}

QString BlankInEllipse(QChar blank)
{
    return QStringLiteral("The %1 after this number stays in the circle's value, and a value must end "
                          "in a digit, so no circle is drawn and an error is reported. Write each number "
                          "right before its \",\" or \")\".")
        .arg(Space(blank));
}

QString BlankInDelay(QChar blank)
{
    return QStringLiteral("The %1 before \";\" stays in the value of Delay, and a value must end in a "
                          "digit, so the run stops here with an error. Write the number right before "
                          "\";\", as in Delay=5;.")
        .arg(Space(blank));
}

QString BlankInColour(QChar blank, QStringView keyword, QStringView name)
{
    return QStringLiteral("The %1 next to \"%3\" becomes part of the colour name, so the name is not "
                          "recognised and the run shows a box instead. Write the name with nothing "
                          "between \"=\", the name and \";\", as in %2=%3;.")
        .arg(Space(blank), keyword, name);
}

QString ValueRunsOn(QStringView keyword)
{
    return QStringLiteral("%1 reads its value from after the \"=\" to the end of the line, less the last "
                          "character, so here the value takes in the \";\" and what follows it and is "
                          "spoiled. End the line with the \";\" of %1, with nothing after it, not even "
                          "a tab.")
        .arg(keyword);
}

QString ColourList()
{
    QStringList names;
    for (const QString& upper : AttributeTables::ColourNames())
        names.append(QStringLiteral("cl") + upper.mid(2, 1) + upper.mid(3).toLower());
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + names.last();
}

QString UnknownColour(QStringView name, bool background)
{
    const QString then = background
        ? QStringLiteral("then fills the whole canvas with the drawing colour of the last colour line")
        : QStringLiteral("the text takes the drawing colour of the last colour line");
    return QStringLiteral("\"%1\" is no colour name, so the run shows a box and %2. The colour names "
                          "are %3, in capitals or small letters.")
        .arg(name, then, ColourList());
}

QString DelayTooLong(QStringView count)
{
    return QStringLiteral("Delay counts tenths of a second from 0 to %1 (%2 seconds), and %3 is outside "
                          "that, so the run stops here with an error. Split a longer pause into several "
                          "Delay lines.")
        .arg(ModPas::MaxDelay).arg(ModPas::MaxDelay / 10.0).arg(count);
}

QString ModeWithoutSize(int mode)
{
    QStringList numbers;
    for (const int n : AttributeTables::ModeNumbers())
        numbers.append(QString::number(n));
    return QStringLiteral("Mode %1 has no text size, so the run shows a box and the size stays as it "
                          "was. The Mode numbers are %2 and %3.")
        .arg(mode)
        .arg(numbers.mid(0, numbers.size() - 1).join(QStringLiteral(", ")), numbers.last());
}

inline const QString HiddenText = QStringLiteral(
    "This text is drawn in the colour of the background, so it cannot be seen. Choose another colour "
    "with a TextColour line before it.");

QString HiddenShape(bool circle)
{
    return QStringLiteral("This %1 is drawn in the colour of the background, so it cannot be seen: "
                          "points and circles take the colour of the last TextColour or BkColour line. "
                          "Put a TextColour line with another colour before it.")
        .arg(circle ? QStringLiteral("circle") : QStringLiteral("point"));
}

inline const QString TextInLeftColour = QStringLiteral(
    "This text takes the text colour that the workbench held before the run: after any Stop Compile "
    "that is white, which hardly shows on the light grey canvas. Put a line such as "
    "TextColour=clBlack; before it.");

inline const QString NeverRuns = QStringLiteral(
    "This last line has no line break after it, so it never runs. Press Enter at the end of it.");
}

// ---------------------------------------------------------------------------
// Helpers over one line.

using Notes = QList<LineNote>;

bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }

// Where text lies once its leading and trailing blanks and tabs are left
// out: [from, to).
std::pair<qsizetype, qsizetype> InnerSpan(QStringView text)
{
    qsizetype from = 0, to = text.size();
    while (from < to && IsBlank(text[from]))
        ++from;
    while (to > from && IsBlank(text[to - 1]))
        --to;
    return {from, to};
}
bool IsWordPart(QChar c) { return c.isLetterOrNumber() || c == u'_'; }
bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

const StepFact* FactAt(const LineFacts& line, StepFact::Kind kind, int keyword)
{
    for (const StepFact& fact : line.facts)
        if (fact.kind == kind && fact.keyword == keyword)
            return &fact;
    return nullptr;
}

bool Fails(const LineFacts& line, int keyword) { return FactAt(line, StepFact::Error, keyword); }

// The statement keywords of the line, in the order they are written. The
// statement keywords, and the order a line runs them in, are the driver's
// own (StatementOrder).
QList<int> WrittenOrder(const LineFacts& line)
{
    QList<int> keywords;
    for (const int k : StatementOrder())
        if (line.keywords.Has(k))
            keywords.append(k);
    std::sort(keywords.begin(), keywords.end(),
              [&](int a, int b) { return line.keywords.first[size_t(a)] < line.keywords.first[size_t(b)]; });
    return keywords;
}

qsizetype First(const LineFacts& line, int keyword) { return line.keywords.first[size_t(keyword)]; }

void NoteAtKeyword(const LineFacts& line, int keyword, const QString& text, Notes& notes)
{
    notes.append({First(line, keyword), line.finder.Length(keyword), text});
}

// The first "(" and the first ")" after it, as GetBracketText cuts; empty
// when there is no such ")".
struct Brackets {
    qsizetype open;     // -1 when there is no "("
    qsizetype close;
};
std::optional<Brackets> FindBrackets(QStringView text)
{
    const qsizetype open = text.indexOf(u'(');
    const qsizetype close = text.indexOf(u')', open + 1);
    if (close < 0)
        return std::nullopt;
    return Brackets{open, close};
}

// Where a view cut from the line begins in it.
qsizetype PlaceIn(const LineFacts& line, QStringView part) { return part.data() - line.trimmed.data(); }

// The blanks and tabs (and double quotes, which the bracket text loses) that
// end text[from, to) after a digit: the place and length of the blanks
// from the first blank or tab on; empty when there are none, or no digit.
std::optional<std::pair<qsizetype, qsizetype>> BlanksAfterDigit(QStringView text, qsizetype from, qsizetype to)
{
    qsizetype j = to;
    bool blank = false;
    while (j > from && (IsBlank(text[j - 1]) || text[j - 1] == u'"')) {
        blank = blank || IsBlank(text[j - 1]);
        --j;
    }
    if (!blank || j == from || !IsDigit(text[j - 1]))
        return std::nullopt;
    while (!IsBlank(text[j]))
        ++j;
    return std::pair{j, to - j};
}

constexpr std::array<int, 5> EqualsKeywords = {
    Keyword::TextColour, Keyword::BkColour, Keyword::CurrentX, Keyword::CurrentY, Keyword::Delay};

// ---------------------------------------------------------------------------
// The rules. Each looks at one line (the run's facts of it included) and
// adds its notes; a rule that needs the run's word on a line is silent on
// the lines the run did not reach.

// A keyword inside a longer word ("Beep" in "Beeper") runs all the same.
void KeywordInsideAWord(const LineFacts& line, Notes& notes)
{
    const QStringView text = line.trimmed;
    for (const int k : WrittenOrder(line)) {
        const qsizetype at = First(line, k);
        const qsizetype end = at + line.finder.Length(k);
        const bool before = at > 0 && IsWordPart(text[at - 1]);
        const bool after = end < text.size() && IsWordPart(text[end]);
        if (!before && !after)
            continue;
        qsizetype from = at, to = end;
        while (from > 0 && IsWordPart(text[from - 1]))
            --from;
        while (to < text.size() && IsWordPart(text[to]))
            ++to;
        NoteAtKeyword(line, k, Says::InsideAWord(line.finder.Text(k), text.mid(from, to - from), k, Fails(line, k)),
                      notes);
    }
}

// A keyword in the bracket text or between double quotes runs too, after
// or before the statement it stands in, by the table's order.
void KeywordInsideText(const LineFacts& line, Notes& notes)
{
    const QStringView text = line.trimmed;
    const auto brackets = FindBrackets(text);
    for (const int k : WrittenOrder(line)) {
        const qsizetype at = First(line, k);
        const qsizetype end = at + line.finder.Length(k);
        if ((at > 0 && IsWordPart(text[at - 1])) || (end < text.size() && IsWordPart(text[end])))
            continue;   // told as a word
        const bool inQuotes = text.first(at).count(u'"') % 2 == 1;
        const bool inBrackets = brackets && brackets->open >= 0 && at > brackets->open && at < brackets->close;
        if (inQuotes || inBrackets)
            NoteAtKeyword(line, k, Says::InsideText(line.finder.Text(k), inQuotes, k, Fails(line, k)), notes);
    }
}

// A keyword runs once a line: its second occurrence does nothing.
void KeywordTwice(const LineFacts& line, Notes& notes)
{
    for (const int k : WrittenOrder(line)) {
        const qsizetype second = line.trimmed.indexOf(line.finder.Text(k), First(line, k) + line.finder.Length(k));
        if (second >= 0)
            notes.append({second, line.finder.Length(k), Says::Twice(line.finder.Text(k))});
    }
}

// A line runs its keywords in the table's order, whatever the written one.
void RunsInAnotherOrder(const LineFacts& line, Notes& notes)
{
    const QList<int> written = WrittenOrder(line);
    QList<int> run;
    for (const int k : StatementOrder())
        if (written.contains(k))
            run.append(k);
    if (run == written)
        return;
    QStringList names;
    for (const int k : run)
        names.append(line.finder.Text(k).toString());
    const auto differs = std::mismatch(written.begin(), written.end(), run.begin()).first;
    NoteAtKeyword(line, *differs, Says::Order(names), notes);
}

// Statements that take an "=" value all cut it from the line's first "=".
void TwoEqualsStatements(const LineFacts& line, Notes& notes)
{
    QList<int> present;
    for (const int k : WrittenOrder(line))
        if (std::find(EqualsKeywords.begin(), EqualsKeywords.end(), k) != EqualsKeywords.end())
            present.append(k);
    if (present.size() >= 2)
        NoteAtKeyword(line, present[1],
                      Says::TwoEquals(line.finder.Text(present[0]), line.finder.Text(present[1])), notes);
}

// A message that ends in a digit gives that digit to the box as a style,
// unless it is written after a comma, the way a style is meant.
void MessageEndsInADigit(const LineFacts& line, Notes& notes)
{
    const QStringView text = line.trimmed;
    if (!line.keywords.Has(Keyword::ShowMessage) || !text.contains(u';') || !text.contains(u'('))
        return;
    const auto brackets = FindBrackets(text);
    const auto bracket = GetBracketText(text);
    if (!brackets || !bracket)
        return;
    const QStringView message = bracket->View();
    if (message.isEmpty() || !IsDigit(message.back()))
        return;
    const int digit = message.back().unicode() - u'0';
    const bool styled = digit >= 1 && digit <= 4;
    if (styled && message.size() >= 2 && message.at(message.size() - 2) == u',')
        return;
    qsizetype at = brackets->close - 1;
    while (text[at] == u'"')
        --at;
    notes.append({at, 1, styled ? Says::StyleDigit(digit, message.chopped(std::min<qsizetype>(2, message.size())))
                                : Says::BadStyleDigit(digit)});
}

// A blank or tab where a value must end in a digit, or that becomes part
// of a colour name; and a line that goes on after the ";" of an "=" value.
void BlankBreaksAValue(const LineFacts& line, Notes& notes)
{
    const QStringView text = line.trimmed;
    if (!text.contains(u';'))
        return;
    const auto brackets = FindBrackets(text);
    if (line.keywords.Has(Keyword::Mode) && brackets) {
        if (const auto blanks = BlanksAfterDigit(text, brackets->open + 1, brackets->close))
            notes.append({blanks->first, blanks->second, Says::BlankInMode(text[blanks->first])});
    }
    if (line.keywords.Has(Keyword::DrawEllipse) && brackets) {
        for (qsizetype from = brackets->open + 1; from <= brackets->close;) {
            qsizetype to = text.indexOf(u',', from);
            if (to < 0 || to > brackets->close)
                to = brackets->close;
            if (const auto blanks = BlanksAfterDigit(text, from, to)) {
                notes.append({blanks->first, blanks->second, Says::BlankInEllipse(text[blanks->first])});
                break;
            }
            from = to + 1;
        }
    }
    if (!text.contains(u'='))
        return;
    int valueTakers = 0;
    for (const int k : EqualsKeywords)
        valueTakers += line.keywords.Has(k);
    for (const int k : {Keyword::TextColour, Keyword::BkColour}) {
        if (!line.keywords.Has(k))
            continue;
        const auto colour = ColourText(text);
        if (!colour || colour->isEmpty())
            break;
        if (colour->contains(u';')) {
            if (valueTakers == 1)
                NoteAtKeyword(line, k, Says::ValueRunsOn(line.finder.Text(k)), notes);
            break;
        }
        const auto [from, to] = InnerSpan(*colour);
        const QStringView name = colour->mid(from, to - from);
        if ((from > 0 || to < colour->size()) && AttributeTables::ColourByName(name)) {
            const qsizetype at = PlaceIn(line, *colour) + (from > 0 ? 0 : to);
            const qsizetype length = from > 0 ? from : colour->size() - to;
            notes.append({at, length, Says::BlankInColour(text[at], line.finder.Text(k), name)});
        }
        break;   // both colour statements cut the same text
    }
    if (line.keywords.Has(Keyword::Delay)) {
        const auto delay = DelayText(text);
        if (delay && delay->contains(u';')) {
            if (valueTakers == 1)
                NoteAtKeyword(line, Keyword::Delay, Says::ValueRunsOn(line.finder.Text(Keyword::Delay)), notes);
        } else if (delay) {
            const qsizetype at = PlaceIn(line, *delay);
            if (const auto blanks = BlanksAfterDigit(text, at, at + delay->size()))
                notes.append({blanks->first, blanks->second, Says::BlankInDelay(text[blanks->first])});
        }
    }
}

// A colour name the table does not hold: the run shows a box and applies
// the colour that was current.
void UnknownColourName(const LineFacts& line, Notes& notes)
{
    for (const int k : {Keyword::TextColour, Keyword::BkColour}) {
        if (!FactAt(line, StepFact::Box, k))
            continue;
        const auto colour = ColourText(line.trimmed);
        if (!colour || colour->contains(u';'))
            continue;
        const auto [from, to] = InnerSpan(*colour);
        const QStringView name = colour->mid(from, to - from);
        if (AttributeTables::ColourByName(name))
            continue;   // a blank spoils a good name: told above
        const qsizetype at = PlaceIn(line, *colour) + from;
        notes.append({name.isEmpty() ? First(line, k) : at, name.isEmpty() ? line.finder.Length(k) : name.size(),
                      Says::UnknownColour(name, k == Keyword::BkColour)});
    }
}

// A Delay count past what can be paused for stops the run as an invalid value.
void DelayPastTheLimit(const LineFacts& line, Notes& notes)
{
    if (!Fails(line, Keyword::Delay))
        return;
    const auto delay = DelayText(line.trimmed);
    if (!delay || !CheckNumber(*delay))
        return;
    const auto count = RoundTo16(ReadNumber(*delay));
    if (count && *count >= 0 && *count <= ModPas::MaxDelay)
        return;
    const QStringView written = TrimBlanks(*delay);
    notes.append({PlaceIn(line, written), written.size(), Says::DelayTooLong(written)});
}

// A Mode number without a size of its own: a box, and the size stays.
void ModeWithoutASize(const LineFacts& line, Notes& notes)
{
    if (!FactAt(line, StepFact::Box, Keyword::Mode))
        return;
    const auto value = GetBracketText(line.trimmed);
    const auto mode = value ? RoundTo16(ReadNumber(value->View())) : std::nullopt;
    if (mode)
        NoteAtKeyword(line, Keyword::Mode, Says::ModeWithoutSize(*mode), notes);
}

// Text, points and circles drawn in the background's colour, and text in
// the colour left from before the run.
void DrawnUnseen(const LineFacts& line, Notes& notes)
{
    for (const StepFact& fact : line.facts) {
        if (fact.kind == StepFact::HiddenText || fact.kind == StepFact::TextInLeftColour)
            NoteAtKeyword(line, fact.keyword,
                          fact.kind == StepFact::HiddenText ? Says::HiddenText : Says::TextInLeftColour, notes);
        else if (fact.kind == StepFact::HiddenShape)
            NoteAtKeyword(line, fact.keyword, Says::HiddenShape(fact.keyword == Keyword::DrawEllipse), notes);
    }
}

// The text after the last CR never runs, statements and all.
void LastLineWithoutBreak(const LineFacts& line, Notes& notes)
{
    for (const int k : StatementOrder()) {
        if (line.keywords.Has(k)) {
            notes.append({0, line.trimmed.size(), Says::NeverRuns});
            return;
        }
    }
}

struct RuleRow {
    bool onLinesThatRun;    // else on the text after the last CR alone
    void (*rule)(const LineFacts&, Notes&);
};

// The note rules, in the order their notes are given within a line.
constexpr RuleRow Rules[] = {
    {true, KeywordInsideAWord},
    {true, KeywordInsideText},
    {true, KeywordTwice},
    {true, RunsInAnotherOrder},
    {true, TwoEqualsStatements},
    {true, MessageEndsInADigit},
    {true, BlankBreaksAValue},
    {true, UnknownColourName},
    {true, DelayPastTheLimit},
    {true, ModeWithoutASize},
    {true, DrawnUnseen},
    {false, LastLineWithoutBreak},
};

} // namespace

QList<LineNote> LineNotes(const LineFacts& line)
{
    Notes notes;
    for (const RuleRow& row : Rules)
        if (row.onLinesThatRun == line.runs)
            row.rule(line, notes);
    return notes;
}
