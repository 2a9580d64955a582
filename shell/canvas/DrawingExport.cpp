/*
 * Turns the canvas's drawing into a clipboard picture, a file or a printed page. Saving takes the
 * format from the path the dialog returns, hands both the backing image and the record to
 * DrawingCopy, and shows the outcome in the host's message box. Printing, on a device or into a
 * PDF, goes through PaintPage, which replays the record while it is whole and otherwise scales the
 * image. Print returns its failure for the caller to show.
 */
#include "shell/canvas/DrawingExport.h"

#include "files/AtomicFile.h"
#include "files/DrawingCopy.h"
#include "host/Host.h"
#include "host/HostConstants.h"
#include "shell/canvas/DrawingDialog.h"
#include "shell/window/ShellTexts.h"

#include "statements/DrawingReplay.h"
#include "statements/DrawingTexts.h"
#include "statements/ImageCanvas.h"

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
        // Only the last ending is dropped, so "a.b.c" gives "a.b"; a name such as ".abc" has
        // nothing before its dot and is kept entire.
        const QString name = file.completeBaseName().isEmpty() ? file.fileName() : file.completeBaseName();
        return QDir(file.absolutePath()).filePath(name + u'.' + ShellTexts::DrawingSuffix);
    }
    return QDir(folder.isEmpty() ? QDir::currentPath() : folder).filePath(ShellTexts::DrawingFileName);
}

void DrawingExport::SaveAs(const ImageCanvas& canvas, DrawingDialog& dialog, Host& host, const QString& proposed)
{
    const QString path = dialog.SaveDrawingDialog(proposed);
    if (path.isEmpty())
        return;
    const DrawingCopy::Format format = DrawingCopy::FormatOf(path);
    // The dialog's scale counts only for a format made of pixels.
    const int scale = format == DrawingCopy::Format::Svg ? 1 : dialog.ChosenScale();
    const DrawingCopy::Outcome outcome = DrawingCopy::Write({path, format, scale}, canvas.Image(), canvas.Record());
    if (!outcome.Written())
        host.ShowMessageBox(ShellTexts::DrawingNotSaved(path, outcome.failure.Reason()), MsgStyle::Critical);
    else if (!outcome.madeFromPicture.isEmpty())
        host.ShowMessageBox(DrawingTexts::MadeFromPicture(path, outcome.madeFromPicture), MsgStyle::Information);
}

void DrawingExport::PaintPage(QPainter& painter, const QRectF& page, const ImageCanvas& canvas)
{
    const QImage& picture = canvas.Image();
    // The smaller ratio keeps both sides on the page: a 400 by 300 picture on an 800 by 900 page
    // gets k = 2, hence 800 by 600, placed at (0, 150).
    const double k = std::min(page.width() / picture.width(), page.height() / picture.height());
    const QSizeF size(picture.width() * k, picture.height() * k);
    painter.save();
    // Moved before scaling, because the offset is in page units and would otherwise be multiplied
    // by k.
    painter.translate(page.center() - QPointF(size.width() / 2, size.height() / 2));
    painter.scale(k, k);
    const DrawingRecord& record = canvas.Record();
    // Replaying at scale 1 leaves the enlarging to the painter's transform, so shapes needn't be
    // enlarged as pixels.
    if (record.Whole()) {
        DrawingReplay::Fill(painter, record, 1);
        DrawingReplay::Draw(painter, record, 1);
    } else {
        painter.drawImage(QPointF(0, 0), picture);
    }
    painter.restore();
}

Failure DrawingExport::Print(const ImageCanvas& canvas, QPrinter& printer)
{
    const QString file = printer.outputFileName();
    if (printer.outputFormat() != QPrinter::PdfFormat || file.isEmpty()) {
        QPainter painter;
        if (!painter.begin(&printer))
            return Failure::Because(ShellTexts::DrawingNotPrinted(AtomicFile::NoReason));
        const QRect paint = printer.pageLayout().paintRectPixels(printer.resolution());
        PaintPage(painter, QRectF(QPointF(0, 0), paint.size()), canvas);
        // Ended by hand, since the destructor could not report a failure to finish the job.
        return painter.end() ? Failure::None() : Failure::Because(ShellTexts::DrawingNotPrinted(AtomicFile::NoReason));
    }
    // A PDF file is made whole in memory, then put in place as every file is.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block destroys the painter and then the writer, which completes the PDF before
        // the buffer is read below.
        QPdfWriter pdf(&buffer);
        pdf.setPageLayout(printer.pageLayout());
        pdf.setResolution(printer.resolution());
        pdf.setCreator(QGuiApplication::applicationName());
        QPainter painter(&pdf);
        const QRect paint = pdf.pageLayout().paintRectPixels(pdf.resolution());
        PaintPage(painter, QRectF(QPointF(0, 0), paint.size()), canvas);
    }
    const Failure failure = AtomicFile::Write(file, buffer.data());
    return failure ? Failure::Because(ShellTexts::DrawingNotSaved(file, failure.Reason())) : Failure::None();
}
