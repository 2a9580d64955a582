#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <functional>

class DrawingRecord;
struct WorkProgress;
class QImage;

// The drawing as an SVG document of the canvas's size in pixels, written
// from the record element by element: each dot a square, each line its
// rows of pixels, circles and texts as shapes and text elements, so that
// drawn at 1x it is the canvas's picture but for the edges of circles and
// glyphs. A record that is not whole gives the picture itself, embedded.

// Takes the next piece of the document; false when it could not, which
// ends the writing there.
using SvgSink = std::function<bool(QByteArrayView piece)>;

// The document in pieces of about SvgPieceBytes each, so that what is held
// at once is one piece, whatever the drawing's size. False as soon as the
// sink is.
inline constexpr qsizetype SvgPieceBytes = qsizetype(1) << 16;
// With progress, it counts the operations written and stops (false) once
// a stop is asked.
bool WriteDrawingSvg(const QImage& picture, const DrawingRecord& record, const SvgSink& sink,
                     WorkProgress* progress = nullptr);

// The same document whole, in memory.
QByteArray DrawingSvg(const QImage& picture, const DrawingRecord& record);
