#include "engine/ProgramChecker.h"

#include "engine/CheckCanvas.h"
#include "engine/KeywordFinder.h"
#include "engine/NoteRules.h"
#include "engine/RunSession.h"
#include "engine/Scanning.h"
#include "engine/SourceLines.h"
#include "host/RecordingHost.h"

#include <algorithm>
#include <limits>
#include <span>
#include <vector>

namespace {

int Column(qsizetype place) { return int(place) + 1; }

// The source's lines, each looked at once the run has passed it: its
// errors from the run's facts, then the rules' notes, handed on at once.
class LineWalk {
public:
    LineWalk(QStringView text, const KeywordFinder& finder, const FindingSink& found)
        : text(text), finder(finder), found(found), lines(text)
    {
    }

    // Every line up to number; facts are all of those lines', in line
    // order. False once the sink has ended the check.
    bool LookUpTo(int number, std::span<const StepFact> facts)
    {
        qsizetype next = 0;
        while (going && lastNumber < number) {
            const auto line = lines.Next();
            if (!line)
                break;
            lastNumber = line->number;
            Look(line->number, line->start, line->length, true, facts, next);
        }
        return going;
    }

    // The lines left, and the text after the last CR, which never runs.
    bool LookAtRest(std::span<const StepFact> facts)
    {
        LookUpTo(std::numeric_limits<int>::max(), facts);
        qsizetype next = facts.size();
        if (going && lines.RestStart() < text.size())
            Look(lastNumber + 1, lines.RestStart(), text.size() - lines.RestStart(), false, facts, next);
        return going;
    }

    bool Going() const { return going; }

private:
    void Hand(const Finding& finding) { going = going && found(finding); }

    void Look(int number, qsizetype start, qsizetype length, bool runs, std::span<const StepFact> facts,
              qsizetype& nextFact)
    {
        const QStringView written = text.mid(start, length);
        const QStringView trimmed = TrimBlanks(written);
        const qsizetype offset = trimmed.data() - written.data();
        const LineKeywords keywords = finder.Find(trimmed);
        const qsizetype from = nextFact;
        while (nextFact < qsizetype(facts.size()) && facts[size_t(nextFact)].line == number)
            ++nextFact;
        const std::span<const StepFact> own = facts.subspan(size_t(from), size_t(nextFact - from));

        for (const StepFact& fact : own) {
            if (fact.kind != StepFact::Error)
                continue;
            const bool wholeLine = fact.keyword == Keyword::Begin;
            const qsizetype at = wholeLine ? 0 : keywords.first[size_t(fact.keyword)];
            const qsizetype span = wholeLine ? trimmed.size() : finder.Length(fact.keyword);
            Hand({number, Column(offset + at), int(span), Finding::Error, fact.text, fact.code});
        }
        QList<LineNote> notes = LineNotes({number, trimmed, keywords, finder, runs, own});
        std::stable_sort(notes.begin(), notes.end(),
                         [](const LineNote& a, const LineNote& b) { return a.start < b.start; });
        for (const LineNote& note : notes)
            Hand({number, Column(offset + note.start), int(note.length), Finding::Note, note.text});
    }

    QStringView text;
    const KeywordFinder& finder;
    const FindingSink& found;
    SourceLines lines;
    int lastNumber = 0;
    bool going = true;
};

// Follows a run step by step and keeps what it did, each fact with the
// line and the statement it happened at. The run goes down the lines in
// order, so once it starts a line the lines before it are done: they are
// looked at then, and their facts let go.
class RunRecord : public RunWatch {
public:
    explicit RunRecord(LineWalk& walk) : walk(walk) {}

    void StepStarts(int lineNumber, int keyword) override
    {
        if (lineNumber > line) {
            walk.LookUpTo(lineNumber - 1, facts);
            facts.clear();
        }
        line = lineNumber;
        this->keyword = keyword;
    }

    bool GoOn(const RunStep&) override { return walk.Going(); }

    void Heard(const HostEvent& event)
    {
        switch (event.kind) {
        case HostEvent::Error:
            facts.push_back({StepFact::Error, line, keyword, event.code});
            awaitingErrorBox = true;
            break;
        case HostEvent::Message:
            if (awaitingErrorBox)
                facts.back().text = event.text;
            else
                facts.push_back({StepFact::Box, line, keyword, 0, event.text});
            awaitingErrorBox = false;
            break;
        case HostEvent::Prompt:
        case HostEvent::Beep:
        case HostEvent::Delay:
            break;
        }
    }

    void Saw(CheckCanvas::Sight sight)
    {
        static constexpr StepFact::Kind Kinds[] = {StepFact::HiddenText, StepFact::HiddenShape,
                                                   StepFact::TextInLeftColour};
        facts.push_back({Kinds[sight], line, keyword});
    }

    // The facts of the lines not yet looked at.
    std::vector<StepFact> facts;

private:
    LineWalk& walk;
    int line = 0;
    int keyword = 0;
    bool awaitingErrorBox = false;
};

} // namespace

// A fresh workbench runs the source on a host that answers OK and never
// pauses, and on a canvas that draws nothing.
bool CheckProgram(const QString& source, const FindingSink& found)
{
    // The record needs the driver's keyword table, which the canvas and
    // host come before: they tell it what happened once it is there.
    RunRecord* record = nullptr;
    RecordingHost host;
    host.SetKeepsEvents(false);   // the record keeps what it needs
    host.SetListener([&record](const HostEvent& event) { record->Heard(event); });
    CheckCanvas canvas([&record](CheckCanvas::Sight sight) { record->Saw(sight); });
    RunSession session(canvas, host);
    const KeywordFinder finder(session.Driver().KeywordTable());
    LineWalk walk(source, finder, found);
    RunRecord watch(walk);
    record = &watch;
    session.Driver().TCompile(source, canvas, host, session.Statements(), &watch);
    return walk.LookAtRest(watch.facts);
}

QList<Finding> CheckProgram(const QString& source)
{
    QList<Finding> findings;
    CheckProgram(source, [&findings](const Finding& finding) {
        findings.append(finding);
        return true;
    });
    return findings;
}
