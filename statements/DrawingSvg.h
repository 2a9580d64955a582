#pragma once

#include <QByteArray>

class DrawingRecord;
class QImage;

// The drawing as an SVG document of the canvas's size in pixels: its
// circles and texts as shapes and text elements while the record is whole,
// else the picture itself, embedded.
QByteArray DrawingSvg(const QImage& picture, const DrawingRecord& record);
