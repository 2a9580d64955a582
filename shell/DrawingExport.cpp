#include "shell/DrawingExport.h"

#include "host/Host.h"
#include "host/HostConstants.h"
#include "shell/DrawingDialog.h"
#include "shell/ShellTexts.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>

namespace {
// The system's reason where it gives one, else fallback.
QString Reason(const QString& given, const QString& fallback)
{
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
    if (path.isEmpty())
        return;
    const QString failure = WritePng(drawing, path);
    if (!failure.isEmpty())
        host.ShowMessageBox(failure, MsgStyle::Critical);
}

QString DrawingExport::WritePng(const QImage& drawing, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return ShellTexts::DrawingNotSaved(path, Reason(file.errorString(), ShellTexts::NoReason));
    QImageWriter writer(&file, "png");
    if (!writer.write(drawing)) {
        const QString reason = file.error() != QFileDevice::NoError ? file.errorString() : writer.errorString();
        file.cancelWriting();
        return ShellTexts::DrawingNotSaved(path, Reason(reason, ShellTexts::NoReason));
    }
    // A failed write makes commit() fail too, and drops the new file.
    if (!file.commit())
        return ShellTexts::DrawingNotSaved(path, Reason(file.errorString(), ShellTexts::NotReplaced));
    return QString();
}
