/*
 * Paints the canvas and floats a coordinate label over it. Painting takes either the backing image
 * or a finer copy that Fine redraws from the drawing record, adding just the new entries where it
 * can. Mouse moves store the position and start the rest timer; when that fires, ShowReadout fills
 * and places the label, and later moves call it directly. Leaving, hiding, holding or switching
 * off all go through HideReadout, which also cancels a pending rest. The canvas is held by
 * reference and must outlive the view.
 */
#include "shell/CanvasView.h"

#include "shell/ShellTexts.h"
#include "statements/CanvasDesign.h"
#include "statements/DrawingReplay.h"
#include "statements/ImageCanvas.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

CanvasView::CanvasView(const ImageCanvas& canvas, QWidget* parent)
    : QWidget(parent), canvas(canvas), label(new QLabel(this))
{
    // The image covers every pixel: nothing beneath needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    // Without tracking, Qt reports moves only while a button is down, and the readout would not
    // follow a free mouse.
    setMouseTracking(true);
    label->setObjectName(QStringLiteral("Readout"));
    label->setTextFormat(Qt::PlainText);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setMargin(2);
    label->setBackgroundRole(QPalette::ToolTipBase);
    label->setForegroundRole(QPalette::ToolTipText);
    label->setAutoFillBackground(true);
    // The mouse passes through, so the canvas keeps following it.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->hide();
    rest.setSingleShot(true);
    rest.setInterval(RestMs);
    connect(&rest, &QTimer::timeout, this, &CanvasView::ShowReadout);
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
    // A record that isn't whole can't stand in for the drawing, so the image is used then,
    // whatever the ratio.
    if (ratio == 1 || !canvas.Record().Whole()) {
        painter.drawImage(area, canvas.Image(), area);
        return;
    }
    // The same area in the fine image's pixels: at ratio 1.5, x 10 and width 20 become 15 and 30.
    const QRectF source(area.x() * ratio, area.y() * ratio, area.width() * ratio, area.height() * ratio);
    painter.drawImage(QRectF(area), Fine(ratio), source);
}

const QImage& CanvasView::Fine(double ratio)
{
    const DrawingRecord& record = canvas.Record();
    // The kept image is good only for the same ratio and record generation. Having drawn more
    // entries than the record now holds also means starting over.
    const bool fresh = fine.isNull() || fineRatio != ratio || fineGeneration != record.Generation() ||
                       fineDrawn > record.Size();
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
    if (fresh || fineDrawn < record.Size()) {
        // An image that is still good gets only the entries from fineDrawn on. Fill is kept for a
        // new image, whose pixels start out undefined; on a kept one it would go over what is
        // already drawn.
        QPainter painter(&fine);
        if (fresh)
            DrawingReplay::Fill(painter, record, ratio);
        DrawingReplay::Draw(painter, record, ratio, fineDrawn);
        fineDrawn = record.Size();
    }
    return fine;
}

QString CanvasView::Readout(QPoint pixel)
{
    const int twips = CanvasDesign::TwipsPerPixel;
    return ShellTexts::PointReadout(pixel.x() * twips, pixel.y() * twips, pixel.x(), pixel.y());
}

QString CanvasView::ShownReadout() const
{
    return label->isHidden() ? QString() : label->text();
}

QRect CanvasView::ReadoutRect() const
{
    return label->isHidden() ? QRect() : label->geometry();
}

// Letting go does not bring the readout back by itself; the next mouse move starts the rest again.
void CanvasView::SetReadoutHeld(bool on)
{
    readoutHeld = on;
    if (on)
        HideReadout();
}

void CanvasView::SetReadoutOn(bool on)
{
    readoutOn = on;
    if (!on)
        HideReadout();
}

// Once shown, the readout follows every move; until then, a rest of the
// mouse brings it, so passing over the drawing leaves it uncovered.
void CanvasView::mouseMoveEvent(QMouseEvent* event)
{
    mouse = event->position().toPoint();
    if (!rect().contains(mouse)) {
        HideReadout();
    } else if (readoutOn) {
        // Starting a running timer restarts it, so the wait counts from the last move.
        if (label->isHidden())
            rest.start();
        else
            ShowReadout();
    }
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

// Below and right of the mouse while that fits, else on the other side,
// and never past the canvas's edges.
void CanvasView::ShowReadout()
{
    // Asked again here because moves during a hold still start the timer.
    if (!readoutOn || readoutHeld || !rect().contains(mouse))
        return;
    label->setText(Readout(mouse));
    // The label must take its new text's size before that size is used to place it.
    label->adjustSize();
    const QSize size = label->size();
    int x = mouse.x() + ReadoutOffset.x();
    int y = mouse.y() + ReadoutOffset.y();
    // In a view 500 wide, a label 100 wide with the mouse at 450 would reach 564, so it goes to
    // 336 instead.
    if (x + size.width() > width())
        x = mouse.x() - ReadoutOffset.x() - size.width();
    if (y + size.height() > height())
        y = mouse.y() - ReadoutOffset.y() / 2 - size.height();
    // The inner max keeps the upper bound from falling below 0 when the label is larger than the
    // view, since std::clamp needs its bounds in order.
    x = std::clamp(x, 0, std::max(0, width() - size.width()));
    y = std::clamp(y, 0, std::max(0, height() - size.height()));
    label->move(x, y);
    label->show();
    label->raise();
}

void CanvasView::HideReadout()
{
    rest.stop();
    label->hide();
}
