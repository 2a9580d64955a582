#include "shell/KeywordHighlighter.h"

#include <QTextBlock>
#include <QTextDocument>

#include <iterator>

namespace {
struct LookRow {
    QRgb colour;
    bool bold;
};

// One row per kind of span, in KeywordSpan::Kind's order: statements dark
// blue, "#BEGIN" dark green, "END." (a marker that never runs) dark magenta.
constexpr LookRow Looks[] = {
    {0xFF00007F, true},
    {0xFF006400, true},
    {0xFF8B008B, false},
};
static_assert(std::size(Looks) == KeywordSpan::End + 1, "a look for every kind of span");

// A line that never runs: grey, as text that is not there for the run.
constexpr QRgb NeverRunsColour = 0xFF9A9A9A;
}

KeywordHighlighter::KeywordHighlighter(const QStringList& keywordTable, QTextDocument* document)
    : QSyntaxHighlighter(document),
      keywordTable(keywordTable),
      finder(this->keywordTable),
      looks{Look(KeywordSpan::Statement), Look(KeywordSpan::Begin), Look(KeywordSpan::End)},
      neverRuns(NeverRunsLook())
{
}

QTextCharFormat KeywordHighlighter::Look(KeywordSpan::Kind kind)
{
    const LookRow& row = Looks[kind];
    QTextCharFormat format;
    format.setForeground(QColor::fromRgb(row.colour));
    if (row.bold)
        format.setFontWeight(QFont::Bold);
    return format;
}

QTextCharFormat KeywordHighlighter::NeverRunsLook()
{
    QTextCharFormat format;
    format.setForeground(QColor::fromRgb(NeverRunsColour));
    return format;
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
