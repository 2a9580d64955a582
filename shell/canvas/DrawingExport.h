#pragma once

#include "files/Failure.h"

#include <QString>
#include <functional>
#include <memory>

class DrawingDialog;
class DrawingRecord;
struct WorkProgress;
class Host;
class ImageCanvas;
class QImage;
class QPainter;
class QPrinter;
class QRectF;

// What the canvas's menu does with the drawing.
namespace DrawingExport {
// How the drawing of a copy for path is carried out: the window's
// LongWork, which shows its progress and can stop it; by default at once.
using Carry = std::function<void(const QString& path, const std::function<void(WorkProgress& progress)>& work)>;

// Puts the drawing on the clipboard as a picture.
void Copy(const QImage& drawing);

// Asks where the drawing goes and writes it there: PNG at the chosen
// scale, or SVG for a name ending .svg. A file of that name is replaced
// only once the whole drawing is written; a failure is a box that names the
// file and says why. A copy made from the picture, the record being past
// its bound, is said in a box of its own.
// The copy is drawn from a copy of the record, through carry; stopped,
// the file that was there is as it was, and a box says so.
void SaveAs(const ImageCanvas& canvas, DrawingDialog& dialog, Host& host, const QString& proposed,
            const Carry& carry = {});
// Where Save Drawing As proposes to save: the project's name with the PNG
// ending, in the project's folder; without a project, the drawing's usual
// name in folder (the dialogs' own, or the current folder when empty).
QString ProposedPath(const QString& project, const QString& folder);

// Draws the drawing on a page, as large as it fits, its proportions kept,
// in the middle of the page.
void PaintPage(QPainter& painter, const QRectF& page, const ImageCanvas& canvas);
// The same from a picture and its record; false once progress asks a stop.
bool PaintPage(QPainter& painter, const QRectF& page, const QImage& picture, const DrawingRecord& record,
               WorkProgress* progress);
// Prints the drawing on one page of the printer. A printer that writes a
// PDF file writes it atomically. None, or the failure's text.
Failure Print(const ImageCanvas& canvas, QPrinter& printer);
// The same from a picture and its record, on any thread; a stop asked
// through progress prints nothing and writes no file (stopped is set).
Failure Print(const QImage& picture, const DrawingRecord& record, QPrinter& printer, WorkProgress* progress,
              bool& stopped);
}
