#include "files/DrawingCopy.h"

#include "files/AtomicFile.h"
#include "files/PngFile.h"
#include "statements/DrawingRecord.h"
#include "statements/DrawingReplay.h"
#include "statements/DrawingSvg.h"

#include <QFileInfo>

DrawingCopy::Format DrawingCopy::FormatOf(const QString& path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0 ? Format::Svg
                                                                                             : Format::Png;
}

namespace {
// Written as it is made, so that a drawing of any size needs one piece of
// its document at a time.
Failure WriteSvg(const QString& path, const QImage& picture, const DrawingRecord& record, const AtomicFile::Care& care)
{
    AtomicFile::Writer file(path, {}, care);
    if (const Failure failure = file.Open())
        return failure;
    if (!WriteDrawingSvg(picture, record, [&file](QByteArrayView piece) { return file.Write(piece); }))
        return file.FirstFailure();
    return file.Commit();
}
}

DrawingCopy::Outcome DrawingCopy::Write(const Request& request, const QImage& picture, const DrawingRecord& record)
{
    Outcome outcome;
    const bool svg = request.format == Format::Svg;
    outcome.failure = svg ? WriteSvg(request.path, picture, record, request.care)
                          : PngFile::Write(request.path, DrawingReplay::Scaled(picture, record, request.scale), request.care);
    // At its own size a PNG is the picture itself, whole or not.
    if (outcome.Written() && !record.Whole() && (svg || request.scale != 1))
        outcome.madeFromPicture = record.LimitReason();
    return outcome;
}
