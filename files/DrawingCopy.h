#pragma once

#include "files/AtomicFile.h"
#include "files/Failure.h"

#include <QString>

class DrawingRecord;
struct WorkProgress;
class QImage;

// The one writer of a drawing's copies, for the window's Save Drawing As
// and for the runner: a PNG at a scale, or an SVG, from the record while it
// is whole, else from the picture. The file is replaced only once the whole
// copy is written. The window and the runner only say what came of it.
namespace DrawingCopy {
enum class Format { Png, Svg };

struct Request {
    QString path;
    Format format = Format::Png;
    int scale = 1;   // a PNG's; an SVG is always of the canvas's size
    AtomicFile::Care care{};   // how the file is opened and waited on
};

struct Outcome {
    Failure failure = Failure::None();  // the system's reason; none when the copy is in place
    bool stopped = false;               // a stop was asked: no file was touched
    QString madeFromPicture;            // why the copy is the picture enlarged; empty when it is not
    bool Written() const { return !failure && !stopped; }
};

// SVG for a name ending .svg, in any case; PNG for any other.
Format FormatOf(const QString& path);

// With progress, the drawing tells how far it has come, and a stop asked
// leaves whatever file was at the path as it was.
Outcome Write(const Request& request, const QImage& picture, const DrawingRecord& record,
              WorkProgress* progress = nullptr);
}
