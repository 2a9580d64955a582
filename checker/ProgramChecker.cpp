#include "checker/ProgramChecker.h"

#include "checker/Blanks.h"
#include "checker/CheckCanvas.h"
#include "engine/Diagnostics.h"
#include "checker/ErrorMends.h"
#include "engine/KeywordFinder.h"
#include "checker/NoteRules.h"
#include "engine/RunSession.h"
#include "engine/Scanning.h"
#include "engine/SourceLines.h"
#include "host/RecordingHost.h"

#include <QSet>

#include <algorithm>
#include <climits>
#include <span>
#include <vector>

namespace {

// Follows a run step by step and turns what it hears and sees into facts,
// each with the line and the statement it happened at, numbered in the
// order they happen (hidden lines among them, the facts the text position
// gives not).
class StepFollower : public RunWatch {
public:
    // The statements' state, where the text position is read, and the canvas.
    void Follow(const ModPas& state, const CheckCanvas& on)
    {
        modPas = &state;
        canvas = &on;
    }

    void StepStarts(int lineNumber, int keyword) override
    {
        line = lineNumber;
        this->keyword = keyword;
    }

    void Heard(const HostEvent& event)
    {
        switch (event.kind) {
        case HostEvent::Error:
            Fact({StepFact::Error, line, keyword, event.code});
            awaitingErrorBox = true;
            break;
        case HostEvent::Message:
            if (awaitingErrorBox)
                ErrorText(event.text);
            else
                Fact({StepFact::Box, line, keyword, 0, event.text});
            awaitingErrorBox = false;
            break;
        case HostEvent::Prompt:
        case HostEvent::Beep:
        case HostEvent::Delay:
            break;
        }
    }

    void Saw(const CheckCanvas::Seen& seen)
    {
        switch (seen.sight) {
        case CheckCanvas::HiddenText: Add(StepFact::HiddenText, seen); break;
        case CheckCanvas::HiddenShape: Add(StepFact::HiddenShape, seen); break;
        case CheckCanvas::TextInLeftColour: Add(StepFact::TextInLeftColour, seen); break;
        case CheckCanvas::BackWipes: Add(StepFact::BackWipes, seen); break;
        case CheckCanvas::OffPoint:
        case CheckCanvas::OffCircle:
            Add(StepFact::OffCanvas, seen);
            break;
        case CheckCanvas::HiddenLine:
            Add(StepFact::HiddenLine, seen);
            break;
        // A line in the background's colour that a shown line goes on from
        // only moved the pen, as it was meant to.
        case CheckCanvas::OffLineEnd:
            PenMoved();
            Add(StepFact::OffCanvas, seen);
            break;
        case CheckCanvas::ShownLine:
            PenMoved();
            break;
        case CheckCanvas::TwipsPoint:
        case CheckCanvas::TwipsCircle:
        case CheckCanvas::TwipsText:
            Add(StepFact::TwipsAsPixels, seen);
            break;
        case CheckCanvas::ZeroRadius:
            Add(StepFact::ZeroRadius, seen);
            break;
        }
    }

protected:
    // A fact, numbered serial; the next is numbered one more.
    virtual void Told(const StepFact& fact) = 0;
    // The text of the error just told.
    virtual void ErrorText(const QString& text) = 0;
    // Every hidden line told so far only moved the pen: none of them counts.
    virtual void PenMoved() = 0;

    const ModPas* modPas = nullptr;
    const CheckCanvas* canvas = nullptr;
    qsizetype serial = 0;
    int line = 0;
    int keyword = 0;

private:
    void Fact(const StepFact& fact)
    {
        Told(fact);
        ++serial;
    }

    void Add(StepFact::Kind kind, const CheckCanvas::Seen& seen)
    {
        StepFact fact{kind, line, keyword};
        fact.x = seen.x;
        fact.y = seen.y;
        fact.radius = seen.radius;
        fact.back = seen.back;
        Fact(fact);
    }

    bool awaitingErrorBox = false;
};

// What a later step decides about an earlier line, found by a first run so
// that the second can hand each line on as soon as the run has left it: a
// hidden line counts only when no pen move follows it, and the text
// position's fact goes to the line that set CurrentX or CurrentY, told
// when text is printed, however much later.
struct Foresight {
    struct Position {
        int line;
        qsizetype serial;   // the facts before it; it comes before the line's fact of that number
        StepFact::Kind kind;
        int keyword;
    };
    QList<Position> positions;   // by line, at most one a line
    qsizetype lastPenMove = 0;   // the facts before the last pen move
    QList<int> unusedColours;    // the lines of TextColours nothing later draws in, in order
    // Every point, circle and text place of the run would fit the canvas
    // in pixels, and there is at least one: twips taken for pixels.
    bool twipsAsPixels = false;
};

// The first run: it keeps what Foresight needs, no fact.
class Foreseer : public StepFollower {
public:
    void StepStarts(int lineNumber, int keyword) override
    {
        StepFollower::StepStarts(lineNumber, keyword);
        if (keyword == Keyword::CurrentX)
            xLine = line;
        else if (keyword == Keyword::CurrentY)
            yLine = line;
        else if (keyword == Keyword::TextOut)
            PositionBeforeText();
        FollowColour(keyword);
    }

    Foresight Seen()
    {
        ColourUnused();
        seen.twipsAsPixels = twipsPlaces > 0 && twipsFit;
        std::stable_sort(seen.positions.begin(), seen.positions.end(),
                         [](const Foresight::Position& a, const Foresight::Position& b) { return a.line < b.line; });
        return std::move(seen);
    }

private:
    void Told(const StepFact& fact) override
    {
        if (fact.kind != StepFact::TwipsAsPixels)
            return;
        ++twipsPlaces;
        // The whole drawing in twips would lie within the canvas in pixels,
        // so in twips it lies in the canvas's top-left fifteenth.
        twipsFit = twipsFit && fact.x >= 0 && fact.y >= 0 && fact.radius >= 0
            && fact.x + fact.radius <= CanvasDesign::PixelWidth && fact.y + fact.radius <= CanvasDesign::PixelHeight;
    }
    void ErrorText(const QString&) override {}
    void PenMoved() override { seen.lastPenMove = serial; }

    // A TextColour set after something showed is used by the next text or
    // line, or by the next point or circle unless a BkColour has set their
    // colour meanwhile; one that the next TextColour or the run's end finds
    // unused is told.
    void FollowColour(int keyword)
    {
        if (keyword == Keyword::TextColour) {
            ColourUnused();
            colourLine = canvas->EverShown() ? line : 0;
            shapesUseColour = true;
            return;
        }
        if (keyword == Keyword::BkColour) {
            shapesUseColour = false;
            return;
        }
        switch (Keyword::Of(keyword).shape) {
        case Keyword::Shape::Text:
        case Keyword::Shape::Line:
            colourLine = 0;
            break;
        case Keyword::Shape::Point:
        case Keyword::Shape::Circle:
            if (shapesUseColour)
                colourLine = 0;
            break;
        default:
            break;
        }
    }
    void ColourUnused()
    {
        if (colourLine != 0)
            seen.unusedColours.append(colourLine);
        colourLine = 0;
    }

    // Text goes to a place of its own only while both CurrentX and CurrentY
    // are set. When text is printed with one of them alone, the line that
    // set the other to 0 before the one was set is told (a 0 set after it
    // switches the place off, as meant), or else the line that set the one;
    // each line once.
    void PositionBeforeText()
    {
        const bool x = modPas->TextX() != 0, y = modPas->TextY() != 0;
        if (x == y)
            return;
        const int zeroLine = x ? yLine : xLine;
        const int oneLine = x ? xLine : yLine;
        if (zeroLine != 0 && zeroLine > oneLine)
            return;
        const bool zeroSet = zeroLine != 0;
        const int setLine = zeroSet ? zeroLine : (x ? xLine : yLine);
        const int setKeyword = (x == zeroSet) ? Keyword::CurrentY : Keyword::CurrentX;
        if (setLine == 0 || toldHalf.contains(setLine))
            return;
        toldHalf.insert(setLine);
        seen.positions.append({setLine, serial, zeroSet ? StepFact::PositionZero : StepFact::PositionHalfSet, setKeyword});
    }

    Foresight seen;
    QSet<int> toldHalf;
    int xLine = 0, yLine = 0;
    int colourLine = 0;   // the TextColour not used yet, 0 for none
    bool shapesUseColour = true;
    qsizetype twipsPlaces = 0;
    bool twipsFit = true;
};

// A fresh workbench, with start's colours, on a host that answers OK and
// never pauses and a canvas that draws nothing; what they hear and see
// goes to the follower of the run.
class CheckRun {
public:
    explicit CheckRun(const CheckStart& start)
        : canvas(start.fore, start.back, [this](const CheckCanvas::Seen& seen) { follower->Saw(seen); }),
          session(canvas, host)
    {
        host.SetKeepsEvents(false);   // the follower keeps what it needs
        host.SetListener([this](const HostEvent& event) { follower->Heard(event); });
        session.Statements().SetDrawColour(start.drawColour);
    }

    const QStringList& KeywordTable() { return session.Driver().KeywordTable(); }

    void Run(const QString& source, StepFollower& by)
    {
        follower = &by;
        by.Follow(session.Statements(), canvas);
        session.Driver().TCompile(source, canvas, host, session.Statements(), &by);
    }

private:
    StepFollower* follower = nullptr;
    RecordingHost host;
    CheckCanvas canvas;
    RunSession session;
};

int Column(qsizetype place) { return int(place) + 1; }

// Where the ";" of a statement goes: after a bare one's keyword itself
// (Beep, Cls), after the ")" of a statement with brackets, else at the end
// of the line; the forms are the keywords' rows'.
qsizetype WhereSemicolonGoes(QStringView line, int keyword, qsizetype at, qsizetype length)
{
    const Keyword::Form form =
        keyword >= 0 && keyword < Keyword::Count ? Keyword::Of(keyword).form : Keyword::Form::Marker;
    if (form == Keyword::Form::Bare)
        return at + length;
    const bool bracketed = form == Keyword::Form::Brackets;
    const qsizetype close = line.indexOf(u')', at + length);
    if (bracketed && close >= 0)
        return close + 1;
    qsizetype end = line.size();
    while (end > at + length && IsBlank(line[end - 1]))
        --end;
    return end;
}

// The source's lines, each looked at once the run has left it: its
// errors from the run's facts, then the rules' notes, handed on at once.
class LineWalk {
public:
    LineWalk(QStringView text, const KeywordFinder& finder, const Foresight& foresight, const FindingSink& found)
        : text(text), finder(finder), positions(foresight.positions), unusedColours(foresight.unusedColours),
          found(found), lines(text)
    {
    }

    // Every line up to number; facts are all of those lines' not looked at
    // yet, in line order, each with its number in serials. False once the
    // sink has ended the check.
    bool LookUpTo(int number, std::span<const StepFact> facts, std::span<const qsizetype> serials)
    {
        qsizetype next = 0;
        while (going && lastNumber < number) {
            const auto line = lines.Next();
            if (!line)
                break;
            lastNumber = line->number;
            Look(line->number, line->start, line->length, true, facts, serials, next);
        }
        return going;
    }

    // The lines left up to stopLine, where the run stopped (INT_MAX when
    // it did not); then, when no line comes after those, the text after the
    // last CR, which never runs.
    bool LookAtRest(int stopLine, std::span<const StepFact> facts, std::span<const qsizetype> serials)
    {
        qsizetype next = 0;
        if (!LookUpTo(stopLine, facts, serials) || lines.Next())
            return going;
        if (lines.RestStart() < text.size())
            Look(lastNumber + 1, lines.RestStart(), text.size() - lines.RestStart(), false, {}, {}, next);
        return going;
    }

    bool Going() const { return going; }

private:
    void Hand(const Finding& finding) { going = going && found(finding); }

    void Look(int number, qsizetype start, qsizetype length, bool runs, std::span<const StepFact> facts,
              std::span<const qsizetype> serials, qsizetype& nextFact)
    {
        // An empty line runs nothing and earns nothing: no statement set
        // a fact on it.
        if (length == 0 && (nextFact >= qsizetype(facts.size()) || facts[size_t(nextFact)].line != number))
            return;
        const QStringView written = text.mid(start, length);
        const QStringView trimmed = TrimBlanks(written);
        const qsizetype offset = trimmed.data() - written.data();
        const LineKeywords keywords = finder.Find(trimmed);
        const qsizetype from = nextFact;
        while (nextFact < qsizetype(facts.size()) && facts[size_t(nextFact)].line == number)
            ++nextFact;
        std::span<const StepFact> own = facts.subspan(size_t(from), size_t(nextFact - from));

        // The text position's fact, among the line's own where the run told it.
        while (nextPosition < positions.size() && positions[nextPosition].line < number)
            ++nextPosition;
        bool ownCopied = false;
        if (nextPosition < positions.size() && positions[nextPosition].line == number) {
            ownCopied = true;
            const Foresight::Position& position = positions[nextPosition++];
            const auto before = std::lower_bound(serials.begin() + from, serials.begin() + nextFact, position.serial);
            const auto at = own.begin() + (before - (serials.begin() + from));
            withPosition.assign(own.begin(), at);
            withPosition.push_back({position.kind, number, position.keyword});
            withPosition.insert(withPosition.end(), at, own.end());
            own = withPosition;
        }

        // A TextColour that nothing later draws in, told where it stands.
        while (nextUnusedColour < unusedColours.size() && unusedColours[nextUnusedColour] < number)
            ++nextUnusedColour;
        if (nextUnusedColour < unusedColours.size() && unusedColours[nextUnusedColour] == number) {
            ++nextUnusedColour;
            if (!ownCopied)
                withPosition.assign(own.begin(), own.end());
            withPosition.push_back({StepFact::ColourUnused, number, Keyword::TextColour});
            own = withPosition;
        }

        for (const StepFact& fact : own) {
            if (fact.kind != StepFact::Error)
                continue;
            const bool wholeLine = fact.keyword == Keyword::Begin;
            qsizetype at = wholeLine ? 0 : keywords.first[size_t(fact.keyword)];
            qsizetype span = wholeLine ? trimmed.size() : finder.Length(fact.keyword);
            if (fact.code == ErrorCode::NoSemicolon) {
                at = WhereSemicolonGoes(trimmed, fact.keyword, at, span);
                span = 0;
            }
            const ErrorAdvice advice = AdviseOnError({fact.code, fact.keyword, number, trimmed, keywords, finder, at});
            Hand({number, Column(offset + at), int(span), Finding::Error, fact.text, fact.code, advice.mend,
                  Fixed(written, offset, advice.fix, runs)});
        }
        QList<LineNote> notes = LineNotes({number, trimmed, keywords, finder, runs, own});
        // Sorting an empty list would make it one of its own first.
        if (notes.size() > 1)
            std::stable_sort(notes.begin(), notes.end(),
                             [](const LineNote& a, const LineNote& b) { return a.start < b.start; });
        for (const LineNote& note : std::as_const(notes))
            Hand({number, Column(offset + note.start), int(note.length), Finding::Note, note.text, 0, QString(),
                  Fixed(written, offset, note.fix, runs)});
    }

    // The line as written with the edit made. A line that never runs, or
    // that holds a line feed (which the editor would break), is not fixed.
    static std::optional<QString> Fixed(QStringView written, qsizetype offset, const std::optional<LineEdit>& edit,
                                        bool runs)
    {
        if (!edit || !runs || written.contains(u'\n'))
            return std::nullopt;
        const qsizetype at = offset + edit->at;
        return written.first(at).toString() + edit->with + written.mid(at + edit->length).toString();
    }

    QStringView text;
    const KeywordFinder& finder;
    const QList<Foresight::Position>& positions;
    const QList<int>& unusedColours;
    qsizetype nextUnusedColour = 0;
    const FindingSink& found;
    SourceLines lines;
    qsizetype nextPosition = 0;
    std::vector<StepFact> withPosition;
    int lastNumber = 0;
    bool going = true;
};

// The second run: it keeps the facts of the lines it has not left yet, and
// once it starts a line, the lines before it are looked at and their facts
// let go, as the run goes down the lines in order. It ends the run when the
// sink ends the check.
class RunRecord : public StepFollower {
public:
    RunRecord(LineWalk& walk, const Foresight& foresight)
        : walk(walk), lastPenMove(foresight.lastPenMove), twipsAsPixels(foresight.twipsAsPixels)
    {
    }

    void StepStarts(int lineNumber, int keyword) override
    {
        if (lineNumber > line) {
            walk.LookUpTo(lineNumber - 1, facts, serials);
            facts.clear();
            serials.clear();
        }
        StepFollower::StepStarts(lineNumber, keyword);
    }

    bool GoOn(const RunStep&) override { return walk.Going(); }
    void RunStops() override { stopLine = line; }

    // The lines the run has not left, up to the one where it stopped, and
    // the text after the last CR when no line comes between.
    bool LookAtRest() { return walk.LookAtRest(stopLine, facts, serials); }

private:
    void Told(const StepFact& fact) override
    {
        if (fact.kind == StepFact::HiddenLine && serial < lastPenMove)
            return;
        if (fact.kind == StepFact::TwipsAsPixels && !twipsAsPixels)
            return;
        facts.push_back(fact);
        serials.push_back(serial);
    }
    void ErrorText(const QString& text) override { facts.back().text = text; }
    void PenMoved() override {}

    LineWalk& walk;
    const qsizetype lastPenMove;
    const bool twipsAsPixels;
    std::vector<StepFact> facts;     // of the lines not looked at yet
    std::vector<qsizetype> serials;  // each fact's number
    int stopLine = INT_MAX;
};

} // namespace

// Two runs of the same workbench: the first foresees what later steps
// decide about earlier lines, the second hands each line on as it leaves it.
bool CheckProgram(const QString& source, const FindingSink& found, const CheckStart& start)
{
    Foreseer foreseer;
    CheckRun(start).Run(source, foreseer);
    const Foresight foresight = foreseer.Seen();

    CheckRun run(start);
    const KeywordFinder finder(run.KeywordTable());
    LineWalk walk(source, finder, foresight, found);
    RunRecord record(walk, foresight);
    run.Run(source, record);
    return record.LookAtRest();
}

QList<Finding> CheckProgram(const QString& source, const CheckStart& start)
{
    QList<Finding> findings;
    CheckProgram(
        source,
        [&findings](const Finding& finding) {
            findings.append(finding);
            return true;
        },
        start);
    return findings;
}
