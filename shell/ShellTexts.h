#pragma once

#include <QString>
#include <QStringList>

// The window's own texts, spelt as the workbench has always spelt them.
namespace ShellTexts {
inline const QString Caption = QStringLiteral("ZU++ Derazozo Didi 2");
inline const QString ExitQuestion = QStringLiteral("Do you want to exit this program now");

// The program the editor opens with; every line ends in CR LF, the last too.
inline const QString SampleProgram = QStringLiteral(
    "#BEGIN\r\n"
    "\tShowMessage(\"Simple Hello World Test In QZ++\");\r\n"
    "END.\r\n");

inline const QString FindPrompt = QStringLiteral("What do you want to find");
inline const QString FindTitle = QStringLiteral("Find Text..");
inline constexpr int FindLeft = 5;  // twips from the screen's corner
inline constexpr int FindTop = 5;

inline QString NotFound(const QString& answer)
{
    return QStringLiteral("Serach text \"") + answer + QStringLiteral("\" was not found");
}

inline const QString AboutCaption = QStringLiteral("About......");
inline const QString AboutName = QStringLiteral("Orvane QZ ++");
inline const QString AboutLine = QStringLiteral("Windows 95 and Windows 98 Basic Programming Language");
inline const QString AboutCredit = QStringLiteral("Written for QZ++ learners");
inline const QString AboutOk = QStringLiteral("&OK");

// The canvas's own menu, and the dialog and box of Save Drawing As.
inline const QString CopyDrawing = QStringLiteral("&Copy Drawing");
inline const QString SaveDrawing = QStringLiteral("&Save Drawing As...");
inline const QString SaveDrawingTitle = QStringLiteral("Save Drawing As");
inline const QString PrintDrawing = QStringLiteral("&Print Drawing...");
// The kinds Save Drawing As offers, in the order shown: PNG at 1x, 2x and
// 4x the canvas's size (DrawingScales), then SVG.
inline const QStringList DrawingFilters = {
    QStringLiteral("PNG pictures (*.png)"),
    QStringLiteral("PNG pictures, twice the size (*.png)"),
    QStringLiteral("PNG pictures, four times the size (*.png)"),
    QStringLiteral("SVG drawings (*.svg)"),
};
inline constexpr int DrawingScales[] = {1, 2, 4};
inline const QString DrawingSuffix = QStringLiteral("png");
inline const QString SvgSuffix = QStringLiteral("svg");
inline const QString DrawingFileName = QStringLiteral("drawing.png");

inline QString DrawingNotSaved(const QString& path, const QString& reason)
{
    return QStringLiteral("The drawing could not be saved as %1: %2.\n"
                          "Any file that was there is unchanged.").arg(path, reason);
}

inline QString DrawingNotPrinted(const QString& reason)
{
    return QStringLiteral("The drawing could not be printed: %1.").arg(reason);
}

// The point under the mouse on the canvas, in the units the statements
// take: twips for Plot, DrawEllipse, CurrentX and CurrentY (15 to a
// pixel), pixels for DrawLine.
inline QString PointReadout(int twipsX, int twipsY, int pixelX, int pixelY)
{
    return QStringLiteral("x %1, y %2 twips (Plot, DrawEllipse, CurrentX, CurrentY)\n"
                          "x %3, y %4 pixels (DrawLine)")
        .arg(twipsX).arg(twipsY).arg(pixelX).arg(pixelY);
}
}
