#pragma once

#include "engine/KeywordSpans.h"

#include <QStringList>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <array>

class QTextDocument;
struct EditorColours;

// Marks the keywords of the editor's text as the run driver will find them:
// every case-sensitive occurrence of a statement keyword, anywhere in a
// line; "#BEGIN" on the first line only; "END." in a look of its own. A
// block is one line of the source, block n - 1 the driver's line n. Only
// the blocks an edit touches are marked again.
class KeywordHighlighter : public QSyntaxHighlighter {
public:
    // keywordTable is the driver's own, so nothing here keeps a second list.
    KeywordHighlighter(const QStringList& keywordTable, const EditorColours& colours, QTextDocument* document);

    // How a span of each kind is marked.
    const QTextCharFormat& Look(KeywordSpan::Kind kind) const { return looks[kind]; }
    // New colours (the palette changed): the whole text is marked again.
    void SetColours(const EditorColours& colours);

protected:
    void highlightBlock(const QString& text) override;

private:
    static std::array<QTextCharFormat, 3> Looks(const EditorColours& colours);

    QStringList keywordTable;
    std::array<QTextCharFormat, 3> looks;
};
