#pragma once

#include "engine/KeywordSpans.h"

#include <QStringList>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <array>

class QTextDocument;

// Marks the keywords of the editor's text as the run driver will find them:
// every case-sensitive occurrence of a statement keyword, anywhere in a
// line; "#BEGIN" on the first line only; "END." in a look of its own. A
// block is one line of the source, block n - 1 the driver's line n. Only
// the blocks an edit touches are marked again.
class KeywordHighlighter : public QSyntaxHighlighter {
public:
    // keywordTable is the driver's own, so nothing here keeps a second list.
    KeywordHighlighter(const QStringList& keywordTable, QTextDocument* document);

    // How a span of each kind is marked.
    static QTextCharFormat Look(KeywordSpan::Kind kind);

protected:
    void highlightBlock(const QString& text) override;

private:
    QStringList keywordTable;
    std::array<QTextCharFormat, 3> looks;
};
