#pragma once

#include <QString>

class DrawingDialog;
class Host;
class QImage;

// What the canvas's menu does with the drawing.
namespace DrawingExport {
// Puts the drawing on the clipboard as a picture.
void Copy(const QImage& drawing);

// Asks where the drawing goes and writes it there as PNG. A file of that
// name is replaced only once the whole picture is written; a failure is a
// box that names the file and says why.
void SaveAs(const QImage& drawing, DrawingDialog& dialog, Host& host);

// Writes the drawing to path as PNG, atomically. The failure's text, or
// the empty text when the file is in place.
QString WritePng(const QImage& drawing, const QString& path);
}
