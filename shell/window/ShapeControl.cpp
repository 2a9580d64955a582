/*
 * Outlines its own area in one colour and lets mouse events pass through.
 */
#include "shell/window/ShapeControl.h"

#include "shell/common/Accessibility.h"

#include <QPainter>

ShapeControl::ShapeControl(QColor borderColour, QWidget* parent)
    : QWidget(parent), borderColour(borderColour)
{
    Accessibility::GiveRole<ShapeControl, QAccessible::Border>();
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QPen(borderColour, 1));
    painter.setBrush(Qt::NoBrush);
    // The outline covers one pixel more than the size given: 9 draws 10.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
