/*
 * Turns mouse drags and key steps into replacements of a number in the editor's text. A press or a
 * Nudge records the number, its block's position and its shown length; Put then rewrites that
 * stretch of the document and tells the callback. During a drag the recorded number stays as it
 * was at the press, while only the shown length follows the text.
 */
#include "shell/preview/NumberDrag.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextBlock>

NumberDrag::NumberDrag(QPlainTextEdit& editor, const KeywordFinder& finder, std::function<void()> changed)
    : QObject(&editor), editor(editor), viewport(editor.viewport()), finder(finder), changed(std::move(changed))
{
    // Mouse events in the text area go to the viewport, not to the editor itself.
    viewport->installEventFilter(this);
}

std::optional<ScrubNumber> NumberDrag::NumberAt(const QTextCursor& place) const
{
    const QTextBlock block = place.block();
    return NumberScrub::NumberAt(block.text(), place.position() - block.position(), finder);
}

// The number's text replaced by value's, as one undo step with the drag's
// changes before it.
bool NumberDrag::Put(qint64 value, bool joined)
{
    const QString text = QString::number(value);
    QTextCursor cursor(editor.document());
    cursor.setPosition(blockPosition + int(number.start));
    cursor.setPosition(blockPosition + int(number.start + shownLength), QTextCursor::KeepAnchor);
    // Returning before the edit block keeps an unchanged value from adding an undo step or calling
    // changed.
    if (cursor.selectedText() == text)
        return false;
    if (joined)
        cursor.joinPreviousEditBlock();
    else
        cursor.beginEditBlock();
    cursor.insertText(text);
    cursor.endEditBlock();
    // The next Put must replace what stands there now: after 99 becomes 100, three characters, not
    // two.
    shownLength = text.size();
    // The caret ends just after the number, which still counts as on it, so the next Nudge finds
    // it again.
    QTextCursor caret = editor.textCursor();
    caret.setPosition(blockPosition + int(number.start + shownLength));
    editor.setTextCursor(caret);
    if (changed)
        changed();
    return true;
}

bool NumberDrag::Nudge(int direction, bool tenfold)
{
    // In run mode the editor is away, and holds no program.
    if (editor.isHidden() || editor.isReadOnly())
        return false;
    const QTextCursor caret = editor.textCursor();
    const auto found = NumberAt(caret);
    if (!found)
        return false;
    number = *found;
    blockPosition = caret.block().position();
    shownLength = number.length;
    // Not joined, so each key step is undone by itself. The result is true even if the number is
    // already at the end of its range and stays the same.
    Put(NumberScrub::Moved(number, direction, tenfold), false);
    return true;
}

bool NumberDrag::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != viewport)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Leaving the switch here hands the press on, so ordinary clicks still place the caret and
        // select.
        if (mouse->button() != Qt::LeftButton || !(mouse->modifiers() & Qt::ControlModifier) || editor.isReadOnly())
            break;
        const QTextCursor place = editor.cursorForPosition(mouse->position().toPoint());
        const auto found = NumberAt(place);
        if (!found)
            break;
        number = *found;
        blockPosition = place.block().position();
        shownLength = number.length;
        startX = mouse->position().toPoint().x();
        dragging = true;
        // The drag's first change must open its own undo step; joining at once would merge it with
        // whatever was edited before.
        edited = false;
        return true;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!dragging) {
            // Ctrl over a number shows that it can be dragged.
            const bool over = (mouse->modifiers() & Qt::ControlModifier) && !mouse->buttons()
                              && NumberAt(editor.cursorForPosition(mouse->position().toPoint()));
            viewport->setCursor(over ? Qt::SizeHorCursor : Qt::IBeamCursor);
            break;
        }
        // Measured from the press, not from the last move, so rounding or range limits don't build
        // up: with 15 units a pixel, 100 moved by 4 reads 160, and back at the start 100 again.
        const qint64 moved = mouse->position().toPoint().x() - startX;
        const qint64 value = NumberScrub::Moved(number, moved, mouse->modifiers() & Qt::ShiftModifier);
        // Set only once the text has really changed, since from then on the previous undo step is
        // the drag's own.
        if (Put(value, edited))
            edited = true;
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (!dragging)
            break;
        dragging = false;
        return true;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
