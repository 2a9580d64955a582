#include "engine/ProgramChecker.h"

#include "engine/CheckCanvas.h"
#include "engine/Diagnostics.h"
#include "engine/KeywordFinder.h"
#include "engine/NoteRules.h"
#include "engine/RunSession.h"
#include "engine/Scanning.h"
#include "engine/SourceLines.h"
#include "host/RecordingHost.h"

#include <algorithm>
#include <climits>

namespace {

// Follows a run step by step and keeps what it did, each fact with the
// line and the statement it happened at, and the line where it stopped.
class RunRecord : public RunWatch {
public:
    // The statements' state, where the text position is read.
    void Follow(const ModPas& state) { modPas = &state; }

    void StepStarts(int lineNumber, int keyword) override
    {
        line = lineNumber;
        this->keyword = keyword;
        if (keyword == Keyword::CurrentX)
            xLine = line;
        else if (keyword == Keyword::CurrentY)
            yLine = line;
        else if (keyword == Keyword::TextOut)
            PositionBeforeText();
    }

    void RunStops() override { stopLine = line; }

    void Heard(const HostEvent& event)
    {
        switch (event.kind) {
        case HostEvent::Error:
            facts.append({StepFact::Error, line, keyword, event.code});
            awaitingErrorBox = true;
            break;
        case HostEvent::Message:
            if (awaitingErrorBox)
                facts.last().text = event.text;
            else
                facts.append({StepFact::Box, line, keyword, 0, event.text});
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
            hiddenLines.append(facts.size());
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
        }
    }

    // The facts by line, each line's in the order they happened.
    QList<StepFact> Facts()
    {
        std::stable_sort(facts.begin(), facts.end(), [](const StepFact& a, const StepFact& b) { return a.line < b.line; });
        return facts;
    }
    int StopLine() const { return stopLine; }

private:
    void Add(StepFact::Kind kind, const CheckCanvas::Seen& seen)
    {
        StepFact fact{kind, line, keyword};
        fact.x = seen.x;
        fact.y = seen.y;
        fact.radius = seen.radius;
        fact.back = seen.back;
        facts.append(fact);
    }

    void PenMoved()
    {
        for (auto at = hiddenLines.rbegin(); at != hiddenLines.rend(); ++at)
            facts.removeAt(*at);
        hiddenLines.clear();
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
        toldHalf.append(setLine);
        facts.append({zeroSet ? StepFact::PositionZero : StepFact::PositionHalfSet, setLine, setKeyword});
    }

    const ModPas* modPas = nullptr;
    QList<StepFact> facts;
    QList<qsizetype> hiddenLines;   // facts of hidden lines no shown line has gone on from yet
    QList<int> toldHalf;
    int line = 0;
    int keyword = 0;
    int xLine = 0, yLine = 0;
    int stopLine = INT_MAX;
    bool awaitingErrorBox = false;
};

struct RunFacts {
    QList<StepFact> facts;
    int stopLine;
    QStringList keywordTable;
};

// A fresh workbench, with start's colours, runs the source on a host that
// answers OK and never pauses, and on a canvas that draws nothing.
RunFacts RunOf(const QString& source, const CheckStart& start)
{
    RunRecord record;
    RecordingHost host;
    host.SetKeepsEvents(false);   // the record keeps what it needs
    host.SetListener([&record](const HostEvent& event) { record.Heard(event); });
    CheckCanvas canvas(start.fore, start.back, [&record](const CheckCanvas::Seen& seen) { record.Saw(seen); });
    RunSession session(canvas, host);
    session.Statements().SetDrawColour(start.drawColour);
    record.Follow(session.Statements());
    session.Driver().TCompile(source, canvas, host, session.Statements(), &record);
    return {record.Facts(), record.StopLine(), session.Driver().KeywordTable()};
}

int Column(qsizetype place) { return int(place) + 1; }

bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }

// Where the ";" of a statement goes: after Beep and Cls themselves, after
// the ")" of a statement with brackets, else at the end of the line.
qsizetype WhereSemicolonGoes(QStringView line, int keyword, qsizetype at, qsizetype length)
{
    if (keyword == Keyword::Beep || keyword == Keyword::Cls)
        return at + length;
    const bool bracketed = keyword == Keyword::TextOut || keyword == Keyword::Mode || keyword == Keyword::ShowMessage
        || keyword == Keyword::Plot || keyword == Keyword::DrawLine || keyword == Keyword::DrawEllipse;
    const qsizetype close = line.indexOf(u')', at + length);
    if (bracketed && close >= 0)
        return close + 1;
    qsizetype end = line.size();
    while (end > at + length && IsBlank(line[end - 1]))
        --end;
    return end;
}

} // namespace

QList<Finding> CheckProgram(const QString& source, const CheckStart& start)
{
    const RunFacts run = RunOf(source, start);
    const QList<StepFact>& facts = run.facts;
    const KeywordFinder finder(run.keywordTable);

    QList<Finding> findings;
    qsizetype nextFact = 0;
    const QStringView text(source);
    auto look = [&](int number, qsizetype start, qsizetype length, bool runs) {
        const QStringView written = text.mid(start, length);
        const QStringView trimmed = TrimBlanks(written);
        const qsizetype offset = trimmed.data() - written.data();
        const LineKeywords keywords = finder.Find(trimmed);
        const qsizetype from = nextFact;
        while (nextFact < facts.size() && facts[nextFact].line == number)
            ++nextFact;
        const std::span<const StepFact> own(facts.constData() + from, size_t(nextFact - from));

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
            findings.append({number, Column(offset + at), int(span), Finding::Error, fact.text, fact.code});
        }
        QList<LineNote> notes = LineNotes({number, trimmed, keywords, finder, runs, own});
        std::stable_sort(notes.begin(), notes.end(),
                         [](const LineNote& a, const LineNote& b) { return a.start < b.start; });
        for (const LineNote& note : notes)
            findings.append({number, Column(offset + note.start), int(note.length), Finding::Note, note.text});
    };

    SourceLines lines(text);
    int lastNumber = 0;
    while (const auto line = lines.Next()) {
        if (line->number > run.stopLine)
            return findings;
        look(line->number, line->start, line->length, true);
        lastNumber = line->number;
    }
    if (lines.RestStart() < text.size())
        look(lastNumber + 1, lines.RestStart(), text.size() - lines.RestStart(), false);
    return findings;
}

bool CheckProgram(const QString& source, const FindingSink& found, const CheckStart& start)
{
    for (const Finding& finding : CheckProgram(source, start))
        if (!found(finding))
            return false;
    return true;
}
