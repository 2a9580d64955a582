#pragma once

#include "statements/DrawingRecord.h"
#include "statements/WorkProgress.h"

#include <QImage>
#include <cstddef>

class QPainter;

// The record of a drawing drawn again: at scale 1 as the canvas drew it,
// at any other scale and on any painter (SVG, printer, a high-DPI view)
// with each shape drawn at the target's resolution.
namespace DrawingReplay {
// A surface of size filled with background, of the canvas's format and
// resolution, so that texts drawn on it take the canvas's pixels.
QImage Blank(QSize size, QRgb background);
// A blank surface for the drawing at scale times the canvas's size, rounded up.
QImage BlankAt(double scale, QRgb background);

// A fresh 1x picture with the record drawn on it the canvas's way: the
// canvas's image, pixel for pixel, while the record is whole.
QImage Pixels(const DrawingRecord& record);

// Fills the surface, scale times the canvas's pixels, with the record's
// background, and clips the painter to it.
void Fill(QPainter& painter, const DrawingRecord& record, double scale);
// Draws the record's operations from `from` up to `to` (at most its size),
// anti-aliased: circles and texts as shapes of the target's resolution,
// dots as squares of the scale; lines as their pixels at scale 1 or below,
// above it as lines of the target's resolution, as wide as the scale.
void Draw(QPainter& painter, const DrawingRecord& record, double scale, std::size_t from = 0,
          std::size_t to = std::size_t(-1));

// The drawing at scale times its size: from the record when it is whole,
// else the picture enlarged pixel by pixel. Both at the canvas's 96 dpi.
// With progress, it counts the operations drawn and gives a null image
// once a stop is asked.
QImage Scaled(const QImage& picture, const DrawingRecord& record, int scale, WorkProgress* progress = nullptr);
// Draws the whole record as Draw does, in slices that tell progress (when
// given) how far it has come; false once a stop is asked.
bool DrawTelling(QPainter& painter, const DrawingRecord& record, double scale, WorkProgress* progress);
}
