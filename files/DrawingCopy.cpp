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

DrawingCopy::Outcome DrawingCopy::Write(const Request& request, const QImage& picture, const DrawingRecord& record)
{
    Outcome outcome;
    const bool svg = request.format == Format::Svg;
    outcome.failure = svg ? AtomicFile::Write(request.path, DrawingSvg(picture, record))
                          : PngFile::Write(request.path, DrawingReplay::Scaled(picture, record, request.scale));
    // At its own size a PNG is the picture itself, whole or not.
    if (outcome.Written() && !record.Whole() && (svg || request.scale != 1))
        outcome.madeFromPicture = record.LimitReason();
    return outcome;
}
