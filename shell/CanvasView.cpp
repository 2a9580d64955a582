#include "shell/CanvasView.h"

#include "statements/ImageCanvas.h"

#include <QPaintEvent>
#include <QPainter>

CanvasView::CanvasView(const ImageCanvas& canvas, QWidget* parent)
    : QWidget(parent), canvas(canvas)
{
    // The image covers every pixel: nothing beneath needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

QSize CanvasView::sizeHint() const
{
    return canvas.Image().size();
}

void CanvasView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.drawImage(event->rect(), canvas.Image(), event->rect());
}
