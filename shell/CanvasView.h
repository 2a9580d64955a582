#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>

class ImageCanvas;

// PCode on the screen: it shows the canvas's backing image and nothing
// else, so the drawing survives whatever covers the window. While the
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

    const ImageCanvas& canvas;
    QString shownReadout;
};
