/*
 * Takes a program's facts in two steps. One walk over the source's lines finds the title and keeps
 * the first lines, and then, when asked, a real run of the same source draws on a canvas that only
 * counts. The run's canvas and host are made afresh for each call, so nothing carries over from
 * one program to the next.
 */
#include "app/ProgramFacts.h"

#include "engine/RunSession.h"
#include "engine/SourceLines.h"
#include "host/RecordingHost.h"
#include "statements/Canvas.h"
#include "statements/CanvasDesign.h"
#include "statements/SystemColours.h"

namespace {

const QString TitleWord = QStringLiteral("Title:");

// Counts what is drawn and keeps the colour of the last fill: Cls fills
// with the back colour, a new back colour fills with itself.
class CountingCanvas : public Canvas {
public:
    void Clear() override { filled = back; }
    void Print(QStringView) override { ++drawn; }
    void SetPoint(float, float, Colour) override { ++drawn; }
    void Circle(float, float, float, Colour) override { ++drawn; }
    void SetFontSize(float) override {}
    void SetForeColour(Colour) override {}
    void SetBackColour(Colour colour) override { back = filled = colour; }
    void SetCurrentX(float) override {}
    void SetCurrentY(float) override {}
    DrawingContext& Context() override { return context; }

    // Lines reach the drawing context rather than the canvas, so their count is kept there and
    // joined to the rest here.
    qint64 Drawn() const { return drawn + context.lines; }
    Colour Filled() const { return filled; }

private:
    struct Lines : DrawingContext {
        bool LineTo(qint32, qint32) override { ++lines; return true; }
        qint64 lines = 0;
    };
    Colour back = CanvasDesign::BackColour;
    Colour filled = CanvasDesign::BackColour;
    qint64 drawn = 0;
    Lines context;
};

// Empty when the line has no title. The word must match in case, with only blanks or tabs before
// it: a tab, then "Title:  My", a tab and "name " gives "My name".
QString Title(QStringView line)
{
    qsizetype i = 0;
    while (i < line.size() && (line[i] == u' ' || line[i] == u'\t'))
        ++i;
    if (!line.sliced(i).startsWith(TitleWord))
        return QString();
    QString title = line.sliced(i + TitleWord.size()).toString();
    title.replace(u'\t', u' ');
    while (title.startsWith(u' '))
        title.remove(0, 1);
    while (title.endsWith(u' '))
        title.chop(1);
    return title;
}

} // namespace

std::optional<QString> ProgramFacts::Line(int n) const
{
    // Lines count from 1 and the list from 0; a line past the kept ones gives nothing, even when
    // the program has it.
    if (n < 1 || n > lines.size())
        return std::nullopt;
    return lines[n - 1];
}

ProgramFacts ReadProgramFacts(const QString& source, bool run)
{
    ProgramFacts facts;
    SourceLines walk(source);
    while (const auto line = walk.Next()) {
        const QStringView text = QStringView(source).sliced(line->start, line->length);
        // A "Title:" with nothing after it leaves this empty, so the search goes on to later
        // lines. The title comes from the whole line, before the cut below.
        if (facts.title.isEmpty())
            facts.title = Title(text);
        if (facts.lines.size() < ProgramFacts::ShownLines)
            facts.lines.append(text.left(ProgramFacts::ShownLineCharacters).toString());
        else
            ++facts.moreLines;
    }

    if (!run)
        return facts;
    CountingCanvas canvas;
    RecordingHost host;
    // Only the canvas is asked after the run, so the host need not hold the events.
    host.SetKeepsEvents(false);
    RunSession session(canvas, host);
    session.Run(source);
    facts.ran = true;
    facts.drawingSteps = canvas.Drawn();
    facts.background = SystemColours::ResolveRgb(canvas.Filled());
    return facts;
}
