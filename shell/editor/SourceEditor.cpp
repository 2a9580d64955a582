#include "shell/editor/SourceEditor.h"

#include "shell/editor/EditorText.h"
#include "shell/editor/KeywordHighlighter.h"
#include "shell/editor/LineNumberGutter.h"
#include "shell/editor/ProblemMarks.h"
#include "shell/common/TipText.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolTip>

#include <algorithm>
#include <memory>
#include <utility>

namespace {
int Digits(int number)
{
    int digits = 1;
    for (; number >= 10; number /= 10)
        ++digits;
    return digits;
}
}

SourceEditor::SourceEditor(const QStringList& keywordTable, QWidget* parent)
    : QPlainTextEdit(parent),
      colours(EditorColours::ForPalette(palette())),
      own(document()),
      gutter(new LineNumberGutter(*this, *this)),
      highlighter(new KeywordHighlighter(keywordTable, colours, document())),
      marks(new ProblemMarks(*this, [this](QList<QTextEdit::ExtraSelection> underlines) {
          SetProblemUnderlines(std::move(underlines));
      }))
{
    connect(marks, &ProblemMarks::Changed, gutter, qOverload<>(&QWidget::update));
    connect(this, &QPlainTextEdit::blockCountChanged, this, &SourceEditor::UpdateGutterWidth);
    connect(this, &QPlainTextEdit::updateRequest, this, &SourceEditor::UpdateGutter);
    // Only the two numbers whose look changes are painted again.
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        const int block = textCursor().blockNumber();
        if (block != currentBlock) {
            currentBlock = block;
            gutter->update();
        }
    });
    // The editor's inner control deletes a document it owns when another
    // takes its place: the editor owns its documents itself.
    own->setParent(this);
    versions.push_back(own);
    WatchOwn();
    UpdateGutterWidth();
}

void SourceEditor::WatchOwn()
{
    for (const QMetaObject::Connection& connection : std::as_const(watching))
        disconnect(connection);
    watching = {
        // Any edit takes the error mark away: the line may no longer be wrong.
        // The highlighter's colouring changes no revision, and keeps it.
        connect(own, &QTextDocument::contentsChange, this,
                [this](int, int removed, int added) {
                    if (own->revision() != markedRevision)
                        ClearErrorLine();
                    // A new edit, as the box's own history has it, drops what was undone.
                    if ((removed || added) && !replaying)
                        DropLaterVersions();
                }),
        connect(own, &QTextDocument::contentsChanged, this, &SourceEditor::OwnTextChanged),
        // Saved: no other document holds the saved text any more.
        connect(own, &QTextDocument::modificationChanged, this,
                [this](bool modified) {
                    if (!modified)
                        for (QTextDocument* version : versions)
                            if (version != own)
                                version->setModified(true);
                }),
    };
}

void SourceEditor::DropLaterVersions()
{
    while (versions.size() > at + 1) {
        // Later: a long text takes a while to let go of, and a keystroke dropped it.
        versions.back()->deleteLater();
        versions.pop_back();
    }
}

void SourceEditor::DropOldVersions()
{
    qsizetype kept = 0;
    for (size_t n = 0; n < at; ++n)
        kept += versions[n]->characterCount();
    while (at > 1 && kept > KeptCharacters) {
        kept -= versions.front()->characterCount();
        versions.front()->deleteLater();
        versions.erase(versions.begin());
        --at;
    }
}

void SourceEditor::ReplaceText(const QString& text)
{
    if (DocumentSetAside()) {
        // A run holds the editor: the user's document takes the text where it lies.
        QTextCursor cursor(own);
        cursor.select(QTextCursor::Document);
        cursor.insertText(EditorText::WithWidgetBreaks(text));
        return;
    }
    DropLaterVersions();
    // The new text is a new edit: what was undone before it cannot be made
    // again, and the text before it is no longer the saved one.
    own->clearUndoRedoStacks(QTextDocument::RedoStack);
    own->setModified(true);
    auto* fresh = new QTextDocument(this);
    fresh->setDocumentLayout(new QPlainTextDocumentLayout(fresh));
    fresh->setDefaultFont(own->defaultFont());
    fresh->setDefaultTextOption(own->defaultTextOption());
    fresh->setDocumentMargin(own->documentMargin());
    versions.push_back(fresh);
    ShowVersion(versions.size() - 1);
    DropOldVersions();
    // The empty document on view takes the text with no history to keep,
    // as the box's own setPlainText does, without its second walk giving
    // every character the caret's format (a fresh document's own). The
    // caret stays at the start meanwhile.
    QTextCursor caret(fresh);
    caret.setKeepPositionOnInsert(true);
    setTextCursor(caret);
    fresh->setPlainText(EditorText::WithWidgetBreaks(text));
    setTextCursor(QTextCursor(fresh));
    // A change like any other, until the caller counts the text as saved.
    fresh->setModified(true);
    // The text is whole: the lines in view are marked now, before the
    // first paint, which would otherwise ask for a second one.
    highlighter->MarkInView(*this);
}

// The underlines and the error line go before the document does: each
// holds a cursor in it.
void SourceEditor::ShowVersion(size_t index)
{
    ClearErrorLine();
    setExtraSelections({});
    const QTextOption option = document()->defaultTextOption();
    at = index;
    own = versions[index];
    TakeLook(*own, option);
    WatchOwn();
    setDocument(own);
    highlighter->SetDocument(*own);
    highlighter->SetColours(colours, this);
    marks->DocumentReplaced();
    emit OwnTextChanged();
}

// The zoom may have changed the font and the tab stops while another
// document was on view; a change lays every line out again, so only a real
// one is made.
void SourceEditor::TakeLook(QTextDocument& document, const QTextOption& option) const
{
    if (document.defaultFont() != font())
        document.setDefaultFont(font());
    if (document.defaultTextOption().tabStopDistance() != option.tabStopDistance()
        || document.defaultTextOption().wrapMode() != option.wrapMode())
        document.setDefaultTextOption(option);
}

bool SourceEditor::UndoAvailable() const
{
    return document()->isUndoAvailable() || (!DocumentSetAside() && at > 0);
}

bool SourceEditor::RedoAvailable() const
{
    return document()->isRedoAvailable() || (!DocumentSetAside() && at + 1 < versions.size());
}

void SourceEditor::undo()
{
    if (document()->isUndoAvailable() || DocumentSetAside() || at == 0) {
        const QScopedValueRollback<bool> undoing(replaying, true);
        QPlainTextEdit::undo();
        return;
    }
    ShowVersion(at - 1);
    moveCursor(QTextCursor::End);
}

void SourceEditor::redo()
{
    if (document()->isRedoAvailable() || DocumentSetAside() || at + 1 >= versions.size()) {
        const QScopedValueRollback<bool> redoing(replaying, true);
        QPlainTextEdit::redo();
        return;
    }
    ShowVersion(at + 1);
    moveCursor(QTextCursor::End);
}

void SourceEditor::MarkErrorLine(int block)
{
    jumpMark = false;
    MarkLine(block, colours.errorLine);
}

void SourceEditor::MarkJumpLine(int block)
{
    jumpMark = true;
    MarkLine(block, colours.jumpLine);
}

void SourceEditor::MarkLine(int block, const QColor& tint)
{
    const QTextBlock line = document()->findBlockByNumber(block);
    if (!line.isValid())
        return;
    QTextEdit::ExtraSelection mark;
    mark.format.setBackground(tint);
    mark.format.setProperty(QTextFormat::FullWidthSelection, true);
    mark.cursor = QTextCursor(line);
    errorBlock = block;
    markedRevision = document()->revision();
    const QList<QTextEdit::ExtraSelection> underlines = ProblemUnderlines();
    errorLineSelection = {mark};
    ShowSelections(underlines);
}

void SourceEditor::ClearErrorLine()
{
    if (errorBlock < 0)
        return;
    errorBlock = -1;
    const QList<QTextEdit::ExtraSelection> underlines = ProblemUnderlines();
    errorLineSelection.clear();
    ShowSelections(underlines);
}

void SourceEditor::SetProblemUnderlines(QList<QTextEdit::ExtraSelection> underlines)
{
    ShowSelections(underlines);
}

// The underlines are kept by the text box alone, after the error line's
// tint: every copy of a cursor is one more that the document moves at
// each inserted line.
QList<QTextEdit::ExtraSelection> SourceEditor::ProblemUnderlines() const
{
    return extraSelections().mid(errorLineSelection.size());
}

// The error line's tint first, so the underlines are drawn over it.
void SourceEditor::ShowSelections(const QList<QTextEdit::ExtraSelection>& underlines)
{
    setExtraSelections(errorLineSelection + underlines);
}

// A right click away from the selection puts the caret where it was, so
// Help on Keyword tells of the word that was clicked.
void SourceEditor::contextMenuEvent(QContextMenuEvent* event)
{
    const QTextCursor clicked = cursorForPosition(event->pos());
    const QTextCursor caret = textCursor();
    if (event->reason() == QContextMenuEvent::Mouse
        && (!caret.hasSelection() || clicked.position() < caret.selectionStart()
            || clicked.position() > caret.selectionEnd()))
        setTextCursor(clicked);
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    // The box's own Undo and Redo know only the document on view.
    const std::pair<const char*, void (SourceEditor::*)()> steps[] = {{"edit-undo", &SourceEditor::undo},
                                                                      {"edit-redo", &SourceEditor::redo}};
    for (const auto& [name, step] : steps) {
        if (QAction* item = menu->findChild<QAction*>(QString::fromLatin1(name))) {
            disconnect(item, &QAction::triggered, nullptr, nullptr);
            connect(item, &QAction::triggered, this, step);
            item->setEnabled(!isReadOnly() && (step == &SourceEditor::undo ? UndoAvailable() : RedoAvailable()));
        }
    }
    if (!contextActions.isEmpty()) {
        menu->addSeparator();
        menu->addActions(contextActions);
    }
    marks->AddFixItems(*menu, clicked.position());
    menu->exec(event->globalPos());
}

void SourceEditor::SetDocumentAside(QString text)
{
    if (DocumentSetAside())
        return;
    asideText = std::move(text);
    asideRevision = own->revision();
    // A run may find other errors, or none.
    ClearErrorLine();
    if (!scratch) {
        scratch = new QTextDocument(this);
        scratch->setDocumentLayout(new QPlainTextDocumentLayout(scratch));
    }
    TakeLook(*scratch, own->defaultTextOption());
    setDocument(scratch);
}

void SourceEditor::PutDocumentBack()
{
    if (!DocumentSetAside())
        return;
    // A zoom during the run set the scratch document's look, and the
    // editor's font: the user's document takes them as it comes back.
    TakeLook(*own, document()->defaultTextOption());
    setDocument(own);
    UpdateGutterWidth();
    PlaceGutter();
    gutter->update();
    // Nothing the hidden editor held is kept.
    scratch->clear();
    QString text = std::exchange(asideText, QString());
    if (own->revision() != std::exchange(asideRevision, -1))
        text = QString();
    marks->DocumentBack(std::move(text));
}

int SourceEditor::GutterWidth() const
{
    const int digits = std::max(GutterMinDigits, Digits(blockCount()));
    return GutterLeftPadding + digits * fontMetrics().horizontalAdvance(u'9') + GutterRightPadding;
}

QList<GutterRow> SourceEditor::GutterRows(int top, int bottom) const
{
    QList<GutterRow> rows;
    const int caretBlock = textCursor().blockNumber();
    const QPointF offset = contentOffset();
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF box = blockBoundingGeometry(block).translated(offset);
        if (box.top() > bottom)
            break;
        if (!block.isVisible() || box.bottom() < top)
            continue;
        rows.append({block.blockNumber() + 1, int(box.top()), int(box.height()), block.blockNumber() == caretBlock});
    }
    return rows;
}

// The margin is set only when the width changes: setting it lays the
// scroll area out again.
void SourceEditor::UpdateGutterWidth()
{
    const int width = GutterWidth();
    if (width == viewportMargins().left())
        return;
    setViewportMargins(width, 0, 0, 0);
    PlaceGutter();
}

// Scrolling moves the numbers with the text; any other change paints the
// strip beside what changed.
void SourceEditor::UpdateGutter(const QRect& rect, int dy)
{
    if (dy)
        gutter->scroll(0, dy);
    else
        gutter->update(0, rect.y(), gutter->width(), rect.height());
    if (rect.contains(viewport()->rect()))
        UpdateGutterWidth();
}

void SourceEditor::PlaceGutter()
{
    const QRect area = contentsRect();
    gutter->setGeometry(area.left(), area.top(), GutterWidth(), viewport()->height());
}

// The editor does not wrap, so a new width of the viewport changes no
// line; the text box would lay every line out again for it all the same (a
// long pause with a long text, each time the gutter gains a digit). It
// hears of the new height only; the horizontal scroll range still follows
// the widest line laid out.
void SourceEditor::resizeEvent(QResizeEvent* event)
{
    if (lineWrapMode() == NoWrap && event->oldSize().width() != event->size().width()) {
        QResizeEvent heightOnly(event->size(), QSize(event->size().width(), event->oldSize().height()));
        QPlainTextEdit::resizeEvent(&heightOnly);
    } else {
        QPlainTextEdit::resizeEvent(event);
    }
    PlaceGutter();
}

// Ctrl+Y redoes beside the desktop's own redo key (Ctrl+Shift+Z here), as
// on the systems many pupils learnt on.
void SourceEditor::keyPressEvent(QKeyEvent* event)
{
    if (!isReadOnly() && event->matches(QKeySequence::Undo)) {
        undo();
        event->accept();
        return;
    }
    if (!isReadOnly()
        && (event->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y)
            || event->matches(QKeySequence::Redo))) {
        redo();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

// Lines that came into view (a scroll, a long text put in) are marked
// before the paint, never in the middle of a change of the text, when the
// layout that marking asks for would work on lines that are still coming.
// Marking new lines asks for one more paint.
void SourceEditor::paintEvent(QPaintEvent* event)
{
    highlighter->MarkInView(*this);
    QPlainTextEdit::paintEvent(event);
    QPainter painter(viewport());
    marks->PaintPlaces(painter);
}

void SourceEditor::changeEvent(QEvent* event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        UpdateGutterWidth();
    if (event->type() == QEvent::PaletteChange) {
        colours = EditorColours::ForPalette(palette());
        highlighter->SetColours(colours, this);
        marks->Recolour();
        gutter->update();
    }
}

QString SourceEditor::MarkTextAt(const QPoint& viewportPoint) const
{
    return marks->TextAt(cursorForPosition(viewportPoint).position());
}

bool SourceEditor::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString text = MarkTextAt(help->pos());
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), TipText(text, *this), viewport());
        return true;
    }
    return QPlainTextEdit::viewportEvent(event);
}
