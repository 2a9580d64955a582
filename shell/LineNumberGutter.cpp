#include "shell/LineNumberGutter.h"

#include "shell/SourceEditor.h"

#include <QPaintEvent>
#include <QPainter>

namespace {
constexpr QRgb NumberColour = 0xFF909090;
constexpr QRgb CurrentNumberColour = 0xFF303030;
constexpr QRgb RuleColour = 0xFFDCDCDC;
}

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
    QPainter painter(this);
    painter.fillRect(event->rect(), editor.palette().color(QPalette::Base));
    const int textRight = width() - SourceEditor::GutterRightPadding;
    for (const GutterRow& row : editor.GutterRows(event->rect().top(), event->rect().bottom())) {
        painter.setPen(QColor::fromRgb(row.current ? CurrentNumberColour : NumberColour));
        painter.drawText(0, row.top, textRight, row.height, Qt::AlignRight | Qt::AlignTop,
                         QString::number(row.number));
    }
    painter.setPen(QColor::fromRgb(RuleColour));
    painter.drawLine(width() - 1, event->rect().top(), width() - 1, event->rect().bottom());
}
