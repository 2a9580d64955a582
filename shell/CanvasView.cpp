#include "shell/CanvasView.h"

#include "shell/ShellTexts.h"
#include "statements/CanvasDesign.h"
#include "statements/ImageCanvas.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

CanvasView::CanvasView(const ImageCanvas& canvas, QWidget* parent)
    : QWidget(parent), canvas(canvas)
{
    // The image covers every pixel: nothing beneath needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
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

QString CanvasView::Readout(QPoint pixel)
{
    const int twips = CanvasDesign::TwipsPerPixel;
    return ShellTexts::PointReadout(pixel.x() * twips, pixel.y() * twips, pixel.x(), pixel.y());
}

// Only a real move shows the tip, so a canvas that appears under a resting
// mouse stays uncovered.
void CanvasView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pixel = event->position().toPoint();
    if (!rect().contains(pixel)) {
        HideReadout();
        return;
    }
    shownReadout = Readout(pixel);
    QToolTip::showText(event->globalPosition().toPoint(), shownReadout, this, rect());
    QWidget::mouseMoveEvent(event);
}

void CanvasView::leaveEvent(QEvent* event)
{
    HideReadout();
    QWidget::leaveEvent(event);
}

void CanvasView::hideEvent(QHideEvent* event)
{
    HideReadout();
    QWidget::hideEvent(event);
}

void CanvasView::HideReadout()
{
    if (shownReadout.isEmpty())
        return;
    shownReadout.clear();
    QToolTip::hideText();
}
