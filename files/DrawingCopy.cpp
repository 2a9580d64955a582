#include "files/DrawingCopy.h"

#include "files/AtomicFile.h"
#include "files/PngFile.h"
#include "statements/DrawingRecord.h"
#include "statements/DrawingReplay.h"
#include "statements/DrawingSvg.h"
#include "statements/WorkProgress.h"

#include <QFileInfo>

DrawingCopy::Format DrawingCopy::FormatOf(const QString& path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0 ? Format::Svg
                                                                                             : Format::Png;
}

namespace {
// Written as it is made, so that a drawing of any size needs one piece of
// its document at a time.
Failure WriteSvg(const QString& path, const QImage& picture, const DrawingRecord& record, const AtomicFile::Care& care,
                 WorkProgress* progress, bool& stopped)
{
    AtomicFile::Writer file(path, {}, care);
    if (const Failure failure = file.Open())
        return failure;
    if (!WriteDrawingSvg(picture, record, [&file](QByteArrayView piece) { return file.Write(piece); }, progress)) {
        stopped = progress && progress->Stopped();
        return stopped ? Failure::None() : file.FirstFailure();
    }
    return file.Commit();
}
}

DrawingCopy::Outcome DrawingCopy::Write(const Request& request, const QImage& picture, const DrawingRecord& record,
                                        WorkProgress* progress)
{
    Outcome outcome;
    const bool svg = request.format == Format::Svg;
    // Stopped, an SVG begun is never put in place, and a PNG never begun.
    if (svg) {
        outcome.failure = WriteSvg(request.path, picture, record, request.care, progress, outcome.stopped);
    } else {
        const QImage scaled = DrawingReplay::Scaled(picture, record, request.scale, progress);
        outcome.stopped = scaled.isNull();
        if (!outcome.stopped)
            outcome.failure = PngFile::Write(request.path, scaled, request.care);
    }
    if (outcome.stopped)
        return outcome;
    // At its own size a PNG is the picture itself, whole or not.
    if (outcome.Written() && !record.Whole() && (svg || request.scale != 1))
        outcome.madeFromPicture = record.LimitReason();
    return outcome;
}
