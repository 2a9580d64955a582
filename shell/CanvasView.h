#pragma once

#include <QWidget>

class ImageCanvas;

// PCode on the screen: it shows the canvas's backing image and nothing
// else, so the drawing survives whatever covers the window.
class CanvasView : public QWidget {
public:
    CanvasView(const ImageCanvas& canvas, QWidget* parent);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const ImageCanvas& canvas;
};
