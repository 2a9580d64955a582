#include "shell/editor/KeywordHighlighter.h"

#include "shell/editor/EditorColours.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace {
// Which kinds are bold, in KeywordSpan::Kind's order: statements and
// "#BEGIN"; "END." (a marker that never runs) is not.
constexpr bool Bold[] = {true, true, false};
static_assert(std::size(Bold) == KeywordSpan::End + 1, "a look for every kind of span");

// Lines marked past the last one in view, so a short scroll finds them ready.
constexpr int SpareLines = 8;
}

KeywordHighlighter::KeywordHighlighter(const QStringList& keywordTable, const EditorColours& colours,
                                       QTextDocument* document)
    : QObject(document),
      document(document),
      keywordTable(keywordTable),
      finder(this->keywordTable),
      looks(Looks(colours)),
      neverRuns(NeverRuns(colours))
{
    following = connect(document, &QTextDocument::contentsChange, this, &KeywordHighlighter::Changed);
    Changed(0, 0, document->characterCount());
}

void KeywordHighlighter::SetDocument(QTextDocument& shown)
{
    if (&shown == document)
        return;
    disconnect(following);
    // It stays the child of the document it marks, as made.
    setParent(&shown);
    document = &shown;
    following = connect(document, &QTextDocument::contentsChange, this, &KeywordHighlighter::Changed);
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

void KeywordHighlighter::SetColours(const EditorColours& colours, const QPlainTextEdit* view)
{
    const auto formats = Looks(colours);
    const QTextCharFormat dimmed = NeverRuns(colours);
    if (formats == looks && dimmed == neverRuns)
        return;
    looks = formats;
    neverRuns = dimmed;
    ++generation;
    if (view)
        MarkInView(*view);
    else
        MarkAll();
}

bool KeywordHighlighter::Waiting(const QTextBlock& block) const
{
    return block.userState() != generation;
}

// The lines the edit touched, and the first and the last two, whose looks
// follow from their place: "#BEGIN" counts on the first line only, and the
// line after the last break never runs.
void KeywordHighlighter::Changed(int position, int removed, int added)
{
    if (!removed && !added)
        return;
    const QTextBlock first = document->findBlock(position);
    QTextBlock last = document->findBlock(position + added);
    if (!last.isValid())
        last = document->lastBlock();
    if (last.blockNumber() - first.blockNumber() < AtOnceBlocks) {
        for (QTextBlock block = first; block.isValid(); block = block.next()) {
            Mark(block);
            if (block == last)
                break;
        }
    } else {
        // The lines between are new blocks, which wait from the start.
        QTextBlock(first).setUserState(-1);
        QTextBlock(last).setUserState(-1);
    }
    for (const QTextBlock& block : {document->firstBlock(), document->lastBlock(), document->lastBlock().previous()})
        if (block.isValid() && !Waiting(block))
            Mark(block);
}

void KeywordHighlighter::Mark(const QTextBlock& block)
{
    QTextBlock(block).setUserState(generation);
    const QString text = block.text();
    QList<QTextLayout::FormatRange> ranges;
    if (!block.next().isValid()) {
        if (!text.isEmpty())
            ranges.append({0, int(text.size()), neverRuns});
    } else {
        for (const KeywordSpan& span : KeywordSpans(text, block.blockNumber() + 1, finder))
            ranges.append({int(span.start), int(span.length), looks[span.kind]});
    }
    QTextLayout* layout = block.layout();
    if (layout->formats() == ranges)
        return;
    layout->setFormats(ranges);
    document->markContentsDirty(block.position(), block.length());
}

// Every line is one block of the font's height (the editor does not wrap),
// so the lines in view are counted, not measured: measuring a line lays it
// out, and in the middle of a long change that would be every line.
void KeywordHighlighter::MarkInView(const QPlainTextEdit& view)
{
    if (view.document() != document)
        return;
    const int lines = view.viewport()->height() / std::max(1, view.fontMetrics().lineSpacing()) + 1 + SpareLines;
    QTextBlock block = document->findBlockByLineNumber(view.verticalScrollBar()->value());
    for (int n = 0; block.isValid() && n < lines; ++n, block = block.next())
        if (Waiting(block))
            Mark(block);
}

void KeywordHighlighter::MarkAll()
{
    for (QTextBlock block = document->firstBlock(); block.isValid(); block = block.next())
        if (Waiting(block))
            Mark(block);
}
