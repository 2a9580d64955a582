#pragma once

#include "statements/DrawingRecord.h"

#include <QImage>
#include <memory>

class QPainter;

// Draws operations on a 1x image as the canvas draws them: dots and line
// pixels straight into the image, circles and texts through one painter,
// begun at the first that needs it and kept for the rest. The live canvas
// and the replay of its record both draw through here, which is what makes
// the replay give the same pixels.
class PixelPainter {
public:
    explicit PixelPainter(QImage& image);
    ~PixelPainter();
    PixelPainter(const PixelPainter&) = delete;
    PixelPainter& operator=(const PixelPainter&) = delete;

    void Draw(const Drawn::Operation& operation);
    // Ends the painter, if one is begun: before the image is read, filled,
    // shown or copied.
    void End();

private:
    QPainter& Painter();

    QImage& image;
    std::unique_ptr<QPainter> painter;
};
