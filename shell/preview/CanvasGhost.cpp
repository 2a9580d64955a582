/*
 * Lays an image over the canvas view as a child widget, so the view's own drawing is untouched.
 * Show sets the image and the visibility, the event filter keeps the widget as large as the view,
 * and each paint reads the view's zoom afresh.
 */
#include "shell/preview/CanvasGhost.h"

#include "shell/canvas/CanvasView.h"
#include "shell/preview/PreviewTexts.h"

#include <QEvent>
#include <QPainter>

CanvasGhost::CanvasGhost(CanvasView& view)
    : QWidget(&view), view(view)
{
    setObjectName(QStringLiteral("PreviousRun"));
    setAccessibleName(PreviewTexts::GhostName);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    // A child does not resize with its parent by itself, so the view's resizes are watched.
    view.installEventFilter(this);
    hide();
}

void CanvasGhost::Show(const QImage& shown)
{
    overlay = shown;
    setGeometry(view.rect());
    // Under the view's own controls: the strip and the timeline stay on top.
    lower();
    setVisible(!overlay.isNull());
    update();
}

bool CanvasGhost::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &view && event->type() == QEvent::Resize)
        setGeometry(view.rect());
    return QWidget::eventFilter(watched, event);
}

void CanvasGhost::paintEvent(QPaintEvent*)
{
    if (overlay.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const double zoom = view.Zoom() / 100.0;
    // At 200 % an overlay of 300 by 200 covers 600 by 400 from the view's corner, with hard pixel
    // edges as smoothing is off.
    painter.drawImage(QRectF(0, 0, overlay.width() * zoom, overlay.height() * zoom), overlay, QRectF(overlay.rect()));
}
