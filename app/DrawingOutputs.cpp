/*
 * Writes the PNG and SVG copies that the options name, both from the same canvas image and record,
 * and reports each outcome through Said. An empty path means that the copy is not wanted; with
 * neither wanted, Write returns true.
 */
#include "app/DrawingOutputs.h"

#include "app/RunnerExit.h"
#include "app/RunnerOptions.h"
#include "files/DrawingCopy.h"
#include "statements/DrawingTexts.h"
#include "statements/ImageCanvas.h"

namespace {
// Says what came of a copy; true when it is in place.
bool Said(const QString& path, const DrawingCopy::Outcome& outcome)
{
    // A failure is told first; the note on a copy made from the picture applies only to a file
    // that was written.
    if (!outcome.Written())
        RunnerExit::Say(QStringLiteral("cannot write %1: %2").arg(path, outcome.failure.Reason()));
    else if (!outcome.madeFromPicture.isEmpty())
        RunnerExit::Say(DrawingTexts::MadeFromPicture(path, outcome.madeFromPicture));
    return outcome.Written();
}
}

bool DrawingOutputs::Write(const RunnerOptions& options, const ImageCanvas& canvas)
{
    bool written = true;
    if (!options.png.isEmpty()) {
        const DrawingCopy::Request png{options.png, DrawingCopy::Format::Png, options.scale};
        written = Said(options.png, DrawingCopy::Write(png, canvas.Image(), canvas.Record()));
    }
    if (!options.svg.isEmpty()) {
        const DrawingCopy::Request svg{options.svg, DrawingCopy::Format::Svg};
        // The write stands before the && so that the SVG is tried even when the PNG failed, and
        // one failure still makes the result false.
        written = Said(options.svg, DrawingCopy::Write(svg, canvas.Image(), canvas.Record())) && written;
    }
    return written;
}
