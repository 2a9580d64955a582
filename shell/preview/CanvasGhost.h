#pragma once

#include <QImage>
#include <QWidget>

class CanvasView;

// The previous run's ghost over the canvas view after a run: a child of
// the view that paints the overlay (GhostPicture) over the drawing and lets
// the mouse through. The drawing itself, and so whatever is saved, copied,
// printed or described of it, never holds it.
class CanvasGhost : public QWidget {
public:
    explicit CanvasGhost(CanvasView& view);

    // The overlay for the drawing on view; a null image hides it.
    void Show(const QImage& overlay);
    const QImage& Overlay() const { return overlay; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CanvasView& view;
    QImage overlay;
};
