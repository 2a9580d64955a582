#include "app/DrawingOutputs.h"

#include "app/RunnerExit.h"
#include "app/RunnerOptions.h"
#include "files/AtomicFile.h"
#include "files/PngFile.h"
#include "statements/DrawingReplay.h"
#include "statements/DrawingSvg.h"
#include "statements/DrawingTexts.h"
#include "statements/ImageCanvas.h"

namespace {
// Says why a file could not be written; true when it was.
bool Written(const QString& path, const QString& reason)
{
    if (!reason.isEmpty())
        RunnerExit::Say(QStringLiteral("cannot write %1: %2").arg(path, reason));
    return reason.isEmpty();
}
}

bool DrawingOutputs::Write(const RunnerOptions& options, const ImageCanvas& canvas)
{
    const DrawingRecord& record = canvas.Record();
    bool written = true;
    if (!options.png.isEmpty()) {
        // At its own size the picture is the drawing itself.
        if (options.scale != 1 && !record.Whole())
            RunnerExit::Say(DrawingTexts::MadeFromPicture(options.png, record.LimitReason()));
        written = Written(options.png, PngFile::Write(options.png, DrawingReplay::Scaled(canvas.Image(), record, options.scale)));
    }
    if (!options.svg.isEmpty()) {
        if (!record.Whole())
            RunnerExit::Say(DrawingTexts::MadeFromPicture(options.svg, record.LimitReason()));
        written = Written(options.svg, AtomicFile::Write(options.svg, DrawingSvg(canvas.Image(), record))) && written;
    }
    return written;
}
