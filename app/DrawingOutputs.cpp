/*
 * Checks the paths given for the drawing's copies and writes the copies. Refusal judges a path by
 * its ending and by whether it is the same file as one to be run, and has to come before the run;
 * Write then makes the PNG and the SVG from the canvas's picture and record, reporting each
 * outcome through Said.
 */
#include "app/DrawingOutputs.h"

#include "app/RunnerExit.h"
#include "app/RunnerOptions.h"
#include "files/DrawingCopy.h"
#include "statements/DrawingTexts.h"
#include "statements/ImageCanvas.h"

#include <QFile>
#include <sys/stat.h>

namespace {
// Says what came of a copy; true when it is in place.
bool Said(const QString& path, const DrawingCopy::Outcome& outcome)
{
    if (!outcome.Written())
        RunnerExit::Say(QStringLiteral("cannot write %1: %2").arg(path, outcome.failure.Reason()));
    else if (!outcome.madeFromPicture.isEmpty())
        RunnerExit::Say(DrawingTexts::MadeFromPicture(path, outcome.madeFromPicture));
    return outcome.Written();
}

bool EndsInQz(const QString& path)
{
    return path.endsWith(QStringLiteral(".qz"), Qt::CaseInsensitive);
}

// What is at path itself (a link is not followed): the file an output
// would replace.
bool Identity(const QString& path, bool follow, dev_t& device, ino_t& inode)
{
    struct stat info {};
    const QByteArray bytes = QFile::encodeName(path);
    // An input is followed to the file that a link leads to, while an output is looked at as the
    // name itself, link or not.
    if ((follow ? ::stat(bytes.constData(), &info) : ::lstat(bytes.constData(), &info)) != 0)
        return false;
    device = info.st_dev;
    inode = info.st_ino;
    return true;
}
}

Failure DrawingOutputs::Refusal(const RunnerOptions& options)
{
    for (const QString& output : {options.png, options.svg}) {
        if (output.isEmpty())
            continue;
        if (EndsInQz(output))
            return Failure::Because(QStringLiteral("cannot write %1: a name ending in .qz is a program's, never a drawing's").arg(output));
        dev_t device = 0;
        ino_t inode = 0;
        // With nothing found under the output's name there is no file to compare with the inputs.
        if (!Identity(output, false, device, inode))
            continue;
        for (const QString& input : options.files) {
            dev_t inputDevice = 0;
            ino_t inputInode = 0;
            // Inode numbers repeat across file systems, so the device must agree too. This finds
            // the same file under another spelling or a hard link.
            if (Identity(input, true, inputDevice, inputInode) && inputDevice == device && inputInode == inode)
                return Failure::Because(QStringLiteral("cannot write %1: it is %2, one of the files to run, and is never written over")
                                            .arg(output, input));
        }
    }
    return Failure::None();
}

bool DrawingOutputs::Write(const RunnerOptions& options, const ImageCanvas& canvas, const std::function<bool()>& interrupted)
{
    const AtomicFile::Care care{true, interrupted};
    bool written = true;
    if (!options.png.isEmpty()) {
        const DrawingCopy::Request png{options.png, DrawingCopy::Format::Png, options.scale, care};
        written = Said(options.png, DrawingCopy::Write(png, canvas.Image(), canvas.Record()));
    }
    if (!options.svg.isEmpty()) {
        const DrawingCopy::Request svg{options.svg, DrawingCopy::Format::Svg, 1, care};
        // Said stands before written so that the SVG is still tried after a failed PNG; the other
        // way round, && would skip it.
        written = Said(options.svg, DrawingCopy::Write(svg, canvas.Image(), canvas.Record())) && written;
    }
    return written;
}
