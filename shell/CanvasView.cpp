#include "shell/CanvasView.h"

#include "shell/ShellTexts.h"
#include "statements/CanvasDesign.h"
#include "statements/DrawingReplay.h"
#include "statements/ImageCanvas.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>
#include <cmath>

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
    const double ratio = devicePixelRatioF();
    const QRect area = event->rect();
    if (ratio == 1 || !canvas.Record().Whole()) {
        painter.drawImage(area, canvas.Image(), area);
        return;
    }
    const QRectF source(area.x() * ratio, area.y() * ratio, area.width() * ratio, area.height() * ratio);
    painter.drawImage(QRectF(area), Fine(ratio), source);
}

const QImage& CanvasView::Fine(double ratio)
{
    const DrawingRecord& record = canvas.Record();
    const bool fresh = fine.isNull() || fineRatio != ratio || fineGeneration != record.Generation() ||
                       fineDrawn > record.Operations().size();
    if (fresh) {
        const QSize size(int(std::ceil(CanvasDesign::PixelWidth * ratio)), int(std::ceil(CanvasDesign::PixelHeight * ratio)));
        fine = QImage(size, QImage::Format_RGB32);
        // The canvas's own dots per inch, so that its fonts come out the same size.
        fine.setDotsPerMeterX(canvas.Image().dotsPerMeterX());
        fine.setDotsPerMeterY(canvas.Image().dotsPerMeterY());
        fineRatio = ratio;
        fineGeneration = record.Generation();
        fineDrawn = 0;
    }
    if (fresh || fineDrawn < record.Operations().size()) {
        QPainter painter(&fine);
        if (fresh)
            DrawingReplay::Fill(painter, record, ratio);
        DrawingReplay::Draw(painter, record, ratio, fineDrawn);
        fineDrawn = record.Operations().size();
    }
    return fine;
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
