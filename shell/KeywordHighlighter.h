#pragma once

#include "engine/KeywordFinder.h"
#include "engine/KeywordSpans.h"

#include <QStringList>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <array>

class QTextDocument;
struct EditorColours;

// Marks the keywords of the editor's text that will run, by the run
// driver's own rule (KeywordSpans): the first occurrence of each statement
// keyword, anywhere in a line; "#BEGIN" on the first line only; "END." in
// a look of its own. A block is one line of the source, block n - 1 the
// driver's line n. The last block has no line break after it, so it never
// runs: it is dimmed, keywords and all. Only the blocks an edit touches
// are marked again.
class KeywordHighlighter : public QSyntaxHighlighter {
public:
    // keywordTable is the driver's own, so nothing here keeps a second list.
    KeywordHighlighter(const QStringList& keywordTable, const EditorColours& colours, QTextDocument* document);

    // How a span of each kind is marked.
    const QTextCharFormat& Look(KeywordSpan::Kind kind) const { return looks[kind]; }
    // How a line that never runs is marked.
    const QTextCharFormat& NeverRunsLook() const { return neverRuns; }
    // New colours (the palette changed): the whole text is marked again.
    void SetColours(const EditorColours& colours);

protected:
    void highlightBlock(const QString& text) override;

private:
    static std::array<QTextCharFormat, 3> Looks(const EditorColours& colours);

    static QTextCharFormat NeverRuns(const EditorColours& colours);

    QStringList keywordTable;
    KeywordFinder finder;   // views into keywordTable
    std::array<QTextCharFormat, 3> looks;
    QTextCharFormat neverRuns;
};
