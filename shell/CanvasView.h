#pragma once

#include <QPoint>
#include <QString>
#include <QImage>
#include <QWidget>
#include <cstddef>

class ImageCanvas;

// PCode on the screen: it shows the canvas's backing image and nothing
// else, so the drawing survives whatever covers the window. On a screen of
// more than one device pixel to a pixel it shows the canvas's record drawn
// at the screen's resolution instead, kept and drawn on step by step as
// the record grows; at 100 % it shows the image pixel for pixel. While the
// mouse moves over it, a tip tells the point under it in the statements'
// units.
class CanvasView : public QWidget {
public:
    CanvasView(const ImageCanvas& canvas, QWidget* parent);
    QSize sizeHint() const override;

    // The tip's text for a point of the view, in pixels from its top-left.
    static QString Readout(QPoint pixel);
    // What the tip shows now; empty while the mouse is elsewhere.
    const QString& ShownReadout() const { return shownReadout; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void HideReadout();
    // The record at the device pixel ratio, brought up to date.
    const QImage& Fine(double ratio);

    const ImageCanvas& canvas;
    QImage fine;
    double fineRatio = 0;
    quint64 fineGeneration = 0;
    std::size_t fineDrawn = 0;
    QString shownReadout;
};
