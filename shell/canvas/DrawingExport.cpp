/*
 * Takes the drawing out of the canvas: to the clipboard, to a file, or onto a page. Saving and
 * printing both work from two things, the record of what was drawn and the finished picture, and
 * PaintPage falls back on the picture when the record is not whole. Longer work takes a
 * WorkProgress through which it can be stopped, and a stop is kept apart from a failure so that
 * callers can word the two differently. SaveAs tells the user the result itself, while Print hands
 * it back to its caller.
 */
#include "shell/canvas/DrawingExport.h"

#include "files/AtomicFile.h"
#include "files/DrawingCopy.h"
#include "host/Host.h"
#include "host/HostConstants.h"
#include "shell/canvas/DrawingDialog.h"
#include "shell/common/ShellTexts.h"

#include "statements/DrawingReplay.h"
#include "statements/DrawingTexts.h"
#include "statements/ImageCanvas.h"
#include "statements/WorkProgress.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

void DrawingExport::Copy(const QImage& drawing)
{
    QGuiApplication::clipboard()->setImage(drawing);
}

QString DrawingExport::ProposedPath(const QString& project, const QString& folder)
{
    if (!project.isEmpty()) {
        const QFileInfo file(project);
        // A name that is all ending, such as ".abc", has an empty base name, so the whole file
        // name is used instead. Only the last ending is dropped: "a.b.abc" gives "a.b" before the
        // drawing's suffix is added.
        const QString name = file.completeBaseName().isEmpty() ? file.fileName() : file.completeBaseName();
        return QDir(file.absolutePath()).filePath(name + u'.' + ShellTexts::DrawingSuffix);
    }
    return QDir(folder.isEmpty() ? QDir::currentPath() : folder).filePath(ShellTexts::DrawingFileName);
}

void DrawingExport::SaveAs(const ImageCanvas& canvas, DrawingDialog& dialog, Host& host, const QString& proposed,
                           const Carry& carry)
{
    const QString path = dialog.SaveDrawingDialog(proposed);
    if (path.isEmpty())
        return;
    const DrawingCopy::Format format = DrawingCopy::FormatOf(path);
    const int scale = format == DrawingCopy::Format::Svg ? 1 : dialog.ChosenScale();
    // The worker draws from copies: the record's shares its steps, the
    // picture its pixels.
    const std::shared_ptr<const DrawingRecord> record = canvas.Record().Copy();
    const QImage picture = canvas.Image();
    DrawingCopy::Outcome outcome;
    // The work refers to this function's locals, so carry must not return before the work has
    // finished: outcome is read straight afterwards.
    const auto work = [&](WorkProgress& progress) {
        outcome = DrawingCopy::Write({path, format, scale}, picture, *record, &progress);
    };
    if (carry) {
        carry(path, work);
    } else {
        WorkProgress progress;
        work(progress);
    }
    // At most one box appears, and a plain success shows none. A stop is tested first, so it is
    // not reported as a failed write.
    if (outcome.stopped)
        host.ShowMessageBox(ShellTexts::DrawingSaveStopped(path), MsgStyle::Information);
    else if (!outcome.Written())
        host.ShowMessageBox(ShellTexts::DrawingNotSaved(path, outcome.failure.Reason()), MsgStyle::Critical);
    else if (!outcome.madeFromPicture.isEmpty())
        host.ShowMessageBox(DrawingTexts::MadeFromPicture(path, outcome.madeFromPicture), MsgStyle::Information);
}

void DrawingExport::PaintPage(QPainter& painter, const QRectF& page, const ImageCanvas& canvas)
{
    PaintPage(painter, page, canvas.Image(), canvas.Record(), nullptr);
}

bool DrawingExport::PaintPage(QPainter& painter, const QRectF& page, const QImage& picture, const DrawingRecord& record,
                              WorkProgress* progress)
{
    // The smaller ratio lets both sides fit. A 400 by 300 picture on a 1000 by 600 page has ratios
    // 2.5 and 2, so k is 2: it covers 800 by 600 and starts at (100, 0).
    const double k = std::min(page.width() / picture.width(), page.height() / picture.height());
    const QSizeF size(picture.width() * k, picture.height() * k);
    painter.save();
    painter.translate(page.center() - QPointF(size.width() / 2, size.height() / 2));
    painter.scale(k, k);
    bool whole = true;
    // The record is replayed at scale 1 and the painter's own transform enlarges it, so strokes
    // are not stretched pixels. The picture branch never looks at progress and so always counts as
    // whole.
    if (record.Whole()) {
        DrawingReplay::Fill(painter, record, 1);
        whole = DrawingReplay::DrawTelling(painter, record, 1, progress);
    } else {
        painter.drawImage(QPointF(0, 0), picture);
    }
    painter.restore();
    return whole;
}

Failure DrawingExport::Print(const ImageCanvas& canvas, QPrinter& printer)
{
    bool stopped = false;
    return Print(canvas.Image(), canvas.Record(), printer, nullptr, stopped);
}

Failure DrawingExport::Print(const QImage& picture, const DrawingRecord& record, QPrinter& printer,
                             WorkProgress* progress, bool& stopped)
{
    const QString file = printer.outputFileName();
    // A PDF printer without a file name also paints directly, as there is no path to write to.
    if (printer.outputFormat() != QPrinter::PdfFormat || file.isEmpty()) {
        QPainter painter;
        if (!painter.begin(&printer))
            return Failure::Because(ShellTexts::DrawingNotPrinted(AtomicFile::NoReason));
        const QRect paint = printer.pageLayout().paintRectPixels(printer.resolution());
        if (!PaintPage(painter, QRectF(QPointF(0, 0), paint.size()), picture, record, progress)) {
            // Nothing goes to the printer.
            stopped = true;
            // The abort comes before end, which would otherwise finish the job normally.
            printer.abort();
            painter.end();
            return Failure::None();
        }
        return painter.end() ? Failure::None() : Failure::Because(ShellTexts::DrawingNotPrinted(AtomicFile::NoReason));
    }
    // A PDF file is made whole in memory, then put in place as every file is.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block matters: the painter is destroyed before the writer, and both are gone
        // before the buffer is read, so the PDF is complete by then.
        QPdfWriter pdf(&buffer);
        pdf.setPageLayout(printer.pageLayout());
        pdf.setResolution(printer.resolution());
        pdf.setCreator(QGuiApplication::applicationName());
        QPainter painter(&pdf);
        const QRect paint = pdf.pageLayout().paintRectPixels(pdf.resolution());
        stopped = !PaintPage(painter, QRectF(QPointF(0, 0), paint.size()), picture, record, progress);
    }
    // A stopped page leaves an unfinished drawing in the buffer, which is dropped here before the
    // file is touched.
    if (stopped)
        return Failure::None();
    const Failure failure = AtomicFile::Write(file, buffer.data());
    return failure ? Failure::Because(ShellTexts::DrawingNotSaved(file, failure.Reason())) : Failure::None();
}
