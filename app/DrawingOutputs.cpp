#include "app/DrawingOutputs.h"

#include "app/RunnerExit.h"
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

// "--name=value" as "--name" "value", the form the rest of the line also takes.
QStringList Separated(const QStringList& arguments)
{
    QStringList out;
    for (const QString& arg : arguments) {
        const qsizetype equals = arg.indexOf(u'=');
        const QString name = arg.left(equals);
        if (equals > 0 && (name == u"--scale" || name == u"--svg" || name == u"--png")) {
            out << name << arg.mid(equals + 1);
        } else {
            out << arg;
        }
    }
    return out;
}
}

QStringList DrawingOutputs::Take(const QStringList& given, QString& error)
{
    const QStringList arguments = Separated(given);
    QStringList rest;
    QString pngSeen;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        const bool takesValue = arg == u"--scale" || arg == u"--svg";
        if (takesValue && i + 1 >= arguments.size()) {
            error = QStringLiteral("%1 needs a value").arg(arg);
            return {};
        }
        if (arg == u"--scale") {
            bool ok = false;
            scale = arguments[++i].toInt(&ok);
            if (!ok || scale < 1 || scale > MaxScale) {
                error = QStringLiteral("--scale takes a whole number from 1 to %1, not %2").arg(MaxScale).arg(arguments[i]);
                return {};
            }
        } else if (arg == u"--svg") {
            svg = arguments[++i];
        } else {
            if (arg == u"--png" && i + 1 < arguments.size())
                pngSeen = arguments[i + 1];
            rest.append(arg);
        }
    }
    if (scale != 1) {
        if (pngSeen.isEmpty()) {
            error = QStringLiteral("--scale needs --png");
            return {};
        }
        // The scaled picture is written here; the runner writes no PNG.
        png = pngSeen;
        for (qsizetype at = rest.indexOf(QStringLiteral("--png")); at >= 0; at = rest.indexOf(QStringLiteral("--png"), at))
            rest.remove(at, std::min<qsizetype>(2, rest.size() - at));
    }
    return rest;
}

bool DrawingOutputs::Write(const ImageCanvas& canvas) const
{
    const DrawingRecord& record = canvas.Record();
    bool written = true;
    if (!png.isEmpty()) {
        if (!record.Whole())
            RunnerExit::Say(DrawingTexts::MadeFromPicture(png, record.LimitReason()));
        written = Written(png, PngFile::Write(png, DrawingReplay::Scaled(canvas.Image(), record, scale)));
    }
    if (!svg.isEmpty()) {
        if (!record.Whole())
            RunnerExit::Say(DrawingTexts::MadeFromPicture(svg, record.LimitReason()));
        written = Written(svg, AtomicFile::Write(svg, DrawingSvg(canvas.Image(), record))) && written;
    }
    return written;
}
