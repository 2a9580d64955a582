#pragma once

#include <QImage>
#include <QPoint>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <cstddef>

class ImageCanvas;
class QLabel;

// PCode on the screen: it shows the canvas's backing image and nothing
// else, so the drawing survives whatever covers the window. On a screen of
// more than one device pixel to a pixel it shows the canvas's record drawn
// at the screen's resolution instead, kept and drawn on step by step as
// the record grows; at 100 % it shows the image pixel for pixel. When the
// mouse rests on it for a moment, a one-line readout near the mouse tells the
// point under it in the statements' units; it follows the mouse, stays
// inside the canvas (so inside the window), and goes when the mouse leaves.
class CanvasView : public QWidget {
public:
    CanvasView(const ImageCanvas& canvas, QWidget* parent);
    QSize sizeHint() const override;

    static constexpr int RestMs = 500;
    // From the mouse to the readout's top-left corner, while there is room.
    static constexpr QPoint ReadoutOffset{14, 18};

    // The readout's text for a point of the view, in pixels from its top-left.
    static QString Readout(QPoint pixel);
    // What the readout shows now; empty while it is hidden.
    QString ShownReadout() const;
    // The readout as placed, in the view's pixels; empty while hidden.
    QRect ReadoutRect() const;
    const QTimer& RestTimer() const { return rest; }

    // Whether the readout appears at all (the canvas menu's Show Coordinates).
    void SetReadoutOn(bool on);
    bool ReadoutOn() const { return readoutOn; }
    // Held back while a menu, dialog or box is open (ReadoutGuard).
    void SetReadoutHeld(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void ShowReadout();
    void HideReadout();
    // The record at the device pixel ratio, brought up to date.
    const QImage& Fine(double ratio);

    const ImageCanvas& canvas;
    QImage fine;
    double fineRatio = 0;
    quint64 fineGeneration = 0;
    std::size_t fineDrawn = 0;
    QLabel* label;
    QTimer rest;
    QPoint mouse;
    bool readoutOn = true;
    bool readoutHeld = false;
};
