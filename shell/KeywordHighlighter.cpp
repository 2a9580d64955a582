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
}

KeywordHighlighter::KeywordHighlighter(const QStringList& keywordTable, QTextDocument* document)
    : QSyntaxHighlighter(document),
      keywordTable(keywordTable),
      looks{Look(KeywordSpan::Statement), Look(KeywordSpan::Begin), Look(KeywordSpan::End)}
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

void KeywordHighlighter::highlightBlock(const QString& text)
{
    const int lineNumber = currentBlock().blockNumber() + 1;
    for (const KeywordSpan& span : KeywordSpans(text, lineNumber, keywordTable))
        setFormat(int(span.start), int(span.length), looks[span.kind]);
}
