/*
 * Draws a line as a child widget whose geometry is the box between its two scaled ends.
 */
#include "shell/window/LineControl.h"

#include "shell/common/Accessibility.h"
#include "shell/common/ClientLayout.h"

#include <QPainter>

LineControl::LineControl(QColor colour, QWidget* parent)
    : QWidget(parent), colour(colour)
{
    Accessibility::GiveRole<LineControl, QAccessible::Separator>();
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void LineControl::SetEnds(int x1, int y1, int x2, int y2, int percent)
{
    from = QPoint(ClientLayout::Pixels(x1, percent), ClientLayout::Pixels(y1, percent));
    to = QPoint(ClientLayout::Pixels(x2, percent), ClientLayout::Pixels(y2, percent));
    // Ends may come right to left, as the About box's Line1 gives them; normalizing keeps the
    // width and height from being negative.
    setGeometry(QRect(from, to).normalized());
    update();
}

void LineControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QPen(colour, 1));
    // The ends are in the parent's pixels, the painter in the widget's own.
    painter.drawLine(from - pos(), to - pos());
}
