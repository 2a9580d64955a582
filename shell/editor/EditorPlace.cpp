/*
 * Records a text box's caret, selection and scroll and puts them back, or moves the caret to a
 * numbered line.
 */
#include "shell/editor/EditorPlace.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

#include <algorithm>

EditorPlace EditorPlace::Of(const QPlainTextEdit& textBox)
{
    const QTextCursor cursor = textBox.textCursor();
    return {cursor.anchor(), cursor.position(), textBox.horizontalScrollBar()->value(),
            textBox.verticalScrollBar()->value()};
}

void EditorPlace::RestoreIn(QPlainTextEdit& textBox) const
{
    QTextCursor cursor(textBox.document());
    // characterCount() includes the closing block break, so an empty text counts 1 and end is 0.
    const int end = cursor.document()->characterCount() - 1;
    cursor.setPosition(std::clamp(anchor, 0, end));
    // The anchor is set first and the position second, so a selection made backwards keeps its
    // caret at the front.
    cursor.setPosition(std::clamp(position, 0, end), QTextCursor::KeepAnchor);
    textBox.setTextCursor(cursor);
    // Setting the cursor may scroll the view, so the bars are set after it.
    textBox.horizontalScrollBar()->setValue(across);
    textBox.verticalScrollBar()->setValue(down);
    textBox.ensureCursorVisible();
}

void ShowLine(QPlainTextEdit& textBox, int lineNumber)
{
    const QTextDocument& document = *textBox.document();
    QTextBlock block = document.findBlockByNumber(lineNumber - 1);
    if (!block.isValid())
        block = document.lastBlock();
    textBox.setTextCursor(QTextCursor(block));
    textBox.horizontalScrollBar()->setValue(0);
    textBox.centerCursor();
}
