#include "engine/ProgramChecker.h"

#include "engine/CheckCanvas.h"
#include "engine/KeywordFinder.h"
#include "engine/NoteRules.h"
#include "engine/RunSession.h"
#include "engine/Scanning.h"
#include "engine/SourceLines.h"
#include "host/RecordingHost.h"

#include <algorithm>

namespace {

// Follows a run step by step and keeps what it did, each fact with the
// line and the statement it happened at.
class RunRecord : public RunWatch {
public:
    void StepStarts(int lineNumber, int keyword) override
    {
        line = lineNumber;
        this->keyword = keyword;
    }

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

    void Saw(CheckCanvas::Sight sight)
    {
        static constexpr StepFact::Kind Kinds[] = {StepFact::HiddenText, StepFact::HiddenShape,
                                                   StepFact::TextInLeftColour};
        facts.append({Kinds[sight], line, keyword});
    }

    QList<StepFact> facts;

private:
    int line = 0;
    int keyword = 0;
    bool awaitingErrorBox = false;
};

// A fresh workbench runs the source on a host that answers OK and never
// pauses, and on a canvas that draws nothing.
QList<StepFact> RunFacts(const QString& source, QStringList& keywordTable)
{
    RunRecord record;
    RecordingHost host;
    host.SetKeepsEvents(false);   // the record keeps what it needs
    host.SetListener([&record](const HostEvent& event) { record.Heard(event); });
    CheckCanvas canvas([&record](CheckCanvas::Sight sight) { record.Saw(sight); });
    RunSession session(canvas, host);
    session.Driver().TCompile(source, canvas, host, session.Statements(), &record);
    keywordTable = session.Driver().KeywordTable();
    return record.facts;
}

int Column(qsizetype place) { return int(place) + 1; }

} // namespace

QList<Finding> CheckProgram(const QString& source)
{
    QStringList table;
    const QList<StepFact> facts = RunFacts(source, table);
    const KeywordFinder finder(table);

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
            const qsizetype at = wholeLine ? 0 : keywords.first[size_t(fact.keyword)];
            const qsizetype span = wholeLine ? trimmed.size() : finder.Length(fact.keyword);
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
        look(line->number, line->start, line->length, true);
        lastNumber = line->number;
    }
    if (lines.RestStart() < text.size())
        look(lastNumber + 1, lines.RestStart(), text.size() - lines.RestStart(), false);
    return findings;
}
