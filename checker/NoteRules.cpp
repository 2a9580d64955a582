#include "checker/NoteRules.h"

#include "checker/Blanks.h"

#include "engine/ArgumentText.h"
#include "engine/Keywords.h"
#include "checker/NoteTexts.h"
#include "engine/NumberReading.h"
#include "engine/RunDriver.h"
#include "engine/Scanning.h"
#include "statements/AttributeTables.h"
#include "statements/CanvasDesign.h"
#include "statements/ModPas.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <utility>

namespace {


// ---------------------------------------------------------------------------
// Helpers over one line.

using Notes = QList<LineNote>;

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

void NoteAtKeyword(const LineFacts& line, int keyword, const QString& text, Notes& notes,
                   std::optional<LineEdit> fix = std::nullopt)
{
    notes.append({First(line, keyword), line.finder.Length(keyword), text, std::move(fix)});
}

// The text in small letters, as a fix that writes a word so that no
// keyword stands in it: every keyword has a capital.
LineEdit InSmallLetters(QStringView text, qsizetype from, qsizetype to)
{
    return {from, to - from, text.mid(from, to - from).toString().toLower()};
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

// The keywords whose statements are written with '='.
constexpr auto EqualsKeywords = Keyword::With<Keyword::Form::Equals>();

int EqualsStatements(const LineFacts& line)
{
    int count = 0;
    for (const int k : EqualsKeywords)
        count += line.keywords.Has(k);
    return count;
}

bool IsLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// Where text that reads like a remark begins: a line that opens as remarks
// do in other languages, or a "//" outside quotes; -1 when there is none.
qsizetype RemarkStart(QStringView text)
{
    static constexpr QStringView Openers[] = {u"//", u"'", u"REM ", u"Rem ", u"rem ", u"--", u"/*", u"{", u"(*", u"#"};
    // Most lines begin with a keyword's letter: the openers are asked of
    // the few that begin with one of their own characters.
    const QChar c = text.isEmpty() ? QChar() : text[0];
    if (c == u'/' || c == u'\'' || c == u'R' || c == u'r' || c == u'-' || c == u'{' || c == u'(' || c == u'#') {
        for (const QStringView opener : Openers)
            if (text.startsWith(opener) && !text.startsWith(u"#BEGIN"))
                return 0;
    }
    const qsizetype slash = IndexOfChar(text, u'/');
    if (slash < 0)
        return -1;
    bool inQuotes = false;
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == u'"')
            inQuotes = !inQuotes;
        else if (!inQuotes && i >= slash && text[i] == u'/' && text[i + 1] == u'/')
            return i;
    }
    return -1;
}

// Whether a keyword stands in the remark that begins at remark (-1: none).
bool InRemark(const LineFacts& line, int keyword, qsizetype remark)
{
    return remark >= 0 && First(line, keyword) >= remark;
}

// The whole word a keyword stands in: [from, to).
std::pair<qsizetype, qsizetype> WordAround(QStringView text, qsizetype at, qsizetype end)
{
    while (at > 0 && IsWordPart(text[at - 1]))
        --at;
    while (end < text.size() && IsWordPart(text[end]))
        ++end;
    return {at, end};
}

// A word written where a statement begins (the line's start, or after a
// ";"), followed, blanks aside, by "(", "=" or ";": a word meant as a
// statement's keyword.
struct StatementWord {
    qsizetype at;
    qsizetype length;
    qsizetype markAt;   // where the "(", "=" or ";" after it stands
};

QList<StatementWord> StatementWords(QStringView text)
{
    QList<StatementWord> words;
    for (qsizetype at = 0; at < text.size();) {
        qsizetype i = at;
        while (i < text.size() && IsBlank(text[i]))
            ++i;
        qsizetype j = i;
        if (j < text.size() && IsLetter(text[j])) {
            while (j < text.size() && IsWordPart(text[j]))
                ++j;
            qsizetype k = j;
            while (k < text.size() && IsBlank(text[k]))
                ++k;
            if (k < text.size() && (text[k] == u'(' || text[k] == u'=' || text[k] == u';'))
                words.append({i, j - i, k});
        }
        const qsizetype semicolon = text.indexOf(u';', j);
        if (semicolon < 0)
            break;
        at = semicolon + 1;
    }
    return words;
}

// Spellings from other languages and words a beginner reaches for, in
// small letters, with the keyword each means: from the keywords' rows.
const QList<std::pair<QString, int>>& OtherSpellings()
{
    static const QList<std::pair<QString, int>> spellings = [] {
        QList<std::pair<QString, int>> all;
        for (const Keyword::Row& row : Keyword::Rows)
            for (const QString& word : QString::fromLatin1(row.spellings).split(u' ', Qt::SkipEmptyParts))
                all.append({word, row.index});
        return all;
    }();
    return spellings;
}

// The edit distance of two short words, a swap of two neighbours counting
// as one edit.
int Distance(QStringView a, QStringView b)
{
    const qsizetype n = a.size(), m = b.size();
    QList<QList<int>> d(n + 1, QList<int>(m + 1, 0));
    for (qsizetype i = 0; i <= n; ++i)
        d[i][0] = int(i);
    for (qsizetype j = 0; j <= m; ++j)
        d[0][j] = int(j);
    for (qsizetype i = 1; i <= n; ++i) {
        for (qsizetype j = 1; j <= m; ++j) {
            const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[n][m];
}

struct Meant {
    int keyword;
    bool caseOnly;
    bool elsewhere = false;   // a spelling from another language, which counts in pixels
};

// The keyword a word that is none was meant to be: the same in other
// letters' case, a spelling from elsewhere, or one or two letters away
// (one for the short keywords) from exactly one keyword.
std::optional<Meant> MeantKeyword(QStringView word, const KeywordFinder& finder)
{
    // A word far longer than every keyword and spelling is none of them.
    if (word.size() > 40)
        return std::nullopt;
    const QString small = word.toString().toLower();
    for (const int k : StatementOrder())
        if (finder.Text(k).toString().toLower() == small)
            return Meant{k, true};
    for (const auto& [spelling, k] : OtherSpellings())
        if (small == spelling)
            return Meant{k, false, true};
    if (word.size() < 3)
        return std::nullopt;
    int best = -1, bestDistance = 3;
    bool tie = false;
    for (const int k : StatementOrder()) {
        const QString keyword = finder.Text(k).toString().toLower();
        const int most = keyword.size() <= 4 ? 1 : 2;
        // Words that differ in length by more are further than that: only
        // words of about a keyword's length are measured, whatever the line.
        if (std::abs(small.size() - keyword.size()) > most)
            continue;
        const int distance = Distance(small, keyword);
        if (distance > most)
            continue;
        if (distance < bestDistance) {
            best = k;
            bestDistance = distance;
            tie = false;
        } else if (distance == bestDistance) {
            tie = true;
        }
    }
    if (best < 0 || tie)
        return std::nullopt;
    return Meant{best, false};
}

// Whether numbers as a pupil gives them from another language, in pixels,
// all lie within the canvas: x at most its width, y at most its height.
bool PixelSized(const QList<double>& numbers)
{
    if (numbers.size() < 2)
        return false;
    for (const double n : numbers)
        if (n < 0)
            return false;
    return numbers[0] <= CanvasDesign::PixelWidth && numbers[1] <= CanvasDesign::PixelHeight;
}

// The numbers of a bracket text, when it is numbers and commas alone.
std::optional<QList<double>> PlainNumbers(QStringView inner)
{
    QList<double> numbers;
    for (const QStringView field : inner.split(u',')) {
        const QStringView number = TrimBlanks(field);
        if (number.isEmpty() || !CheckNumber(number))
            return std::nullopt;
        for (const QChar c : number)
            if (!(IsDigit(c) || c == u'.' || c == u'-' || c == u'+'))
                return std::nullopt;
        numbers.append(ReadNumber(number));
    }
    return numbers;
}

// The numbers in twips, fifteen to a pixel, written as whole numbers where
// they are.
QString InTwips(const QList<double>& numbers)
{
    QStringList written;
    for (const double n : numbers)
        written.append(QString::number(n * CanvasDesign::TwipsPerPixel, 'g', 10));
    return written.join(u',');
}

struct MeantForm {
    QString statement;
    std::optional<LineEdit> fix;   // the statement in the word's place, when it is made of what was written
};

// The statement as it was meant: the keyword in the word's place, up to and
// with the ";", when what follows the word fits that keyword and is short;
// else the keyword's usual form. Points and circles from another language
// count in pixels: pixel-sized numbers are given in twips.
MeantForm MeantStatement(QStringView text, const StatementWord& word, const Meant& meant, QStringView keywordText)
{
    const int keyword = meant.keyword;
    const Keyword::Row& row = Keyword::Of(keyword);
    const QChar wanted = row.form == Keyword::Form::Bare ? u';' : row.form == Keyword::Form::Equals ? u'=' : u'(';
    if (text[word.markAt] == wanted) {
        const qsizetype semicolon = text.indexOf(u';', word.markAt);
        const qsizetype end = semicolon < 0 ? text.size() : semicolon + 1;
        QString statement = keywordText.toString() + text.mid(word.at + word.length, end - word.at - word.length).toString();
        if (semicolon < 0)
            statement += u';';
        // The shapes whose bracketed numbers are twips.
        if (meant.elsewhere && row.form == Keyword::Form::Brackets && row.units == Keyword::Units::Twips) {
            const qsizetype close = statement.indexOf(u')');
            const qsizetype open = keywordText.size();
            const auto numbers = close > open ? PlainNumbers(QStringView(statement).mid(open + 1, close - open - 1))
                                              : std::nullopt;
            if (numbers && PixelSized(*numbers))
                statement.replace(open + 1, close - open - 1, InTwips(*numbers));
        }
        if (statement.size() <= 32 && statement.count(u' ') <= 2)
            return {statement, LineEdit{word.at, end - word.at, statement}};
    }
    return {QLatin1String(NoteTexts::Form[size_t(keyword)]), std::nullopt};
}

// Whether a value is written as a plain number: a sign, digits with at
// most one point, an exponent; or &H and hexadecimal or &O and octal digits.
// Blanks and tabs inside count for nothing, as when the number is read.
bool IsPlainNumber(QStringView value)
{
    QString text;
    for (const QChar c : value)
        if (!IsBlank(c))
            text.append(c);
    static const QRegularExpression plain(QStringLiteral(
        "^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$|^&[hH][0-9A-Fa-f]+$|^&[oO][0-7]+$"));
    return plain.match(text).hasMatch();
}

// The CurrentX or CurrentY value as the statement reads it: after the "=",
// less the last character, blanks off; empty when there is none.
QStringView PositionValue(QStringView text)
{
    const auto head = DropLast(PositionText(text));
    return head ? TrimBlanks(*head) : QStringView();
}

// ---------------------------------------------------------------------------
// The rules. Each looks at one line (the run's facts of it included) and
// adds its notes. They are asked only of the lines up to the one where the
// run stops: the lines after it never run.

// A keyword inside a longer word ("Beep" in "Beeper") runs all the same.
void KeywordInsideAWord(const LineFacts& line, Notes& notes)
{
    const QStringView text = line.trimmed;
    const qsizetype remark = RemarkStart(text);
    for (const int k : WrittenOrder(line)) {
        const qsizetype at = First(line, k);
        const qsizetype end = at + line.finder.Length(k);
        if (InRemark(line, k, remark))
            continue;   // told as a remark
        const bool before = at > 0 && IsWordPart(text[at - 1]);
        const bool after = end < text.size() && IsWordPart(text[end]);
        if (!before && !after)
            continue;
        qsizetype from = at, to = end;
        while (from > 0 && IsWordPart(text[from - 1]))
            --from;
        while (to < text.size() && IsWordPart(text[to]))
            ++to;
        NoteAtKeyword(line, k, NoteTexts::InsideAWord(line.finder.Text(k), text.mid(from, to - from), k, Fails(line, k)),
                      notes, InSmallLetters(text, from, to));
    }
}

// A keyword in the bracket text or between double quotes runs too, after
// or before the statement it stands in, by the table's order.
void KeywordInsideText(const LineFacts& line, Notes& notes)
{
    const QStringView text = line.trimmed;
    const auto brackets = FindBrackets(text);
    const qsizetype remark = RemarkStart(text);
    for (const int k : WrittenOrder(line)) {
        const qsizetype at = First(line, k);
        const qsizetype end = at + line.finder.Length(k);
        if ((at > 0 && IsWordPart(text[at - 1])) || (end < text.size() && IsWordPart(text[end]))
            || InRemark(line, k, remark))
            continue;   // told as a word, or as a remark
        const bool inQuotes = text.first(at).count(u'"') % 2 == 1;
        const bool inBrackets = brackets && brackets->open >= 0 && at > brackets->open && at < brackets->close;
        if (inQuotes || inBrackets)
            NoteAtKeyword(line, k, NoteTexts::InsideText(line.finder.Text(k), inQuotes, k, Fails(line, k)), notes,
                          InSmallLetters(text, at, end));
    }
}

// A keyword runs once a line: every occurrence after the first does
// nothing, and each is marked, the note saying how many stand in the line.
void KeywordTwice(const LineFacts& line, Notes& notes)
{
    for (const int k : WrittenOrder(line)) {
        const QStringView keyword = line.finder.Text(k);
        QList<qsizetype> later;
        for (qsizetype at = line.trimmed.indexOf(keyword, First(line, k) + keyword.size()); at >= 0;
             at = line.trimmed.indexOf(keyword, at + keyword.size()))
            later.append(at);
        if (later.isEmpty())
            continue;
        const QString text = NoteTexts::Twice(keyword, int(later.size()) + 1);
        for (const qsizetype at : later)
            notes.append({at, keyword.size(), text});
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
    NoteAtKeyword(line, *differs, NoteTexts::Order(names), notes);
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
                      NoteTexts::TwoEquals(line.finder.Text(present[0]), line.finder.Text(present[1])), notes);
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
    const QString mended = QStringLiteral("ShowMessage(%1.);").arg(message);
    notes.append({at, 1, styled ? NoteTexts::StyleDigit(digit, mended) : NoteTexts::BadStyleDigit(digit, mended),
                  LineEdit{at + 1, 0, QStringLiteral(".")}});
}

// What stands after the ";" of the line's "=" value taken away, when it
// holds no keyword of its own: a tab, or words.
std::optional<LineEdit> TailCut(const LineFacts& line)
{
    const QStringView text = line.trimmed;
    const qsizetype semicolon = text.indexOf(u';', text.indexOf(u'='));
    if (semicolon < 0 || line.finder.Find(text.mid(semicolon + 1)).present != 0)
        return std::nullopt;
    return LineEdit{semicolon + 1, text.size() - semicolon - 1, QString()};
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
            notes.append({blanks->first, blanks->second, NoteTexts::BlankInMode(text[blanks->first]),
                          LineEdit{blanks->first, blanks->second, QString()}});
    }
    if (line.keywords.Has(Keyword::DrawEllipse) && brackets) {
        for (qsizetype from = brackets->open + 1; from <= brackets->close;) {
            qsizetype to = text.indexOf(u',', from);
            if (to < 0 || to > brackets->close)
                to = brackets->close;
            if (const auto blanks = BlanksAfterDigit(text, from, to)) {
                notes.append({blanks->first, blanks->second, NoteTexts::BlankInEllipse(text[blanks->first]),
                              LineEdit{blanks->first, blanks->second, QString()}});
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
    for (const int k : Keyword::With<Keyword::Argument::Colour>()) {
        if (!line.keywords.Has(k))
            continue;
        const auto colour = ColourText(text);
        if (!colour || colour->isEmpty())
            break;
        if (colour->contains(u';')) {
            if (valueTakers == 1)
                NoteAtKeyword(line, k, NoteTexts::ValueRunsOn(line.finder.Text(k), true), notes, TailCut(line));
            break;
        }
        const auto [from, to] = InnerSpan(*colour);
        const QStringView name = colour->mid(from, to - from);
        if ((from > 0 || to < colour->size()) && AttributeTables::ColourByName(name)) {
            const qsizetype at = PlaceIn(line, *colour) + (from > 0 ? 0 : to);
            const qsizetype length = from > 0 ? from : colour->size() - to;
            notes.append({at, length, NoteTexts::BlankInColour(text[at], line.finder.Text(k), name),
                          LineEdit{at, length, QString()}});
        }
        break;   // both colour statements cut the same text
    }
    if (line.keywords.Has(Keyword::Delay)) {
        const auto delay = DelayText(text);
        if (delay && delay->contains(u';')) {
            if (valueTakers == 1)
                NoteAtKeyword(line, Keyword::Delay, NoteTexts::ValueRunsOn(line.finder.Text(Keyword::Delay), false), notes,
                              TailCut(line));
        } else if (delay) {
            const qsizetype at = PlaceIn(line, *delay);
            if (const auto blanks = BlanksAfterDigit(text, at, at + delay->size()))
                notes.append({blanks->first, blanks->second, NoteTexts::BlankInDelay(text[blanks->first]),
                              LineEdit{blanks->first, blanks->second, QString()}});
        }
    }
}

// A colour name the table does not hold: the run shows a box and applies
// the colour that was current.
void UnknownColourName(const LineFacts& line, Notes& notes)
{
    for (const int k : Keyword::With<Keyword::Argument::Colour>()) {
        if (!FactAt(line, StepFact::Box, k))
            continue;
        const auto colour = ColourText(line.trimmed);
        if (!colour || colour->contains(u';'))
            continue;
        const auto [from, to] = InnerSpan(*colour);
        const QStringView name = colour->mid(from, to - from);
        if (AttributeTables::ColourByName(name))
            continue;   // a blank around a good name: told above
        const qsizetype at = PlaceIn(line, *colour) + from;
        if (name.contains(u'"')) {
            QString unquoted = name.toString();
            unquoted.remove(u'"');
            std::optional<LineEdit> fix;
            if (AttributeTables::ColourByName(unquoted))
                fix = LineEdit{at, name.size(), unquoted};
            notes.append({at, name.size(), NoteTexts::QuotedColour(line.finder.Text(k), unquoted), fix});
            continue;
        }
        notes.append({name.isEmpty() ? First(line, k) : at, name.isEmpty() ? line.finder.Length(k) : name.size(),
                      NoteTexts::UnknownColour(name, k == Keyword::BkColour)});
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
    notes.append({PlaceIn(line, written), written.size(), NoteTexts::DelayTooLong(written, count)});
}

// A Mode number without a size of its own: a box, and the size stays.
void ModeWithoutASize(const LineFacts& line, Notes& notes)
{
    if (!FactAt(line, StepFact::Box, Keyword::Mode))
        return;
    const auto value = GetBracketText(line.trimmed);
    const auto mode = value ? RoundTo16(ReadNumber(value->View())) : std::nullopt;
    if (mode)
        NoteAtKeyword(line, Keyword::Mode, NoteTexts::ModeWithoutSize(*mode), notes);
}

// Text, points, circles and lines drawn in the background's colour, and
// text in the white a Stop leaves.
void DrawnUnseen(const LineFacts& line, Notes& notes)
{
    for (const StepFact& fact : line.facts) {
        if (fact.kind == StepFact::HiddenText)
            NoteAtKeyword(line, fact.keyword, NoteTexts::HiddenText(fact.back), notes);
        else if (fact.kind == StepFact::TextInLeftColour)
            NoteAtKeyword(line, fact.keyword, NoteTexts::TextInLeftColour, notes);
        else if (fact.kind == StepFact::HiddenShape)
            NoteAtKeyword(line, fact.keyword, NoteTexts::HiddenShape(Keyword::Of(fact.keyword).shape, fact.back), notes);
        else if (fact.kind == StepFact::HiddenLine)
            NoteAtKeyword(line, fact.keyword, NoteTexts::HiddenLine(fact.back), notes);
    }
}

// The text after the last CR never runs, statements and all.
void LastLineWithoutBreak(const LineFacts& line, Notes& notes)
{
    for (const int k : StatementOrder()) {
        if (line.keywords.Has(k)) {
            notes.append({0, line.trimmed.size(), NoteTexts::NeverRuns});
            return;
        }
    }
}


// A word written as a statement that is no keyword: the keyword it was
// meant to be, when one is near; else, on a line that runs nothing, that
// the line does nothing. Words in a remark, and lines that are a title
// ("Title: ..."), are left alone.
void WordsThatAreNoKeyword(const LineFacts& line, Notes& notes)
{
    const QStringView text = line.trimmed;
    const qsizetype remark = RemarkStart(text);
    const QList<StatementWord> words = StatementWords(text);
    bool told = false;
    for (const StatementWord& word : words) {
        if (remark >= 0 && word.at >= remark)
            break;
        const QStringView written = text.mid(word.at, word.length);
        if (line.finder.Find(written).present != 0)
            continue;   // a keyword stands in it, and runs
        if (const auto meant = MeantKeyword(written, line.finder)) {
            const QStringView keyword = line.finder.Text(meant->keyword);
            const MeantForm form = MeantStatement(text, word, *meant, keyword);
            notes.append({word.at, word.length, NoteTexts::NotAKeyword(written, keyword, form.statement, meant->caseOnly),
                          form.fix});
            told = true;
        }
    }
    if (told || line.keywords.present != 0 || remark == 0 || text.isEmpty())
        return;
    qsizetype end = 0;
    while (end < text.size() && IsWordPart(text[end]))
        ++end;
    if (end < text.size() && text[end] == u':')
        return;   // a title or a label
    if (!words.isEmpty() && words.first().at == 0)
        notes.append({0, words.first().length, NoteTexts::RunsNothing(text.first(words.first().length))});
    else if (text.endsWith(u';'))
        notes.append({0, text.size(), NoteTexts::RunsNothing(QStringView())});
}

// A keyword in text that reads like a remark runs all the same.
void KeywordInRemark(const LineFacts& line, Notes& notes)
{
    const qsizetype from = RemarkStart(line.trimmed);
    if (from < 0)
        return;
    for (const int k : WrittenOrder(line)) {
        const qsizetype at = First(line, k);
        if (at < from)
            continue;
        const auto [wordFrom, wordTo] = WordAround(line.trimmed, at, at + line.finder.Length(k));
        NoteAtKeyword(line, k,
                      NoteTexts::InRemark(line.finder.Text(k), line.trimmed.mid(wordFrom, wordTo - wordFrom).toString().toLower(),
                                     k, Fails(line, k)),
                      notes, InSmallLetters(line.trimmed, wordFrom, wordTo));
    }
}

// Numbers after those a statement reads: Plot and DrawLine read two,
// Mode, Delay, CurrentX and CurrentY one, and the rest is left out.
void ExtraNumbersLeftOut(const LineFacts& line, Notes& notes)
{
    const QStringView text = line.trimmed;
    const auto brackets = FindBrackets(text);
    for (const int k : {Keyword::Plot, Keyword::DrawLine}) {
        if (!line.keywords.Has(k) || Fails(line, k) || !brackets || brackets->open < 0 || !text.contains(u';'))
            continue;
        const QStringView inner = text.mid(brackets->open + 1, brackets->close - brackets->open - 1);
        const qsizetype first = inner.indexOf(u',');
        const qsizetype second = first < 0 ? -1 : inner.indexOf(u',', first + 1);
        if (second < 0)
            break;
        QStringList numbers;
        for (const QString& number : inner.toString().split(u','))
            numbers.append(TrimBlanks(number).toString());
        const qsizetype at = brackets->open + 1 + second;
        notes.append({at, brackets->close - at,
                      NoteTexts::TwoNumbersLeftOut(line.finder.Text(k), text.mid(at, brackets->close - at), numbers,
                                                   k == Keyword::DrawLine)});
        break;   // both cut the same brackets
    }
    auto oneNumber = [&](int k, QStringView value, bool bracketed) {
        const qsizetype comma = value.indexOf(u',');
        if (comma <= 0 || Fails(line, k))
            return;
        const qsizetype at = PlaceIn(line, value) + comma;
        notes.append({at, value.size() - comma,
                      NoteTexts::OneNumberLeftOut(line.finder.Text(k), value.mid(comma), TrimBlanks(value.first(comma)),
                                                  bracketed),
                      LineEdit{at, value.size() - comma, QString()}});
    };
    if (line.keywords.Has(Keyword::Mode) && text.contains(u';') && brackets && brackets->open >= 0
        && !text.mid(brackets->open, brackets->close - brackets->open).contains(u'"'))
        oneNumber(Keyword::Mode, text.mid(brackets->open + 1, brackets->close - brackets->open - 1), true);
    if (EqualsStatements(line) != 1 || !text.contains(u';') || !text.contains(u'='))
        return;
    if (line.keywords.Has(Keyword::Delay))
        if (const auto delay = DelayText(text))
            oneNumber(Keyword::Delay, TrimBlanks(*delay), false);
    for (const int k : Keyword::With<Keyword::Argument::Position>())
        if (line.keywords.Has(k))
            oneNumber(k, PositionValue(text), false);
}

// A ")" inside the text of TextOut or ShowMessage ends the text there.
void TextEndsEarly(const LineFacts& line, Notes& notes)
{
    const QStringView text = line.trimmed;
    const auto brackets = FindBrackets(text);
    if (!brackets || brackets->open < 0)
        return;
    for (const int k : Keyword::With<Keyword::Argument::Text>()) {
        if (!line.keywords.Has(k) || First(line, k) > brackets->open || Fails(line, k))
            continue;
        const qsizetype semicolon = text.indexOf(u';', brackets->close);
        const qsizetype end = semicolon < 0 ? text.size() : semicolon;
        const qsizetype last = text.lastIndexOf(u')', end - 1);
        if (last <= brackets->close)
            return;
        QString shown = text.mid(brackets->open + 1, brackets->close - brackets->open - 1).toString();
        shown.remove(u'"');
        QString meant = text.mid(brackets->open + 1, last - brackets->open - 1).toString();
        meant.replace(u'(', u'[').replace(u')', u']');
        const QString mended = QStringLiteral("%1(%2);").arg(line.finder.Text(k), meant);
        auto wordsIn = [](const QString& s) { return s.split(u' ', Qt::SkipEmptyParts).size(); };
        const bool named = wordsIn(mended) <= 5;
        std::optional<LineEdit> fix;
        if (named)
            fix = LineEdit{brackets->open + 1, last - brackets->open - 1, meant};
        notes.append({brackets->close, 1,
                      NoteTexts::CutEarly(k == Keyword::TextOut, wordsIn(shown) <= 4 ? QStringView(shown) : QStringView(),
                                     named ? QStringView(mended) : QStringView()),
                      fix});
        return;
    }
}

// A CurrentX or CurrentY value that is not written as a number: the run
// reads what it can, 0 when nothing, and says nothing.
void PositionNotANumber(const LineFacts& line, Notes& notes)
{
    const QStringView text = line.trimmed;
    if (EqualsStatements(line) != 1 || !text.contains(u';') || !text.contains(u'='))
        return;
    for (const int k : Keyword::With<Keyword::Argument::Position>()) {
        if (!line.keywords.Has(k) || Fails(line, k))
            continue;
        const QStringView value = PositionValue(text);
        if (value.isEmpty() || value.contains(u',') || IsPlainNumber(value))
            continue;
        const auto number = RoundTo16(ReadNumber(value));
        if (!number)
            continue;
        std::optional<LineEdit> fix;
        if (*number != 0)
            fix = LineEdit{PlaceIn(line, value), value.size(), QString::number(*number)};
        notes.append({PlaceIn(line, value), value.size(), NoteTexts::NotANumber(value, line.finder.Text(k), *number), fix});
    }
}

// A point, circle or line end the run put off the canvas: where it landed,
// in pixels, and the unit its statement counts in.
void OffTheCanvas(const LineFacts& line, Notes& notes)
{
    const QStringView text = line.trimmed;
    for (const StepFact& fact : line.facts) {
        if (fact.kind != StepFact::OffCanvas)
            continue;
        QString note;
        const Keyword::Shape shape = Keyword::Of(fact.keyword).shape;
        if (shape == Keyword::Shape::Point) {
            note = NoteTexts::OffPoint(fact.x, fact.y);
        } else if (shape == Keyword::Shape::Line) {
            note = NoteTexts::OffLineEnd(fact.x, fact.y);
        } else {
            const double reach = fact.radius + CanvasDesign::DrawWidth;
            const bool outside = fact.x + reach < 0 || fact.y + reach < 0 || fact.x - reach > CanvasDesign::PixelWidth
                || fact.y - reach > CanvasDesign::PixelHeight;
            note = NoteTexts::OffCircle(std::round(fact.x), std::round(fact.y), std::round(fact.radius), !outside);
        }
        const auto brackets = FindBrackets(text);
        if (brackets && brackets->open >= 0) {
            const auto [from, to] = InnerSpan(text.mid(brackets->open + 1, brackets->close - brackets->open - 1));
            notes.append({brackets->open + 1 + from, to - from, note});
        } else {
            NoteAtKeyword(line, fact.keyword, note, notes);
        }
    }
}

// A BkColour over a drawing that showed fills it away.
void BackgroundOverADrawing(const LineFacts& line, Notes& notes)
{
    if (FactAt(line, StepFact::BackWipes, Keyword::BkColour))
        NoteAtKeyword(line, Keyword::BkColour, NoteTexts::BackWipes, notes);
}

// Text printed with only one of CurrentX and CurrentY set goes on where it
// was: told at the line that set the other to 0, or else at the one's.
void TextPlaceHalfSet(const LineFacts& line, Notes& notes)
{
    for (const StepFact& fact : line.facts) {
        const int other = fact.keyword == Keyword::CurrentX ? Keyword::CurrentY : Keyword::CurrentX;
        if (fact.kind == StepFact::PositionHalfSet) {
            NoteAtKeyword(line, fact.keyword,
                          NoteTexts::PositionAlone(line.finder.Text(fact.keyword), line.finder.Text(other)), notes);
        } else if (fact.kind == StepFact::PositionZero) {
            const QStringView value = PositionValue(line.trimmed);
            if (EqualsStatements(line) == 1 && IsPlainNumber(value))   // else told as no number
                notes.append({PlaceIn(line, value), value.size(),
                              NoteTexts::PositionZero(line.finder.Text(fact.keyword), fact.keyword == Keyword::CurrentX),
                              LineEdit{PlaceIn(line, value), value.size(), QStringLiteral("1")}});
        }
    }
}

// A Delay with a decimal point: the count is tenths, rounded to a whole
// one, so Delay=1.5 waits 0.2 seconds where one and a half were meant.
void DelayWithAPoint(const LineFacts& line, Notes& notes)
{
    if (!line.keywords.Has(Keyword::Delay) || Fails(line, Keyword::Delay) || EqualsStatements(line) != 1)
        return;
    const auto delay = DelayText(line.trimmed);
    if (!delay)
        return;
    const QStringView written = TrimBlanks(*delay);
    if (!written.contains(u'.') || !IsPlainNumber(written))
        return;
    const double seconds = ReadNumber(written);
    const auto count = RoundTo16(seconds);
    const auto meant = RoundTo16(seconds * 10);
    if (!count || !meant)
        return;
    const bool fits = *meant >= 0 && *meant <= ModPas::MaxDelay;
    std::optional<LineEdit> fix;
    if (fits)
        fix = LineEdit{PlaceIn(line, written), written.size(), QString::number(*meant)};
    notes.append({PlaceIn(line, written), written.size(),
                  NoteTexts::DelayWithAPoint(written, *count, fits ? std::optional<int>(*meant) : std::nullopt), fix});
}

// A TextColour after a text or drawing that showed, which no later text,
// point, circle or line is drawn in: set after what it was meant for.
void ColourNothingUses(const LineFacts& line, Notes& notes)
{
    if (!FactAt(line, StepFact::ColourUnused, Keyword::TextColour) || Fails(line, Keyword::TextColour)
        || FactAt(line, StepFact::Box, Keyword::TextColour))
        return;
    const auto colour = ColourText(line.trimmed);
    const QString statement = colour && AttributeTables::ColourByName(*colour)
        ? QStringLiteral("%1=%2;").arg(line.finder.Text(Keyword::TextColour), *colour)
        : QString();
    NoteAtKeyword(line, Keyword::TextColour, NoteTexts::ColourUnused(statement), notes);
}

// Points, circles and text places of a program whose every one would fit
// the canvas in pixels: twips taken for pixels, the whole drawing in the
// canvas's top-left corner. Each is told where it lands, and the numbers
// in twips.
void TwipsTakenForPixels(const LineFacts& line, Notes& notes)
{
    const QStringView text = line.trimmed;
    for (const StepFact& fact : line.facts) {
        if (fact.kind != StepFact::TwipsAsPixels)
            continue;
        if (fact.keyword == Keyword::TextOut) {
            NoteAtKeyword(line, fact.keyword, NoteTexts::TextInTheCorner(fact.x, fact.y), notes);
            continue;
        }
        const auto brackets = FindBrackets(text);
        if (!brackets || brackets->open < 0)
            continue;
        const QStringView inner = text.mid(brackets->open + 1, brackets->close - brackets->open - 1);
        const auto [from, to] = InnerSpan(inner);
        const bool circle = Keyword::Of(fact.keyword).shape == Keyword::Shape::Circle;
        QList<double> numbers{fact.x, fact.y};
        if (circle)
            numbers.append(fact.radius);
        const QString twips = InTwips(numbers);
        const QString statement = QStringLiteral("%1(%2);").arg(line.finder.Text(fact.keyword), twips);
        // The numbers as written become the same numbers in twips; a
        // bracket text that holds more than them is left as it is.
        const auto written = PlainNumbers(inner);
        std::optional<LineEdit> fix;
        if (written && written->size() == numbers.size())
            fix = LineEdit{brackets->open + 1 + from, to - from, twips};
        notes.append({brackets->open + 1 + from, to - from,
                      NoteTexts::ShapeInTheCorner(circle, fact.x, fact.y, fact.radius, statement),
                      fix});
    }
}

// A circle of radius 0 is a dot.
void RadiusZero(const LineFacts& line, Notes& notes)
{
    if (!FactAt(line, StepFact::ZeroRadius, Keyword::DrawEllipse))
        return;
    const auto brackets = FindBrackets(line.trimmed);
    if (!brackets || brackets->open < 0) {
        NoteAtKeyword(line, Keyword::DrawEllipse, NoteTexts::ZeroRadius, notes);
        return;
    }
    const QStringView inner = line.trimmed.mid(brackets->open + 1, brackets->close - brackets->open - 1);
    const qsizetype comma = inner.lastIndexOf(u',');
    const auto [from, to] = InnerSpan(inner.mid(comma + 1));
    notes.append({brackets->open + 1 + comma + 1 + from, to - from, NoteTexts::ZeroRadius});
}

// Quotes in the text of TextOut or ShowMessage: single quotes round it are
// shown as they are, and double quotes anywhere are taken out, those round
// the text as meant, the others not. A style after the closing quote, as
// in "Hello",3, is the box's.
void QuotesInText(const LineFacts& line, Notes& notes)
{
    const QStringView text = line.trimmed;
    const auto brackets = FindBrackets(text);
    if (!brackets || brackets->open < 0 || !text.contains(u';'))
        return;
    for (const int k : {Keyword::ShowMessage, Keyword::TextOut}) {
        if (!line.keywords.Has(k) || First(line, k) > brackets->open || Fails(line, k))
            continue;
        const bool box = k == Keyword::ShowMessage;
        const qsizetype innerAt = brackets->open + 1;
        const QStringView inner = text.mid(innerAt, brackets->close - innerAt);
        auto [from, to] = InnerSpan(inner);
        // The text the quotes may wrap: without the box's style digit.
        qsizetype end = to;
        if (box && end - from >= 2 && IsDigit(inner[end - 1]) && inner[end - 2] == u',')
            end -= 2;
        const QStringView body = inner.mid(from, end - from);
        if (body.size() >= 2 && body.front() == u'\'' && body.back() == u'\'' && !body.contains(u'"')) {
            const QString without = body.mid(1, body.size() - 2).toString();
            const QString mended = QStringLiteral("%1(%2);").arg(line.finder.Text(k), without + inner.mid(end, to - end).toString());
            notes.append({innerAt + from, 1, NoteTexts::SingleQuotes(box, without, mended),
                          LineEdit{innerAt + from, end - from, without}});
            return;
        }
        // Double quotes round the text, blanks aside, are the form meant.
        qsizetype innerFrom = 0, innerTo = body.size();
        const qsizetype lastQuote = body.lastIndexOf(u'"');
        if (body.startsWith(u'"') && lastQuote > 0 && lastQuote == body.size() - 1) {
            innerFrom = 1;
            innerTo = body.size() - 1;
        }
        const qsizetype stray = body.mid(innerFrom, innerTo - innerFrom).indexOf(u'"');
        if (stray < 0)
            continue;
        QString shown = body.toString();
        shown.remove(u'"');
        QString mended = body.toString();
        for (qsizetype i = innerFrom; i < innerTo; ++i)
            if (mended[i] == u'"')
                mended[i] = u'\'';
        const QString statement = QStringLiteral("%1(%2);").arg(line.finder.Text(k), mended + inner.mid(end, to - end).toString());
        notes.append({innerAt + from + innerFrom + stray, 1, NoteTexts::DoubleQuotesDropped(box, shown, statement),
                      LineEdit{innerAt + from, end - from, mended}});
        return;
    }
}

struct RuleRow {
    bool onLinesThatRun;    // else on the text after the last CR alone
    void (*rule)(const LineFacts&, Notes&);
};

// The note rules, in the order their notes are given within a line.
constexpr RuleRow Rules[] = {
    {true, WordsThatAreNoKeyword},
    {true, KeywordInRemark},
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
    {true, OffTheCanvas},
    {true, BackgroundOverADrawing},
    {true, TextPlaceHalfSet},
    {true, ExtraNumbersLeftOut},
    {true, TextEndsEarly},
    {true, PositionNotANumber},
    {true, DelayWithAPoint},
    {true, ColourNothingUses},
    {true, TwipsTakenForPixels},
    {true, RadiusZero},
    {true, QuotesInText},
    {false, LastLineWithoutBreak},
};

} // namespace

QList<LineNote> LineNotes(const LineFacts& line)
{
    Notes notes;
    // A line without a keyword, where the run did nothing, can only be a
    // word meant as one; an empty line earns nothing. Most lines of a long
    // text of blank lines are asked nothing more.
    if (line.keywords.present == 0 && line.facts.empty()) {
        if (line.runs && !line.trimmed.isEmpty())
            WordsThatAreNoKeyword(line, notes);
        return notes;
    }
    for (const RuleRow& row : Rules)
        if (row.onLinesThatRun == line.runs)
            row.rule(line, notes);
    return notes;
}
