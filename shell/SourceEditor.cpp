#include "shell/SourceEditor.h"

#include "shell/KeywordHighlighter.h"
#include "shell/LineNumberGutter.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QTextBlock>

#include <algorithm>
#include <memory>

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
      gutter(new LineNumberGutter(*this)),
      highlighter(new KeywordHighlighter(keywordTable, document()))
{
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
    // Any edit takes the error mark away: the line may no longer be wrong.
    // The highlighter's colouring changes no revision, and keeps it.
    connect(document(), &QTextDocument::contentsChange, this, [this] {
        if (document()->revision() != markedRevision)
            ClearErrorLine();
    });
    UpdateGutterWidth();
}

QColor SourceEditor::ErrorLineColour(const QPalette& palette)
{
    // A soft red over the editor's own background, light or dark.
    const QColor base = palette.color(QPalette::Base);
    const QColor red(220, 40, 40);
    constexpr double share = 0.3;
    return QColor::fromRgbF(float(base.redF() * (1 - share) + red.redF() * share),
                            float(base.greenF() * (1 - share) + red.greenF() * share),
                            float(base.blueF() * (1 - share) + red.blueF() * share));
}

void SourceEditor::MarkErrorLine(int block)
{
    const QTextBlock line = document()->findBlockByNumber(block);
    if (!line.isValid())
        return;
    QTextEdit::ExtraSelection mark;
    mark.format.setBackground(ErrorLineColour(palette()));
    mark.format.setProperty(QTextFormat::FullWidthSelection, true);
    mark.cursor = QTextCursor(line);
    errorBlock = block;
    markedRevision = document()->revision();
    setExtraSelections({mark});
}

void SourceEditor::ClearErrorLine()
{
    if (errorBlock < 0)
        return;
    errorBlock = -1;
    setExtraSelections({});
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
    if (!contextActions.isEmpty()) {
        menu->addSeparator();
        menu->addActions(contextActions);
    }
    menu->exec(event->globalPos());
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

void SourceEditor::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    PlaceGutter();
}

void SourceEditor::changeEvent(QEvent* event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        UpdateGutterWidth();
}
