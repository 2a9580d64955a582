#include "shell/KeywordHighlighter.h"

#include "shell/EditorColours.h"

#include <QTextBlock>
#include <QTextDocument>

namespace {
// Which kinds are bold, in KeywordSpan::Kind's order: statements and
// "#BEGIN"; "END." (a marker that never runs) is not.
constexpr bool Bold[] = {true, true, false};
static_assert(std::size(Bold) == KeywordSpan::End + 1, "a look for every kind of span");
}

KeywordHighlighter::KeywordHighlighter(const QStringList& keywordTable, const EditorColours& colours,
                                       QTextDocument* document)
    : QSyntaxHighlighter(document),
      keywordTable(keywordTable),
      finder(this->keywordTable),
      looks(Looks(colours)),
      neverRuns(NeverRuns(colours))
{
}

std::array<QTextCharFormat, 3> KeywordHighlighter::Looks(const EditorColours& colours)
{
    std::array<QTextCharFormat, 3> formats;
    for (size_t kind = 0; kind < formats.size(); ++kind) {
        formats[kind].setForeground(colours.keyword[kind]);
        if (Bold[kind])
            formats[kind].setFontWeight(QFont::Bold);
    }
    return formats;
}

// A line that never runs takes the grey of the line numbers: readable, and
// plainly not a keyword's colour.
QTextCharFormat KeywordHighlighter::NeverRuns(const EditorColours& colours)
{
    QTextCharFormat format;
    format.setForeground(colours.number);
    return format;
}

void KeywordHighlighter::SetColours(const EditorColours& colours)
{
    const auto formats = Looks(colours);
    const QTextCharFormat dimmed = NeverRuns(colours);
    if (formats == looks && dimmed == neverRuns)
        return;
    looks = formats;
    neverRuns = dimmed;
    rehighlight();
}

// The editor holds every line break as CR LF, so a block runs exactly when
// a line break follows it: the driver never runs the text after the last CR.
void KeywordHighlighter::highlightBlock(const QString& text)
{
    if (!currentBlock().next().isValid()) {
        setFormat(0, int(text.size()), neverRuns);
        return;
    }
    const int lineNumber = currentBlock().blockNumber() + 1;
    for (const KeywordSpan& span : KeywordSpans(text, lineNumber, finder))
        setFormat(int(span.start), int(span.length), looks[span.kind]);
}
