#pragma once

#include "engine/KeywordFinder.h"
#include "engine/KeywordSpans.h"

#include <QObject>
#include <QStringList>
#include <QTextCharFormat>
#include <array>

class QPlainTextEdit;
class QTextBlock;
class QTextDocument;
struct EditorColours;

// Marks the keywords of the editor's text that will run, by the run
// driver's own rule (KeywordSpans): the first occurrence of each statement
// keyword, anywhere in a line; "#BEGIN" on the first line only; "END." in
// a look of its own. A block is one line of the source, block n - 1 the
// driver's line n. The last block has no line break after it, so it never
// runs: it is dimmed, keywords and all.
//
// The looks are the blocks' own layout formats, never part of the text or
// its history. An edit of up to AtOnceBlocks lines marks them there and
// then; the lines of a bigger one (an opened program, Undo of one) are
// marked when they come into view, so replacing a long text costs no more
// than the lines shown. Each block remembers the looks it was marked with.
class KeywordHighlighter : public QObject {
    Q_OBJECT
public:
    static constexpr int AtOnceBlocks = 256;

    // keywordTable is the driver's own, so nothing here keeps a second list.
    KeywordHighlighter(const QStringList& keywordTable, const EditorColours& colours, QTextDocument* document);

    // How a span of each kind is marked.
    const QTextCharFormat& Look(KeywordSpan::Kind kind) const { return looks[kind]; }
    // How a line that never runs is marked.
    const QTextCharFormat& NeverRunsLook() const { return neverRuns; }
    // New colours (the palette changed): the text is marked again, the
    // lines in view at once.
    void SetColours(const EditorColours& colours, const QPlainTextEdit* view = nullptr);

    // The editor shows another document of the user's: its lines are
    // marked from now on, those marked with other looks again as they come
    // into view.
    void SetDocument(QTextDocument& shown);

    // Marks the lines of view's viewport, and a few beyond, that wait for it.
    void MarkInView(const QPlainTextEdit& view);
    // Marks every line that waits; what a long text's first view costs at most.
    void MarkAll();
    // A line whose looks are not yet those of its text and place.
    bool Waiting(const QTextBlock& block) const;

private:
    void Changed(int position, int removed, int added);
    // Sets block's looks; its layout is made again only when they changed.
    void Mark(const QTextBlock& block);
    static std::array<QTextCharFormat, 3> Looks(const EditorColours& colours);
    static QTextCharFormat NeverRuns(const EditorColours& colours);

    QTextDocument* document;
    QMetaObject::Connection following;
    QStringList keywordTable;
    KeywordFinder finder;   // views into keywordTable
    std::array<QTextCharFormat, 3> looks;
    QTextCharFormat neverRuns;
    // The state a block marked with the present looks holds; new blocks hold -1.
    int generation = 1;
};
