/*
 * Sends a drawing to the clipboard or to a PNG file. SaveAs gets a path from the dialog, hands it
 * to WritePng and shows whatever failure text comes back. Throughout, an empty string means
 * success, so callers test for emptiness alone.
 */
#include "shell/DrawingExport.h"

#include "files/AtomicFile.h"
#include "host/Host.h"
#include "host/HostConstants.h"
#include "shell/DrawingDialog.h"
#include "shell/ShellTexts.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>

namespace {
// The system's reason where it gives one, else fallback.
QString Reason(const QString& given, const QString& fallback)
{
    // Qt's "Unknown error" tells the user nothing, so it counts as no reason given.
    return given.isEmpty() || given == u"Unknown error" ? fallback : given;
}
}

void DrawingExport::Copy(const QImage& drawing)
{
    QGuiApplication::clipboard()->setImage(drawing);
}

void DrawingExport::SaveAs(const QImage& drawing, DrawingDialog& dialog, Host& host)
{
    const QString path = dialog.SaveDrawingDialog();
    // An empty path ends the save quietly, with no box.
    if (path.isEmpty())
        return;
    const QString failure = WritePng(drawing, path);
    if (!failure.isEmpty())
        host.ShowMessageBox(failure, MsgStyle::Critical);
}

QString DrawingExport::WritePng(const QImage& drawing, const QString& path)
{
    // The picture is made whole in memory first: a failure to encode it
    // never reaches the disk.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // The format is fixed here, so the path's ending has no say in it.
    QImageWriter writer(&buffer, "png");
    if (!writer.write(drawing))
        return ShellTexts::DrawingNotSaved(path, Reason(writer.errorString(), AtomicFile::NoReason));
    const QString reason = AtomicFile::Write(path, png);
    return reason.isEmpty() ? QString() : ShellTexts::DrawingNotSaved(path, reason);
}
