#pragma once

#include <QKeySequence>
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

// An item of the further menu: its caption, then the key it shows, in the
// column a menu keeps for keys.
inline QString WithKey(const QString& caption, const char* key)
{
    if (!key)
        return caption;
    return caption + u'\t' + QKeySequence(QString::fromLatin1(key)).toString(QKeySequence::NativeText);
}

// A view size in the Tools menu that the screen cannot hold.
inline QString TooLargeForScreen(const QString& caption)
{
    return caption + QStringLiteral(" (larger than the screen)");
}

// The canvas's notice after a run ended by Stop, until the next Stop.
inline QString StoppedAt(int line)
{
    return QStringLiteral("Stopped at line %1").arg(line);
}

// The canvas's own controls: their accessible names and their words.
inline const QString StripName = QStringLiteral("Line being carried out");
inline const QString SpeedName = QStringLiteral("Watch It Draw speed");
inline const QString TimelineName = QStringLiteral("Steps of the run");
inline QString StripText(int line, QStringView text)
{
    return QStringLiteral("line %1 \u00B7 %2").arg(line).arg(text);
}
inline const QString BeforeTheFirstStep = QStringLiteral("before the first step");
// A watched run paused, in the strip over the line it waits at.
inline const QString Paused = QStringLiteral("Paused: Space goes on, Right one step");
// The timeline's value as a reader speaks it: the step shown, of how many,
// and its line.
inline QString StepWords(int step, int steps, int line, QStringView text)
{
    if (step == 0)
        return QStringLiteral("step 0 of %1, %2").arg(steps).arg(BeforeTheFirstStep);
    return QStringLiteral("step %1 of %2, line %3: %4").arg(step).arg(steps).arg(line).arg(text);
}
// Shown with the timeline after the first run of a session that can be
// stepped through, for HintMs.
inline const QString TimelineHint = QStringLiteral("Left and Right step back through the run");
inline constexpr int HintMs = 3000;
inline QString SpeedText(int stepsPerSecond)
{
    return stepsPerSecond == 0 ? QStringLiteral("Speed: at once")
                               : QStringLiteral("Speed: %1 a second").arg(stepsPerSecond);
}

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

// A menu caption as a window's title: its access-key marks taken out ("&&"
// stands for one "&" and stays one).
inline QString DialogTitle(const QString& caption)
{
    QString title;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        if (caption[i] != u'&' || (i > 0 && caption[i - 1] == u'&'))
            title += caption[i];
    }
    return title;
}

// Asked before an example takes the place of unsaved changes.
inline const QString ReplaceWithExample =
    QStringLiteral("Replace the program in the editor with the example? Ctrl+Z brings it back.");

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

// The progress line of Save Drawing As and Print Drawing, on the canvas,
// and what a stop left.
inline QString SavingDrawing(const QString& name, int percent)
{
    return QStringLiteral("Saving %1: %2 % (Esc stops)").arg(name).arg(percent);
}
inline QString PrintingDrawing(int percent)
{
    return QStringLiteral("Printing the drawing: %1 % (Esc stops)").arg(percent);
}
inline QString DrawingSaveStopped(const QString& path)
{
    return QStringLiteral("Save Drawing As was stopped: %1 is as it was.").arg(path);
}
inline const QString DrawingPrintStopped = QStringLiteral("Print Drawing was stopped: nothing was printed.");

// The point under the mouse on the canvas, in the units the statements
// take: twips for Plot, DrawEllipse, CurrentX and CurrentY (15 to a
// pixel), pixels for DrawLine. One short line.
inline QString PointReadout(int twipsX, int twipsY, int pixelX, int pixelY)
{
    return QStringLiteral("x %1, y %2 twips \u00B7 %3, %4 px").arg(twipsX).arg(twipsY).arg(pixelX).arg(pixelY);
}
// The readout in run mode, ending with the line that painted the pixel.
inline QString ReadoutLine(const QString& readout, int line)
{
    return readout + QStringLiteral(" \u00B7 line %1").arg(line);
}
inline const QString ShowCoordinates = QStringLiteral("Show C&oordinates");

// An example's item: its title, and its description after it.
inline QString ExampleItem(const QString& title, const QString& description)
{
    return description.isEmpty() ? title : title + QStringLiteral(" \u2014 ") + description;
}
// The Examples menu when the examples folder holds none.
inline const QString NoExamples = QStringLiteral("(no examples found)");

// The help window.
inline const QString HelpTitle = QStringLiteral("QZ++ Help");
inline const QString HelpFindLabel = QStringLiteral("Find:");
inline const QString HelpFindHint = QStringLiteral("a word of the guide, then Enter");
inline const QString HelpNotFound = QStringLiteral("Not in the guide");
}
