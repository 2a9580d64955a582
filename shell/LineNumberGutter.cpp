/*
 * Draws the strip of line numbers inside the source editor. It keeps no text or row data of its
 * own: width, colours and rows are asked of the editor at each call.
 */
#include "shell/LineNumberGutter.h"

#include "shell/EditorColours.h"
#include "shell/SourceEditor.h"

#include <QPaintEvent>
#include <QPainter>

LineNumberGutter::LineNumberGutter(SourceEditor& editor)
    : QWidget(&editor), editor(editor)
{
}

QSize LineNumberGutter::sizeHint() const
{
    return QSize(editor.GutterWidth(), 0);
}

void LineNumberGutter::paintEvent(QPaintEvent* event)
{
    const EditorColours& colours = editor.Colours();
    QPainter painter(this);
    painter.fillRect(event->rect(), editor.palette().color(QPalette::Base));
    const int textRight = width() - SourceEditor::GutterRightPadding;
    // Only the rows for the area being repainted are asked for.
    for (const GutterRow& row : editor.GutterRows(event->rect().top(), event->rect().bottom())) {
        painter.setPen(row.current ? colours.currentNumber : colours.number);
        painter.drawText(0, row.top, textRight, row.height, Qt::AlignRight | Qt::AlignTop,
                         QString::number(row.number));
    }
    painter.setPen(colours.rule);
    // The rule takes the last pixel column, to the right of the padding where the numbers end.
    painter.drawLine(width() - 1, event->rect().top(), width() - 1, event->rect().bottom());
}
