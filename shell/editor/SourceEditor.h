#pragma once

#include "shell/editor/EditorColours.h"
#include "shell/editor/GutterLines.h"

#include <QList>
#include <QPlainTextEdit>
#include <QStringList>
#include <vector>

class KeywordHighlighter;
class LineNumberGutter;
class ProblemMarks;

// The source editor Text1: a plain text box whose keywords are marked as the
// run driver finds them, whose lines are numbered in a gutter inside its
// own rectangle, and whose problems the checker marks when typing pauses.
// Everything else is the plain text box's.
class SourceEditor : public QPlainTextEdit, public GutterLines {
    Q_OBJECT
public:
    // keywordTable is the run driver's: the marking follows it, and no other list.
    SourceEditor(const QStringList& keywordTable, QWidget* parent);

    LineNumberGutter* Gutter() const { return gutter; }
    const EditorColours& Colours() const override { return colours; }
    KeywordHighlighter* Highlighter() const { return highlighter; }
    ProblemMarks* Marks() const override { return marks; }
    // What hovering at a place of the viewport shows: the texts of the
    // marks there, or the empty text.
    QString MarkTextAt(const QPoint& viewportPoint) const;
    int GutterWidth() const override;
    QList<GutterRow> GutterRows(int top, int bottom) const override;

    // The whole of block (0 for the first line) marked as the line an
    // error named, until the text is next edited or ClearErrorLine.
    void MarkErrorLine(int block);
    // The same for a line the canvas was double-clicked for, in the jump's
    // own colour; it goes as the error's mark goes.
    void MarkJumpLine(int block);
    bool JumpMarked() const { return errorBlock >= 0 && jumpMark; }
    void ClearErrorLine();
    // The marked block, or -1.
    int ErrorLine() const { return errorBlock; }

    // The checker's wavy underlines (ProblemMarks), shown over the marked
    // error line: the editor's extra selections are those two layers.
    void SetProblemUnderlines(QList<QTextEdit::ExtraSelection> underlines);
    QList<QTextEdit::ExtraSelection> ProblemUnderlines() const;

    // Replaces the user's whole text (Open, a recovered program, an
    // example), its breaks read as EditorText::SetWholeText reads them, as
    // one edit that undo() takes back and redo() makes again: the text
    // before stays whole in its own document, with its history, and the
    // new text goes into a fresh one without a history of its own, as
    // quickly as the plain text box takes a text. The caret goes to the
    // start; the error line and the marks go with the old text.
    void ReplaceText(const QString& text);
    // The editor's undo and redo, and its keys' and context menu's: within
    // the document on view, then across a ReplaceText. Taking back a
    // ReplaceText puts the caret at the end of the text before it, making
    // it again at the end of its text, as the box's own undo of a whole
    // replacement does. A new edit drops the replacements undone.
    void undo();
    void redo();
    // How many characters the documents of earlier Opens may hold together
    // (a document costs many times its text): beyond it the oldest go,
    // though never the one just before the text on view, so the last
    // ReplaceText can always be taken back.
    static constexpr qsizetype KeptCharacters = qsizetype(16) << 20;
    bool UndoAvailable() const;
    bool RedoAvailable() const;

    // Commands added under the editor's own context menu.
    void AddContextAction(QAction* action) { contextActions.append(action); }

    // A run sets the user's document aside, whole, with its undo and redo
    // history, and the editor works on a scratch document of its own until
    // the document is put back. The caret and the scrolling are the
    // caller's to bring back (EditorPlace). text is the whole text of the
    // document set aside (EditorText::WholeText), which the caller has
    // taken already: while the document stays as it was, a check due when
    // it comes back reads that rather than take the text out again.
    void SetDocumentAside(QString text);
    void PutDocumentBack();
    bool DocumentSetAside() const { return document() != own; }
    // The user's document, on view or set aside.
    QTextDocument& OwnDocument() const { return *own; }

signals:
    // The user's text changed: an edit, or another of the user's documents
    // (ReplaceText, undo or redo of it) now holds it.
    void OwnTextChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void UpdateGutterWidth();
    void UpdateGutter(const QRect& rect, int dy);
    void PlaceGutter();
    void ShowSelections(const QList<QTextEdit::ExtraSelection>& underlines);
    void ShowVersion(size_t index);
    void TakeLook(QTextDocument& document, const QTextOption& option) const;
    void WatchOwn();
    void DropLaterVersions();
    void DropOldVersions();

    EditorColours colours;
    QTextDocument* own;
    // The user's documents, one for each ReplaceText, oldest first; own is
    // the one at `at`, the later ones those undone.
    std::vector<QTextDocument*> versions;
    size_t at = 0;
    bool replaying = false;   // an undo or redo within own
    QList<QMetaObject::Connection> watching;
    QTextDocument* scratch = nullptr;
    QString asideText;        // the text of the document set aside
    int asideRevision = -1;   // its revision then
    LineNumberGutter* gutter;
    KeywordHighlighter* highlighter;
    ProblemMarks* marks;
    int currentBlock = 0;
    int errorBlock = -1;
    bool jumpMark = false;
    void MarkLine(int block, const QColor& tint);
    int markedRevision = 0;
    QList<QTextEdit::ExtraSelection> errorLineSelection;
    QList<QAction*> contextActions;
};
