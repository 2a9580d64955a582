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
      looks(Looks(colours))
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

void KeywordHighlighter::SetColours(const EditorColours& colours)
{
    const auto formats = Looks(colours);
    if (formats == looks)
        return;
    looks = formats;
    rehighlight();
}

void KeywordHighlighter::highlightBlock(const QString& text)
{
    const int lineNumber = currentBlock().blockNumber() + 1;
    for (const KeywordSpan& span : KeywordSpans(text, lineNumber, keywordTable))
        setFormat(int(span.start), int(span.length), looks[span.kind]);
}
