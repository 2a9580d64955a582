#pragma once

#include "engine/KeywordFinder.h"
#include "engine/KeywordSpans.h"

#include <QStringList>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <array>

class QTextDocument;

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
    KeywordHighlighter(const QStringList& keywordTable, QTextDocument* document);

    // How a span of each kind is marked.
    static QTextCharFormat Look(KeywordSpan::Kind kind);
    // How a line that never runs is marked.
    static QTextCharFormat NeverRunsLook();

protected:
    void highlightBlock(const QString& text) override;

private:
    QStringList keywordTable;
    KeywordFinder finder;   // views into keywordTable
    std::array<QTextCharFormat, 3> looks;
    QTextCharFormat neverRuns;
};
