// What Help.txt says about the language and the files, one row per
// sentence, each row named after the guide's section: when the behaviour
// changes, the row that guards the sentence fails and the guide is mended
// with it.

#include "GuideExamples.h"
#include "GuideOutcome.h"
#include "runner/RunnerProcess.h"
#include "Trace.h"
#include "engine/KeywordSpans.h"
#include "checker/ProgramChecker.h"
#include "engine/RunSession.h"
#include "files/DialogFolder.h"
#include "files/HelpGuide.h"
#include "files/ProjectFile.h"
#include "files/ProjectFormat.h"
#include "files/ProjectName.h"
#include "files/RecoveryCopy.h"
#include "files/SharedFiles.h"
#include "host/RecordingHost.h"
#include "statements/CanvasDesign.h"
#include "statements/ImageCanvas.h"
#include "statements/SystemColours.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/resource.h>

namespace {

// Each line ended by CR LF, as the editor holds a program.
QString Program(const QStringList& lines)
{
    QString text;
    // The last line gets its break too. Without it that line would not run at all, as the row on
    // text after the last line break shows.
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

QString Begun(const QStringList& lines)
{
    return Program(QStringList{QStringLiteral("#BEGIN")} + lines);
}

// Colours are held with red in the lowest byte and blue in the highest of the three, the reverse
// of the usual RRGGBB order: 0x0000FF is red and 0xFF0000 is blue.
constexpr Colour Red = 0x0000FF;
constexpr Colour Blue = 0xFF0000;
constexpr Colour White = 0xFFFFFF;

// A canvas, a host that records what it is asked, and the session that runs programs on them. The
// session is built from the other two, so it must stay declared after them: members are
// constructed in this order and destroyed in the reverse. A test that makes its own Workbench
// starts fresh, while several runs on one Workbench share colours, pen, text place and the #BEGIN
// check.
struct Workbench {
    ImageCanvas canvas;
    RecordingHost host;
    RunSession session{canvas, host};
};

} // namespace

class tst_guideclaims : public QObject {
    Q_OBJECT

private slots:
    void programsDoWhatTheGuideSays_data();
    void programsDoWhatTheGuideSays();
    void statementsAskTheCanvas_data();
    void statementsAskTheCanvas();
    void textPlace_data();
    void textPlace();
    void dotsAndLinesInPixels();
    void colouredKeywords_data();
    void colouredKeywords();
    void colourNames_data();
    void colourNames();
    void unknownColourTakesTheDrawingColour();
    void freshWorkbenchIsBlackOnLightGrey();
    void stopKeepsAndResets();
    void modeNumbers_data();
    void modeNumbers();
    void unsupportedModeKeepsTheSize();
    void beginIsPassedOnceForGood();
    void canvasMeasures();
    void drawLinePenGoesHome_data();
    void drawLinePenGoesHome();
    void projectNames_data();
    void projectNames();
    void projectCharacters_data();
    void projectCharacters();
    void everyByteButLineBreaksComesBack();
    void otherEncodingSavesBackUnchanged();
    void lineBreaksComeBackAsCrLf_data();
    void lineBreaksComeBackAsCrLf();
    void projectSizeLimit_data();
    void projectSizeLimit();
    void folderIsNoProject();
    void failedSaveKeepsTheOldFile_data();
    void failedSaveKeepsTheOldFile();
    void guideFolderCountsAsMissing();
    void recoveryCopyOfAnEndedWorkbenchIsOffered();
    void guideIsFound_data();
    void guideIsFound();
    void dialogsStartFolder_data();
    void dialogsStartFolder();
    void notesAreTheGuidesOwn_data();
    void notesAreTheGuidesOwn();
    void everyMarksExampleHasItsNote();
    void checkerClaims();
    void checkModeClaims();
};

// A row holds a complete program text and the events the host must have recorded, in order, in the
// wording of GuideOutcome::Of. Canvas work leaves no event, so a row about a drawing statement
// that succeeds would show an empty list here; such claims are tested in statementsAskTheCanvas
// and in the pixel tests.
void tst_guideclaims::programsDoWhatTheGuideSays_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("outcome");
    const QString tab = QStringLiteral("\t");
    // The end of the box shown for an unknown colour, from the blank after the name to the style.
    // It is compared letter for letter with what the program shows, so its spelling must follow
    // the program's own text. For clPink the whole expected event is the opening of the box, then
    // clPink, then this.
    const QString colourBox = QStringLiteral(" Is not sopported in this verision\" style 64");
    auto row = [](const char* name, const QString& source, const QStringList& outcome) {
        QTest::newRow(name) << source << outcome;
    };

    row("§3 without #BEGIN on line 1 nothing runs", Program({"Beep;", "#BEGIN", "Beep;"}), {"error 1 line 1"});
    // The box comes before the beep although Beep is written first, and the second Beep adds no
    // event. Changing the order in which keywords are tried would break this row first.
    row("§3 each keyword of a line runs once, in the fixed order",
        Begun({"Beep; ShowMessage(Hi); Beep;"}), {"box \"Hi\"", "beep"});
    row("§3 a keyword inside a text counts", Begun({"ShowMessage(Beep);"}), {"box \"Beep\"", "beep"});
    row("§3 keywords are case-sensitive", Begun({"beep;", "BEEP;", "showmessage(Hi);"}), {});
    // Written out by hand, because Program would add the final line break whose absence is the
    // point. Beep; is the text after the last break, so no event is expected.
    row("§3 text after the last line break never runs", QStringLiteral("#BEGIN\r\nBeep;"), {});
    row("§3 END. does nothing and lines after it run", Begun({"END.", "Beep;"}), {"beep"});
    // Delay counts tenths of a second and the event milliseconds, so 5 becomes 500. The TextColour
    // line succeeds and leaves no event; had its blanks been taken into the name, a box would
    // follow the delay.
    row("§3 blanks at the start and end of a line do not matter", Begun({"   Delay=5;   ", "  TextColour=clRed;  "}),
        {"delay 500"});
    row("§3 a tab before a statement is fine", Begun({tab + "Delay=5;", tab + "TextColour=clRed;"}), {"delay 500"});
    // The value of TextColour runs on to the end of the line, so with a tab after it the ";" no
    // longer closes the value: the box names "clRed;" with its semicolon. The beep shows that the
    // run goes on. The same tab after Delay spoils a number and not a name, and that stops the run
    // with error 9.
    row("§3 a tab after TextColour's ; joins its value", Begun({"TextColour=clRed;" + tab, "Beep;"}),
        {"box \"clRed;" + colourBox, "beep"});
    row("§3 a tab after BkColour's ; joins its value", Begun({"BkColour=clRed;" + tab}), {"box \"clRed;" + colourBox});
    row("§3 a tab after Delay's ; gives error 9", Begun({"Delay=5;" + tab, "Beep;"}), {"error 9 line 2"});
    row("§3 words that are not keywords are ignored", Begun({"My drawing"}), {});
    row("§3 blank lines count in the line numbers", Begun({"", "Beep"}), {"error 2 line 3"});

    row("§5 quotes around a text are removed", Begun({"ShowMessage(\"Hi\");"}), {"box \"Hi\""});
    // The digit is taken off the text together with the comma before it, and picks the style
    // number. The four styles do not rise with the digits: 1, 2, 3 and 4 give 16, 48, 64 and 32.
    row("§5 ShowMessage digit 1 is the stop icon", Begun({"ShowMessage(Stop now,1);"}), {"box \"Stop now\" style 16"});
    row("§5 ShowMessage digit 2 is the exclamation icon", Begun({"ShowMessage(Careful,2);"}), {"box \"Careful\" style 48"});
    row("§5 ShowMessage digit 3 is the information icon", Begun({"ShowMessage(Did you know?,3);"}),
        {"box \"Did you know?\" style 64"});
    row("§5 ShowMessage digit 4 is the question icon", Begun({"ShowMessage(Ready?,4);"}), {"box \"Ready?\" style 32"});
    // No comma is needed for the digit to count. "Room 4" loses the 4 and the blank before it, and
    // gets the style of digit 4. A text such as "Age 10." escapes this because its last character
    // is a full stop.
    row("§5 any text ending in a digit is styled", Begun({"ShowMessage(Room 4);"}), {"box \"Room\" style 32"});
    row("§5 a text ending in 0 gives error 13", Begun({"ShowMessage(Age 10);", "Beep;"}), {"error 13 line 0", "beep"});
    row("§5 a text ending in a full stop is shown whole", Begun({"ShowMessage(Age 10.);"}), {"box \"Age 10.\""});
    row("§5 Delay=10 waits one second", Begun({"Delay=10;"}), {"delay 1000"});
    row("§5 Delay=0 does not wait", Begun({"Delay=0;"}), {});
    // The largest wait that fits: 327 tenths are 32700 milliseconds, while 328 would be 32800,
    // past the 32767 a signed 16-bit number can hold. The row for Delay=328 further down expects
    // error 9.
    row("§5 the longest wait is Delay=327", Begun({"Delay=327;"}), {"delay 32700"});
    row("§5 Beep plays the alert sound", Begun({"Beep;"}), {"beep"});

    row("§6 a blank before a colour name gives a box", Begun({"TextColour= clRed;"}), {"box \" clRed" + colourBox});
    row("§7 Mode 11 gives a box", Begun({"Mode(11);"}), {"box \"Mode 11 Is Not Sopprted in this verision\" style 64"});
    row("§7 Mode 14 gives a box", Begun({"Mode(14);"}), {"box \"Mode 14 Is Not Sopprted in this verision\" style 64"});
    row("§7 Mode 15 gives a box", Begun({"Mode(15);"}), {"box \"Mode 15 Is Not Sopprted in this verision\" style 64"});
    // The same slip in five statements, with two results. After Mode and Delay the run ends, so
    // the Beep on the next line is not heard; after Plot, DrawLine and DrawEllipse it is.
    row("§8 a Mode number must end in a digit", Begun({"Mode(12a);", "Beep;"}), {"error 9 line 2"});
    row("§8 a Delay number must end in a digit", Begun({"Delay=5a;", "Beep;"}), {"error 9 line 2"});
    row("§8 a Plot number must end in a digit", Begun({"Plot(5,5a);", "Beep;"}), {"error 9 line 2", "beep"});
    row("§8 a DrawLine number must end in a digit", Begun({"DrawLine(5a,5);", "Beep;"}), {"error 9 line 2", "beep"});
    row("§8 a DrawEllipse number must end in a digit", Begun({"DrawEllipse(1,2,3a);", "Beep;"}),
        {"error 9 line 2", "beep"});
    // Halves round to the even neighbour before the tenths are turned into milliseconds: 1.5
    // becomes 2, then 200. The next two rows show both directions, 12.5 going down to 12 and 13.5
    // up to 14.
    row("§8 a decimal point is allowed", Begun({"Delay=1.5;"}), {"delay 200"});
    // The empty outcome is the proof: 12 is a mode with a text size, so no box appears. Rounding
    // up to 13 would look the same here, and it is modeNumbers that tells the sizes of 12 and 13
    // apart.
    row("§8 12.5 goes to 12", Begun({"Mode(12.5);"}), {});
    row("§8 13.5 goes to 14", Begun({"Mode(13.5);"}), {"box \"Mode 14 Is Not Sopprted in this verision\" style 64"});
    row("§8 a + sign is allowed", Begun({"Mode(+12);", "Delay=+5;"}), {"delay 500"});
    row("§5 quotes stay part of a colour name", Begun({"TextColour=\"clRed\";", "Beep;"}),
        {"box \"\"clRed\"" + colourBox, "beep"});
    // Both lines leave no error although neither value is a clean number. What they are read as, 0
    // for abc and 5 for 5a, is checked in statementsAskTheCanvas; this row guards the silence.
    row("§5 a CurrentX that is no number gives no error", Begun({"CurrentX=abc;", "CurrentY=5a;", "Beep;"}), {"beep"});
    row("§5 only a CurrentX beyond the range gives error 9", Begun({"CurrentX=99999;", "Beep;"}),
        {"error 9 line 2", "beep"});
    row("§9 TextOut without brackets gives error 6 and stops", Begun({"TextOut Hello;", "Beep;"}), {"error 6 line 2"});
    row("§9 Mode without brackets gives error 6 and stops", Begun({"Mode 12;", "Beep;"}), {"error 6 line 2"});
    row("§9 Mode with = gives error 6 and stops", Begun({"Mode=12;", "Beep;"}), {"error 6 line 2"});
    row("§14 Mode beyond the range gives error 9 and stops", Begun({"Mode(99999);", "Beep;"}), {"error 9 line 2"});
    // Mode 11 is used because its box repeats the number that was read. With 12 the run would be
    // silent and would not show how the digits were joined.
    row("§8 blanks inside a number are skipped", Begun({"Mode(1 1);"}),
        {"box \"Mode 11 Is Not Sopprted in this verision\" style 64"});

    // In the error rows that follow, the Beep on the line after the faulty one is the probe:
    // "beep" in the outcome means that the run went on, and its absence that the run stopped. The
    // same error number can do either, depending on the statement: error 2 stops after Beep but
    // not after Plot or DrawLine.
    row("§9 error 2 stops the run", Begun({"Beep", "Beep;"}), {"error 2 line 2"});
    row("§9 error 2 of Plot lets the run go on", Begun({"Plot(10,10)", "Beep;"}), {"error 2 line 2", "beep"});
    row("§9 error 2 of DrawLine lets the run go on", Begun({"DrawLine(10,10)", "Beep;"}), {"error 2 line 2", "beep"});
    row("§9 error 3 stops the run", Begun({"Mode();", "Beep;"}), {"error 3 line 2"});
    row("§9 error 4 of TextColour stops the run", Begun({"TextColour clRed;", "Beep;"}), {"error 4 line 2"});
    row("§9 error 4 of BkColour stops the run", Begun({"BkColour clRed;", "Beep;"}), {"error 4 line 2"});
    row("§9 error 5 lets the run go on", Begun({"ShowMessage Hi;", "Beep;"}), {"error 5 line 2", "beep"});
    row("§9 error 6 of ShowMessage stops the run", Begun({"ShowMessage(Hi;", "Beep;"}), {"error 6 line 2"});
    row("§9 error 6 of Plot lets the run go on", Begun({"Plot(10,10;", "Beep;"}), {"error 6 line 2", "beep"});
    row("§9 error 7 lets the run go on", Begun({"Plot(100 200);", "Beep;"}), {"error 7 line 2", "beep"});
    row("§9 error 8 of CurrentX lets the run go on", Begun({"CurrentX=;", "Beep;"}), {"error 8 line 2", "beep"});
    row("§9 error 8 of DrawEllipse lets the run go on", Begun({"DrawEllipse();", "Beep;"}), {"error 8 line 2", "beep"});
    row("§9 error 9 of Plot lets the run go on", Begun({"Plot(a,5);", "Beep;"}), {"error 9 line 2", "beep"});
    row("§9 error 9 of Delay stops the run", Begun({"Delay=5 ;", "Beep;"}), {"error 9 line 2"});
    row("§9 error 11 stops the run", Begun({"Delay 5;", "Beep;"}), {"error 11 line 2"});
    row("§9 error 12 lets the run go on", Begun({"DrawEllipse(100,200);", "Beep;"}), {"error 12 line 2", "beep"});
    // The digit 7 picks no icon, so the error takes the place of the box and the text Hello is
    // never shown.
    row("§9 error 13 names no line, shows not the text, and the run goes on", Begun({"ShowMessage(Hello,7);", "Beep;"}),
        {"error 13 line 0", "beep"});
    row("§9 a program without END. is fine", Begun({"Beep;"}), {"beep"});
    row("§10 after an unsupported Mode the run goes on", Begun({"Mode(11);", "Beep;"}),
        {"box \"Mode 11 Is Not Sopprted in this verision\" style 64", "beep"});
    row("§10 after an unknown colour the run goes on", Begun({"TextColour=clPink;", "Beep;"}),
        {"box \"clPink" + colourBox, "beep"});

    row("§12 TextOut without ) gives error 6 and stops", Begun({"TextOut(Hi;", "Beep;"}), {"error 6 line 2"});
    row("§12 Mode without ) gives error 6 and stops", Begun({"Mode(12;", "Beep;"}), {"error 6 line 2"});
    row("§12 ShowMessage with ) before ( gives error 6 and stops", Begun({"ShowMessage)Hi(;", "Beep;"}),
        {"error 6 line 2"});
    // The ";" stands before the "=" so that the line does hold one and is not turned away with
    // error 2. Nothing follows the "=", and the statements differ in how they take that: the
    // colours and Delay stop with error 9, CurrentX and CurrentY go on with error 8.
    row("§12 TextColour ending in = gives error 9 and stops", Begun({"TextColour;=", "Beep;"}), {"error 9 line 2"});
    row("§12 BkColour ending in = gives error 9 and stops", Begun({"BkColour;=", "Beep;"}), {"error 9 line 2"});
    row("§12 Delay ending in = gives error 9 and stops", Begun({"Delay;=", "Beep;"}), {"error 9 line 2"});
    row("§12 CurrentX ending in = gives error 8 and goes on", Begun({"CurrentX;=", "Beep;"}), {"error 8 line 2", "beep"});
    row("§12 CurrentY ending in = gives error 8 and goes on", Begun({"CurrentY;=", "Beep;"}), {"error 8 line 2", "beep"});
    // The numbers just outside the signed 16-bit range, one at each end. Mode and Delay stop on
    // them; CurrentX and CurrentY report the same error 9 and let the run go on.
    row("§12 Mode beyond 32767 gives error 9 and stops", Begun({"Mode(32768);", "Beep;"}), {"error 9 line 2"});
    row("§12 Mode below -32768 gives error 9 and stops", Begun({"Mode(-32769);", "Beep;"}), {"error 9 line 2"});
    row("§12 Delay above 327 gives error 9 and stops", Begun({"Delay=328;", "Beep;"}), {"error 9 line 2"});
    row("§12 Delay below 0 gives error 9 and stops", Begun({"Delay=-1;", "Beep;"}), {"error 9 line 2"});
    row("§12 CurrentX beyond 32767 gives error 9 and goes on", Begun({"CurrentX=32768;", "Beep;"}),
        {"error 9 line 2", "beep"});
    row("§12 CurrentY below -32768 gives error 9 and goes on", Begun({"CurrentY=-32769;", "Beep;"}),
        {"error 9 line 2", "beep"});
    // A comma is present in the line, but after the closing bracket. The row shows that it must
    // lie between the brackets to part the two numbers.
    row("§12 Plot with its comma outside the brackets gives error 7", Begun({"Plot(100);,", "Beep;"}),
        {"error 7 line 2", "beep"});
    row("§12 DrawLine with its comma outside the brackets gives error 7", Begun({"DrawLine(100);,", "Beep;"}),
        {"error 7 line 2", "beep"});
    row("§12 Plot with ) before ( gives error 6", Begun({"Plot)1,2(;", "Beep;"}), {"error 6 line 2", "beep"});
    row("§12 a Plot y beyond 32767 gives error 9", Begun({"Plot(1,32768);", "Beep;"}), {"error 9 line 2", "beep"});
    // DrawLine's numbers have a wider range than Plot's y: 32768 is already too much for that y,
    // while here it takes 3000000000, which is past the 2147483647 of a signed 32-bit number.
    row("§12 a DrawLine x beyond two thousand million gives error 9", Begun({"DrawLine(3000000000,1);", "Beep;"}),
        {"error 9 line 2", "beep"});
    row("§12 DrawEllipse without ) gives error 6", Begun({"DrawEllipse(1,2,3;", "Beep;"}), {"error 6 line 2", "beep"});
    row("§12 DrawEllipse with x5 gives error 9", Begun({"DrawEllipse(x5,2,3);", "Beep;"}), {"error 9 line 2", "beep"});
    // All three numbers are there, yet the error is the 12 that is also given when the radius is
    // left out.
    row("§12 DrawEllipse with a radius below 0 gives error 12", Begun({"DrawEllipse(1,2,-3);", "Beep;"}),
        {"error 12 line 2", "beep"});
    // The digit is the whole text, so once it is taken off the box has nothing to show but still
    // gets the style of digit 3.
    row("§12 ShowMessage(3) shows an empty box with that icon", Begun({"ShowMessage(3);"}), {"box \"\" style 64"});
    row("§12 lines of any length run", Begun({QString(100000, u' ') + "Beep;"}), {"beep"});
}

void tst_guideclaims::programsDoWhatTheGuideSays()
{
    QFETCH(QString, source);
    QFETCH(QStringList, outcome);
    Workbench bench;
    bench.session.Run(source);
    // The lists are joined into one text so that a failure prints both in full; comparing the
    // lists themselves would report just the first entry that differs.
    QCOMPARE(GuideOutcome::Of(bench.host.Events()).join(u'\n'), outcome.join(u'\n'));
}

void tst_guideclaims::statementsAskTheCanvas_data()
{
    // What a program asks of the canvas and the host, in order: the canvas
    // calls as RecordingCanvas.h writes them, the host's as HostLog.h does.
    QTest::addColumn<QStringList>("program");
    QTest::addColumn<QStringList>("calls");
    // Entries here are written in another form than in the table above: an error is "error 9 2",
    // the number and then the line, without the word "line". Lines are counted with the #BEGIN
    // that the test puts in front.
    QTest::newRow("§5 TextOut prints the text") << QStringList{"TextOut(Hello world);"} << QStringList{"print Hello world"};
    QTest::newRow("§5 quotes around a text are removed")
        << QStringList{"TextOut(\"Hello world\");"} << QStringList{"print Hello world"};
    QTest::newRow("§5 a TextOut text ends at the first )") << QStringList{"TextOut(a)b);"} << QStringList{"print a"};
    // The place is asked for again before the second text, so it is a lasting setting and is not
    // used up by the first TextOut. Were it used once, "Again" would be printed without an x and a
    // y before it.
    QTest::newRow("§5 the place of CurrentX and CurrentY stays for each TextOut")
        << QStringList{"CurrentX=1500;", "CurrentY=750;", "TextOut(Here);", "TextOut(Again);"}
        << QStringList{"x 1500", "y 750", "print Here", "x 1500", "y 750", "print Again"};
    // With CurrentY never set and so still 0, the canvas is not told about 1500 at all. The row
    // after it reaches the same state from the other side, by setting a working CurrentX back to
    // 0.
    QTest::newRow("§5 the place is used only while both numbers are not 0")
        << QStringList{"CurrentX=1500;", "TextOut(Here);"} << QStringList{"print Here"};
    QTest::newRow("§5 setting either to 0 goes back to line under line")
        << QStringList{"CurrentX=1500;", "CurrentY=750;", "CurrentX=0;", "TextOut(Here);"} << QStringList{"print Here"};
    // Colours are logged in hexadecimal without leading zeros, so red, 0x0000FF, is "ff". Points
    // and circles carry their colour as the last number; the line entries below have none.
    QTest::newRow("§5 TextColour sets the text and the drawing colour")
        << QStringList{"TextColour=clRed;", "Plot(10,10);", "DrawEllipse(10,10,10);"}
        << QStringList{"fore ff", "point 10 10 ff", "circle 10 10 10 ff"};
    // Points take the colour of whichever colour line ran last, the background's included. The
    // first dot is therefore yellow on yellow, and the second is black because TextColour came
    // after it.
    QTest::newRow("§5 after BkColour points are drawn in the background colour")
        << QStringList{"BkColour=clYellow;", "Plot(10,10);", "TextColour=clBlack;", "Plot(10,10);"}
        << QStringList{"back ffff", "point 10 10 ffff", "fore 0", "point 10 10 0"};
    // The four numbers are the start and the end. The first line starts at 0,0 and each later one
    // starts where the line before it ended.
    QTest::newRow("§5 DrawLine draws on from where the pen stands")
        << QStringList{"DrawLine(100,20);", "DrawLine(200,100);", "DrawLine(0,0);"}
        << QStringList{"line 0 0 100 20", "line 100 20 200 100", "line 200 100 0 0"};
    QTest::newRow("§5 DrawEllipse takes blanks after a comma")
        << QStringList{"DrawEllipse(3735, 1957, 900);"} << QStringList{"circle 3735 1957 900 0"};
    QTest::newRow("§5 DrawEllipse takes no blank before a comma")
        << QStringList{"DrawEllipse(3735 ,1957,900);"} << QStringList{"error 9 2"};
    QTest::newRow("§5 Mode takes no blank before )") << QStringList{"Mode(12 );", "Beep;"} << QStringList{"error 9 2"};
    QTest::newRow("§5 Cls clears the canvas") << QStringList{"Cls;"} << QStringList{"clear"};
    // 100000 is accepted for a circle although it lies beyond the 16-bit range that limits Plot's
    // y and CurrentX. The canvas is asked for these places unchanged, without clipping.
    QTest::newRow("§4 points outside the canvas are allowed")
        << QStringList{"Plot(-100,-100);", "DrawEllipse(100000,100000,10);", "DrawLine(-50,-50);"}
        << QStringList{"point -100 -100 0", "circle 100000 100000 10 0", "line 0 0 -50 -50"};
    // The two numbers of one statement are treated differently: x reaches the canvas as 12.5,
    // while y is rounded to a whole number, 12.5 to 12 and 13.5 to 14.
    QTest::newRow("§8 Plot keeps x as it is and rounds y, halves to even")
        << QStringList{"Plot(12.5,12.5);", "Plot(13.5,13.5);"} << QStringList{"point 12.5 12 0", "point 13.5 14 0"};
    // The number ends in a digit, so it passes the test that Plot(a,5) fails with error 9, and is
    // then read as 0 because it starts with a letter.
    QTest::newRow("§8 Plot(x1,5) reads x1 as 0") << QStringList{"Plot(x1,5);"} << QStringList{"point 0 5 0"};
    QTest::newRow("§8 blanks inside a number are skipped") << QStringList{"Plot(1 2,5);"} << QStringList{"point 12 5 0"};
    QTest::newRow("§8 an exponent: Mode(1E1) is Mode 10") << QStringList{"Mode(1E1);"} << QStringList{"font 5"};
    // Hexadecimal 10 is 16 and octal 10 is 8. Neither is 0, so the text place is in force and both
    // numbers can be seen in the log.
    QTest::newRow("§8 &H starts a hexadecimal number, &O an octal one")
        << QStringList{"CurrentX=&H10;", "CurrentY=&O10;", "TextOut(Here);"} << QStringList{"x 16", "y 8", "print Here"};
    QTest::newRow("§5 CurrentX=abc; counts as 0 and switches the place off")
        << QStringList{"CurrentX=abc;", "CurrentY=750;", "TextOut(Here);"} << QStringList{"print Here"};
    QTest::newRow("§5 CurrentX=5a; counts as 5")
        << QStringList{"CurrentX=5a;", "CurrentY=750;", "TextOut(Here);"} << QStringList{"x 5", "y 750", "print Here"};
    QTest::newRow("§9 everything drawn before an error stays")
        << QStringList{"Plot(10,10);", "Mode();", "Plot(20,20);"} << QStringList{"point 10 10 0", "error 3 3"};
}

void tst_guideclaims::statementsAskTheCanvas()
{
    QFETCH(QStringList, program);
    QFETCH(QStringList, calls);
    Trace trace;
    QCOMPARE(trace.Run(Begun(program)).join(u'\n'), calls.join(u'\n'));
}

void tst_guideclaims::textPlace_data()
{
    // The program only prepares the canvas. The expected x and y are where the next text would
    // start, in twips, read before a text is printed; the empty list stands for a program of
    // #BEGIN alone.
    QTest::addColumn<QStringList>("program");
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::newRow("§5 without a place TextOut starts at the top-left corner") << QStringList{} << 0.0f << 0.0f;
    QTest::newRow("§5 TextOut starts at the last Plot point") << QStringList{"Plot(3735,1957);"} << 3735.0f << 1957.0f;
    QTest::newRow("§5 TextOut starts at the last circle centre")
        << QStringList{"DrawEllipse(3735, 1957, 900);"} << 3735.0f << 1957.0f;
    QTest::newRow("§5 TextOut starts at the top-left corner after Cls")
        << QStringList{"Plot(3735,1957);", "Cls;"} << 0.0f << 0.0f;
}

void tst_guideclaims::textPlace()
{
    QFETCH(QStringList, program);
    QFETCH(float, x);
    QFETCH(float, y);
    Workbench bench;
    bench.session.Run(Begun(program));
    QCOMPARE(bench.canvas.CurrentX(), x);
    QCOMPARE(bench.canvas.CurrentY(), y);
    // §5 the next TextOut prints one line lower, at the left edge
    bench.session.Run(Begun({"TextOut(Hi);"}));
    QCOMPARE(bench.canvas.CurrentX(), 0.0f);
    const float lower = bench.canvas.CurrentY();
    QVERIFY(lower > y);
    bench.session.Run(Begun({"TextOut(Hi);"}));
    QCOMPARE(bench.canvas.CurrentX(), 0.0f);
    // The second text must move down by the same step. The sums start from different heights, such
    // as 0 or 1957, so float rounding can make the steps differ in the last digits; hence the
    // fuzzy comparison. It needs a step that is not 0, which the check above ensures.
    QVERIFY(qFuzzyCompare(bench.canvas.CurrentY() - lower, lower - y));
}

void tst_guideclaims::dotsAndLinesInPixels()
{
    Workbench bench;
    // A copy taken before drawing, to know what untouched pixels look like. The reference taken
    // after the run shows the drawn canvas.
    const QImage fresh = bench.canvas.Image();
    const QRgb red = SystemColours::Resolve(Red).rgb();
    // Plot counts twips, 15 to a pixel, so 1500,1500 is pixel 100,100. DrawLine counts pixels: the
    // first one brings the pen from 0,0 to 10,200, and the second draws level along row 200 from
    // there towards 50. Both keep well clear of the dot.
    bench.session.Run(Begun({"TextColour=clRed;", "Plot(1500,1500);", "DrawLine(10,200);", "DrawLine(50,200);"}));
    const QImage& image = bench.canvas.Image();
    // §5 Plot sets a dot of 2 by 2 pixels
    for (int dx = -1; dx <= 2; ++dx)
        for (int dy = -1; dy <= 2; ++dy) {
            // The loops cover 4 by 4 pixels: the dot at 100 and 101 in both directions, and a
            // border one pixel wide around it that must still look fresh. A dot that is too large
            // or shifted by one pixel fails in the border.
            const bool inDot = dx >= 0 && dx < 2 && dy >= 0 && dy < 2;
            QCOMPARE(image.pixel(100 + dx, 100 + dy), inDot ? red : fresh.pixel(100 + dx, 100 + dy));
        }
    // §5 DrawLine's last pixel is not drawn
    QCOMPARE(image.pixel(49, 200), red);
    QCOMPARE(image.pixel(50, 200), fresh.pixel(50, 200));
}

void tst_guideclaims::colouredKeywords_data()
{
    // The coloured words of a line, as the editor colours them.
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("lineNumber");
    QTest::addColumn<QStringList>("coloured");
    QTest::newRow("§2 every statement keyword, wherever it stands, inside brackets too")
        << "x Cls;ShowMessage(Beep);" << 2 << QStringList{"Cls", "ShowMessage", "Beep"};
    QTest::newRow("§2 only when its letters match exactly") << "textout(a); TEXTOUT(b);" << 2 << QStringList{};
    QTest::newRow("§2 #BEGIN on line 1") << "#BEGIN" << 1 << QStringList{"#BEGIN"};
    QTest::newRow("§2 #BEGIN not on other lines") << "#BEGIN" << 2 << QStringList{};
    QTest::newRow("§2 END. in a colour of its own") << "END." << 3 << QStringList{"END."};
    // The first Beep uses up the word for the whole line, so the one inside ShowMessage's brackets
    // stays plain too. This matches the run, where a keyword counts once in a line.
    QTest::newRow("§2 a keyword's second time in a line is not coloured")
        << "Beep; Beep; ShowMessage(Beep);" << 2 << QStringList{"Beep", "ShowMessage"};
}

void tst_guideclaims::colouredKeywords()
{
    QFETCH(QString, line);
    QFETCH(int, lineNumber);
    QFETCH(QStringList, coloured);
    const RunDriver driver;
    QStringList words;
    for (const KeywordSpan& span : KeywordSpans(line, lineNumber, driver.KeywordTable())) {
        words.append(line.mid(span.start, span.length));
        // Checks both directions: END. must have the kind End, and no other word may have it.
        QCOMPARE(span.kind == KeywordSpan::End, words.last() == u"END.");
    }
    QCOMPARE(words, coloured);
}

void tst_guideclaims::colourNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Colour>("colour");
    // The values have blue in the high byte, so yellow, red with green, is 0x00FFFF and cyan is
    // 0xFFFF00. clDesktop is no mix of the three: it names a system colour, and
    // SystemColours::Resolve turns it into one that can be painted.
    const QList<std::pair<const char*, Colour>> table = {
        {"clRed", 0x0000FF}, {"clBlue", 0xFF0000}, {"clGreen", 0x00FF00},
        {"clBlack", 0x000000}, {"clYellow", 0x00FFFF}, {"clWhite", 0xFFFFFF},
        {"clCyan", 0xFFFF00}, {"clMagenta", 0xFF00FF}, {"clDesktop", 0x80000001},
    };
    for (const auto& [name, colour] : table) {
        const QString written = QString::fromLatin1(name);
        QTest::addRow("§6 %s", name) << written << colour;
        QTest::addRow("§6 %s in capitals", name) << written.toUpper() << colour;
        QString mixed = written;
        // Flips the case of the letters at 0, 2, 4 and so on, so clRed becomes ClreD. Together
        // with the plain and the capital rows this shows that case does not matter in colour
        // names, although it does in keywords.
        for (qsizetype i = 0; i < mixed.size(); i += 2)
            mixed[i] = mixed[i].isUpper() ? mixed[i].toLower() : mixed[i].toUpper();
        QTest::addRow("§6 %s in mixed case", name) << mixed << colour;
    }
}

void tst_guideclaims::colourNames()
{
    QFETCH(QString, name);
    QFETCH(Colour, colour);
    Workbench bench;
    bench.session.Run(Begun({"TextColour=" + name + ";"}));
    // TextColour must change two settings: the text colour on the canvas and the drawing colour
    // kept by the statements.
    QCOMPARE(bench.canvas.ForeColour(), colour);
    QCOMPARE(bench.session.Statements().DrawColour(), colour);
    bench.session.Run(Begun({"BkColour=" + name + ";"}));
    QCOMPARE(bench.canvas.BackColour(), colour);
    // BkColour paints at once, so a pixel is read besides the setting. The setting keeps the value
    // as written in the table, and the pixel holds the resolved colour, which is why the expected
    // side goes through Resolve for clDesktop's sake.
    QCOMPARE(bench.canvas.Image().pixel(10, 10), SystemColours::Resolve(colour).rgb());
    // No box may have appeared in either run, since an unknown name would have been answered with
    // one.
    QVERIFY(bench.host.Events().isEmpty());
}

void tst_guideclaims::unknownColourTakesTheDrawingColour()
{
    // §6 unknown colour name takes the drawing colour
    Workbench bench;
    // After the first two statements the background is white and the drawing colour blue. clPurple
    // is unknown, so the background becomes blue: it does not keep its own white, and that
    // difference is what the test rests on. clPink then leaves the text blue in the same way. The
    // two unknown names account for the two boxes.
    bench.session.Run(Begun({"BkColour=clWhite;", "TextColour=clBlue;", "BkColour=clPurple;", "TextColour=clPink;"}));
    QCOMPARE(bench.host.Messages().size(), 2);
    QCOMPARE(bench.canvas.BackColour(), Blue);
    QCOMPARE(bench.canvas.ForeColour(), Blue);
    QCOMPARE(bench.session.Statements().DrawColour(), Blue);
}

void tst_guideclaims::freshWorkbenchIsBlackOnLightGrey()
{
    // §6 on a fresh workbench text is black on a light grey canvas
    Workbench bench;
    const QColor text = SystemColours::Resolve(bench.canvas.ForeColour());
    const QColor back = QColor::fromRgb(bench.canvas.Image().pixel(100, 100));
    QCOMPARE(text, QColor(Qt::black));
    // Grey means equal red, green and blue; light is taken as 0xA0 up to just below white. The
    // exact shade is left open, so another light grey would still agree with the guide.
    QVERIFY(back.red() == back.green() && back.green() == back.blue());
    QVERIFY(back.red() >= 0xA0 && back.red() < 0xFF);
    QCOMPARE(bench.session.Statements().DrawColour(), Colour(0));
}

void tst_guideclaims::stopKeepsAndResets()
{
    // §6 and §7: Stop Compile makes the text white and the size 9.75, puts
    // the text place back and clears the canvas; the background and the
    // drawing colour stay.
    Workbench bench;
    // The order of the colour lines sets the values apart before the Stop: text red, background
    // blue, and drawing colour blue because BkColour comes last. The Stop must then turn the text
    // white and leave the two blues, while Mode(16) and the text place give it a size and two
    // numbers to put back.
    bench.session.Run(Begun({"Mode(16);", "BkColour=clBlue;", "TextColour=clRed;", "BkColour=clBlue;",
                             "CurrentX=1500;", "CurrentY=750;", "Plot(300,300);"}));
    QCOMPARE(bench.canvas.FontSize(), 20.0f);
    bench.session.Stop();
    QCOMPARE(bench.canvas.ForeColour(), White);
    QCOMPARE(bench.canvas.FontSize(), CanvasDesign::FontSize);
    // The size is compared with the design's constant and also with the figure the guide quotes.
    // If the constant changes, this line fails and points to the sentence.
    QCOMPARE(bench.canvas.FontSize(), 9.75f);
    QCOMPARE(bench.canvas.BackColour(), Blue);
    QCOMPARE(bench.session.Statements().DrawColour(), Blue);
    QCOMPARE(bench.session.Statements().TextX(), qint16(0));
    QCOMPARE(bench.session.Statements().TextY(), qint16(0));
    QCOMPARE(bench.canvas.Image().pixel(20, 20), SystemColours::Resolve(Blue).rgb());
    // White is just where the next run begins. A TextColour in that run takes effect as usual.
    bench.session.Run(Begun({"TextColour=clRed;"}));
    QCOMPARE(bench.canvas.ForeColour(), Red);
}

void tst_guideclaims::modeNumbers_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<float>("points");
    QTest::newRow("§7 Mode(10) is 5 points") << 10 << 5.0f;
    QTest::newRow("§7 Mode(12) is 16 points") << 12 << 16.0f;
    QTest::newRow("§7 Mode(13) is 18 points") << 13 << 18.0f;
    QTest::newRow("§7 Mode(16) is 20 points") << 16 << 20.0f;
}

void tst_guideclaims::modeNumbers()
{
    QFETCH(int, mode);
    QFETCH(float, points);
    Workbench bench;
    // The starting size is checked first, so the size found after the run is known to come from
    // the Mode statement.
    QCOMPARE(bench.canvas.FontSize(), 9.75f);
    bench.session.Run(Begun({QStringLiteral("Mode(%1);").arg(mode)}));
    QCOMPARE(bench.canvas.FontSize(), points);
    QVERIFY(bench.host.Events().isEmpty());
}

void tst_guideclaims::unsupportedModeKeepsTheSize()
{
    // §7 any other number gives a box; the size stays
    Workbench bench;
    // Starts from 20 points, which is not the default, so a size that is kept can be told from one
    // that is reset to 9.75. The three other modes, 0 and a negative number among them, each give
    // a box and not an error.
    bench.session.Run(Begun({"Mode(16);", "Mode(11);", "Mode(0);", "Mode(-12);"}));
    QCOMPARE(bench.host.Messages().size(), 3);
    QCOMPARE(bench.canvas.FontSize(), 20.0f);
}

void tst_guideclaims::beginIsPassedOnceForGood()
{
    // §3 once a program with #BEGIN has run, later runs pass the check
    Workbench bench;
    bench.session.Run(Program({"Beep;"}));
    QCOMPARE(GuideOutcome::Of(bench.host.Events()), QStringList{"error 1 line 1"});
    // Empties the record, so that the last comparison does not see the error of the first run.
    bench.host.Clear();
    bench.session.Stop();
    // A program of #BEGIN alone is enough to pass the check. There is a Stop on either side of it,
    // which shows that Stop does not make the session forget: the next program has no #BEGIN and
    // still beeps.
    bench.session.Run(Begun({}));
    bench.session.Stop();
    bench.session.Run(Program({"Beep;"}));
    QCOMPARE(GuideOutcome::Of(bench.host.Events()), QStringList{"beep"});
}

void tst_guideclaims::canvasMeasures()
{
    // §4 498 by 261 pixels, 15 twips a pixel; Plot is in twips
    Workbench bench;
    QCOMPARE(bench.canvas.Image().size(), QSize(498, 261));
    QCOMPARE(CanvasDesign::TwipsPerPixel, 15);
    const QRgb back = bench.canvas.Image().pixel(100, 100);
    bench.session.Run(Begun({"TextColour=clRed;", "Plot(1500,1500);"}));
    QCOMPARE(bench.canvas.Image().pixel(100, 100), SystemColours::Resolve(Red).rgb());
    // Three pixels on is outside the 2 by 2 dot and must still be background. Together with the
    // pixel at 100,100 this fixes the scale of 15 twips to a pixel.
    QCOMPARE(bench.canvas.Image().pixel(103, 103), back);
    // §4 DrawLine is in pixels: a line to 1500,1500 leaves the canvas
    bench.session.Run(Begun({"DrawLine(1500,1500);"}));
    QCOMPARE(bench.canvas.PenX(), 1500);
    // The pen starts at 0,0, so the line runs down the diagonal and passes 260,260, which lies in
    // the last of the 261 rows. The same numbers that gave Plot a dot at 100,100 take the line off
    // the canvas, and PenX keeps the 1500 unclipped.
    QCOMPARE(bench.canvas.Image().pixel(260, 260), SystemColours::Resolve(Red).rgb());
}

void tst_guideclaims::drawLinePenGoesHome_data()
{
    QTest::addColumn<bool>("byStop");
    QTest::newRow("§5 Cls takes the DrawLine pen to 0,0") << false;
    QTest::newRow("§12 Stop Compile takes the DrawLine pen to 0,0") << true;
}

void tst_guideclaims::drawLinePenGoesHome()
{
    QFETCH(bool, byStop);
    Workbench bench;
    QCOMPARE(bench.canvas.PenX(), 0);
    bench.session.Run(Begun({"DrawLine(100,20);", "DrawLine(200,100);"}));
    // The pen is first shown to be away from 0,0; otherwise the zeros at the end could mean that
    // it had never moved.
    QCOMPARE(bench.canvas.PenX(), 200);
    QCOMPARE(bench.canvas.PenY(), 100);
    if (byStop)
        bench.session.Stop();
    else
        bench.session.Run(Begun({"Cls;"}));
    QCOMPARE(bench.canvas.PenX(), 0);
    QCOMPARE(bench.canvas.PenY(), 0);
}

void tst_guideclaims::projectNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("saved");
    QTest::newRow("§11 notes.qz is a project name") << "notes.qz" << "notes.qz";
    QTest::newRow("§11 NOTES.QZ is a project name") << "NOTES.QZ" << "NOTES.QZ";
    QTest::newRow("§11 a.Qz is a project name") << "a.Qz" << "a.Qz";
    // No dot is asked for: notesqz counts as a project name and is saved as it stands. The letters
    // may be in either case, as the rows above it show.
    QTest::newRow("§11 only the last two letters count") << "notesqz" << "notesqz";
    QTest::newRow("§11 notes becomes notes.qz") << "notes" << "notes.qz";
    QTest::newRow("§11 notes.txt becomes notes.txt.qz") << "notes.txt" << "notes.txt.qz";
}

void tst_guideclaims::projectNames()
{
    QFETCH(QString, name);
    QFETCH(QString, saved);
    // The saved name tells both answers: a name that is left alone must be a project name, and one
    // that gets .qz added must not be. The two functions have to agree, or a name could be given a
    // second ending.
    QCOMPARE(ProjectName::IsProjectName(name), name == saved);
    QCOMPARE(ProjectName::WithProjectEnding(name), saved);
}

void tst_guideclaims::projectCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // How many characters could not be stored. The bytes of such a row hold one "?" for each of
    // them, and text that can be stored has 0.
    QTest::addColumn<int>("unstorable");
    QTest::newRow("§11 English letters, digits and punctuation") << "Plot(1,2);" << QByteArray("Plot(1,2);") << 0;
    QTest::newRow("§11 accented letters") << QString::fromUtf8("\u00e9\u00fc") << QByteArray("\xe9\xfc") << 0;
    QTest::newRow("§11 the euro") << QString::fromUtf8("\u20ac") << QByteArray("\x80") << 0;
    QTest::newRow("§11 Greek cannot be stored") << QString::fromUtf8("\u03a9") << QByteArray("?") << 1;
    QTest::newRow("§11 Cyrillic cannot be stored") << QString::fromUtf8("\u0436") << QByteArray("?") << 1;
    QTest::newRow("§11 Chinese cannot be stored") << QString::fromUtf8("\u4e2d") << QByteArray("?") << 1;
    // One character for the reader but two UTF-16 units in the QString. It must still give a
    // single "?" and count once.
    QTest::newRow("§11 emoji cannot be stored") << QString::fromUtf8("\U0001F600") << QByteArray("?") << 1;
}

void tst_guideclaims::projectCharacters()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(int, unstorable);
    const ProjectFormat::Encoded encoded = ProjectFormat::Encode(text);
    QCOMPARE(encoded.bytes, bytes);
    QCOMPARE(encoded.unstorable.size(), unstorable);
    // Going back is tested just for text that could be stored, since a "?" says nothing about the
    // character it replaced.
    if (unstorable == 0)
        QCOMPARE(ProjectFormat::Decode(bytes), text);
}

void tst_guideclaims::everyByteButLineBreaksComesBack()
{
    // §12 opening and saving changes no byte of a project but its line
    // breaks, the five unused bytes (81, 8D, 8F, 90, 9D) included
    QByteArray bytes;
    // The counter is an int because a char cannot hold 256, and the loop would then have no end.
    // Carriage return and line feed are left out because NormaliseLineBreaks is there to rewrite
    // them; the other 254 bytes must come through in order.
    for (int b = 0; b < 256; ++b)
        if (b != '\r' && b != '\n')
            bytes.append(char(b));
    const QString text = ProjectFormat::NormaliseLineBreaks(ProjectFormat::Decode(bytes));
    const ProjectFormat::Encoded encoded = ProjectFormat::Encode(text);
    // Shows that Decode gives even the unused bytes a character which Encode knows how to turn
    // back. If they were decoded to one common replacement character, their values would be lost
    // here.
    QVERIFY(encoded.unstorable.isEmpty());
    QCOMPARE(encoded.bytes, bytes);
}

void tst_guideclaims::otherEncodingSavesBackUnchanged()
{
    // §14 a UTF-8 file opens as other characters and saves back as the same bytes
    const QByteArray utf8 = QStringLiteral("TextOut(caf\u00e9 \u20ac \u4e2d);").toUtf8();
    const QString text = ProjectFormat::Decode(utf8);
    // One character is read for each byte. The two bytes C3 A9 of the accented e show as two
    // characters, and the three bytes each of the euro and the Chinese character as three. It
    // looks wrong in the editor, but as no byte is dropped or merged the file can be saved back
    // exactly.
    QCOMPARE(text, QStringLiteral("TextOut(caf\u00c3\u00a9 \u00e2\u201a\u00ac \u00e4\u00b8\u00ad);"));
    const ProjectFormat::Encoded encoded = ProjectFormat::Encode(text);
    QVERIFY(encoded.unstorable.isEmpty());
    QCOMPARE(encoded.bytes, utf8);
}

void tst_guideclaims::lineBreaksComeBackAsCrLf_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("saved");
    QTest::newRow("§11 CR LF stays CR LF") << QByteArray("a\r\nb\r\n") << QByteArray("a\r\nb\r\n");
    QTest::newRow("§12 a lone line feed comes back as CR LF") << QByteArray("a\nb\n") << QByteArray("a\r\nb\r\n");
    QTest::newRow("§12 a lone carriage return comes back as CR LF") << QByteArray("a\rb\r") << QByteArray("a\r\nb\r\n");
    // Three kinds of break in one file. The CR LF at the end must be taken as a single break;
    // treating its two characters apart would add an empty line.
    QTest::newRow("§12 mixed line breaks") << QByteArray("a\rb\nc\r\n") << QByteArray("a\r\nb\r\nc\r\n");
}

void tst_guideclaims::lineBreaksComeBackAsCrLf()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, saved);
    // The steps a project goes through when it is opened and saved: decode, make the breaks alike,
    // encode. Encoding alone does not promise CR LF, so the middle step is needed for the claim.
    const QString text = ProjectFormat::NormaliseLineBreaks(ProjectFormat::Decode(file));
    QCOMPARE(ProjectFormat::Encode(text).bytes, saved);
}

void tst_guideclaims::projectSizeLimit_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("opens");
    // The limit itself, 16777216 or 2 to the power 24, still opens; one byte more does not. The
    // two rows stand on either side of that border.
    QTest::newRow("§12 a project of 16777216 bytes opens") << qint64(16777216) << true;
    QTest::newRow("§12 a project larger than 16777216 bytes is not opened") << qint64(16777217) << false;
}

void tst_guideclaims::projectSizeLimit()
{
    QFETCH(qint64, size);
    QFETCH(bool, opens);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.qz"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Gives the file its length without building 16 megabytes in memory first. What it contains is
    // of no account, as the claim is about size.
    QVERIFY(file.resize(size));
    file.close();
    const Result<QByteArray> read = ProjectFile::Read(path);
    QCOMPARE(!read.Failed(), opens);
    // A reason is given when the read fails and is empty when it succeeds, so callers may ask for
    // it in both cases.
    QCOMPARE(read.Why().Reason().isEmpty(), opens);
}

void tst_guideclaims::folderIsNoProject()
{
    // §12 folders are not opened
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.qz")));
    const Result<QByteArray> read = ProjectFile::Read(dir.filePath(QStringLiteral("folder.qz")));
    QVERIFY(read.Failed());
    QVERIFY(!read.Why().Reason().isEmpty());
}

void tst_guideclaims::failedSaveKeepsTheOldFile_data()
{
    QTest::addColumn<bool>("noRoom");
    QTest::newRow("§11 a folder that does not exist: a reason, nothing written") << false;
    QTest::newRow("§11 and §14 no room: a reason, and the old file stays as it was") << true;
}

void tst_guideclaims::failedSaveKeepsTheOldFile()
{
    QFETCH(bool, noRoom);
    QTemporaryDir dir;
    // With room the path leads into a folder that is never made, so the save cannot begin. Without
    // room it is an existing file whose content must outlive the failed save.
    const QString path = noRoom ? dir.filePath(QStringLiteral("old.qz")) : dir.filePath(QStringLiteral("none/new.qz"));
    const QByteArray old("#BEGIN\r\nBeep;\r\n");
    if (noRoom) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(old), old.size());
    }
    QString failure;
    if (noRoom) {
        // A file size limit stands in for a full disk: every write past
        // it fails for want of room.
        rlimit saved{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        // Going over the file size limit raises SIGXFSZ, whose default action ends the process.
        // Once it is ignored, the write itself fails and ProjectFile can report a reason.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        // Just the soft limit is lowered. The hard limit stays as it was, so the process may raise
        // the soft one again afterwards. 4096 bytes are far less than the 100000 about to be
        // written.
        small.rlim_cur = 4096;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        failure = ProjectFile::Write(path, QByteArray(100000, 'x')).Reason();
        // The limit is put back right after the write and before the result is judged, because a
        // failing check leaves the function at once. It applies to the whole process, so later
        // files such as the 16 megabytes of projectSizeLimit would run into it.
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &saved), 0);
        std::signal(SIGXFSZ, oldHandler);
    } else {
        failure = ProjectFile::Write(path, old).Reason();
    }
    QVERIFY(!failure.isEmpty());
    QVERIFY2(failure.contains(path), qPrintable(failure));
    QFile file(path);
    if (noRoom) {
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), old);
        // Hidden files are listed too, so a half-written temporary file left beside the project
        // would be noticed.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.qz"});
    } else {
        QVERIFY(!file.exists());
    }
}

void tst_guideclaims::guideFolderCountsAsMissing()
{
    // §12 a folder named Help.txt counts as missing
    QTemporaryDir dir;
    // The path is there, but as a folder. A test for mere existence would answer yes, and the
    // workbench would then try to read a folder as its guide.
    QVERIFY(QDir(dir.path()).mkdir(HelpFileName));
    QVERIFY(!FileExists(HelpGuidePath(dir.path())));
}

void tst_guideclaims::recoveryCopyOfAnEndedWorkbenchIsOffered()
{
    // §11 and §14: the copy of a running workbench is never offered; once
    // it has ended, its copy is, whole, and No deletes it
    QTemporaryDir dir;
    // The text holds a Greek letter, which a project file cannot store. Getting it back unchanged
    // shows that the recovery copy does not go through the project encoding.
    const QString program = QStringLiteral("#BEGIN\r\nTextOut(\u03a9);\r\n");
    {
        // Stands for a running workbench. While it lives, its copy must not be found; leaving the
        // block destroys it, as when the workbench ends, and the copy must still be there.
        RecoveryCopy::Own own(dir.path());
        QVERIFY(own.Write(program));
        QVERIFY(!RecoveryCopy::Left::FindNewest(dir.path()));
    }
    auto left = RecoveryCopy::Left::FindNewest(dir.path());
    QVERIFY(left);
    QCOMPARE(left->Text(), program);
    left->Remove();
    // Lets go of the found copy before searching again, so the last search runs with neither an
    // Own nor a Left alive and its empty answer comes from Remove.
    left.reset();
    QVERIFY(!RecoveryCopy::Left::FindNewest(dir.path()));
}

void tst_guideclaims::guideIsFound_data()
{
    QTest::addColumn<QString>("guideAt");   // relative to a prefix; empty for none
    QTest::addColumn<QString>("found");
    QTest::newRow("§14 Help.txt beside the program") << "bin/Help.txt" << "bin/Help.txt";
    QTest::newRow("§14 Help.txt in share/qzpp beside the program's folder")
        << "share/qzpp/Help.txt" << "share/qzpp/Help.txt";
    // No file is made for this row, yet a path is expected: when the search finds nothing, Find
    // answers with the place beside the program, which the message box can then name.
    QTest::newRow("§10 nowhere: the box names the place beside the program") << "" << "bin/Help.txt";
}

void tst_guideclaims::guideIsFound()
{
    QFETCH(QString, guideAt);
    QFETCH(QString, found);
    // Data folders of the test's own, so an installed guide does not answer.
    QTemporaryDir data;
    // Set before Find is called, as Qt's standard paths on Linux read both variables. They point
    // to an empty folder, so the two places under the prefix are the ones that can answer.
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    qputenv("XDG_DATA_DIRS", data.path().toLocal8Bit());
    QTemporaryDir prefix;
    // The bin folder is made in each row, since Find is given it as the program's folder even when
    // the guide is put under share or nowhere.
    QVERIFY(QDir(prefix.path()).mkpath(QStringLiteral("bin")));
    if (!guideAt.isEmpty()) {
        QVERIFY(QDir(prefix.path()).mkpath(QFileInfo(guideAt).path()));
        QFile guide(prefix.filePath(guideAt));
        QVERIFY(guide.open(QIODevice::WriteOnly));
    }
    QCOMPARE(SharedFiles::Find(prefix.filePath(QStringLiteral("bin")), HelpFileName), prefix.filePath(found));
}

void tst_guideclaims::dialogsStartFolder_data()
{
    QTest::addColumn<bool>("programFolderWritable");
    QTest::addColumn<bool>("projectUsed");
    QTest::newRow("§11 the dialogs start in the workbench's own folder where you may write") << true << false;
    QTest::newRow("§11 else in Documents, else in the home folder") << false << false;
    QTest::newRow("§11 then in the folder of the last project opened or saved") << true << true;
}

void tst_guideclaims::dialogsStartFolder()
{
    QFETCH(bool, programFolderWritable);
    QFETCH(bool, projectUsed);
    QTemporaryDir program;
    QTemporaryDir projects;
    // The answer on whether a folder may be written to is handed in, so the rows do not depend on
    // the rights of the account that runs the tests. The lambda holds the flag by reference, which
    // is fine as both live until the end of the function.
    DialogFolder folder(program.path(), [&](const QString&) { return programFolderWritable; });
    if (projectUsed)
        folder.ProjectUsed(projects.filePath(QStringLiteral("notes.qz")));
    // The order of preference: the last project's folder first, then the program's own where it
    // may be written, then the user's. The third row has a writable program folder as well, and
    // the project's folder must still win.
    const QString expected = projectUsed ? projects.path()
        : programFolderWritable          ? program.path()
                                         : DialogFolder::UserFolder();
    // Temporary folders may be reached through symbolic links, so both sides are reduced to their
    // real path before they are compared.
    QCOMPARE(QDir(folder.Start()).canonicalPath(), QDir(expected).canonicalPath());
    if (!programFolderWritable) {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QCOMPARE(DialogFolder::UserFolder(), QDir(documents).exists() ? documents : QDir::homePath());
    }
}

// Section 15 quotes every note with a program that earns it: the checker
// gives the program that note and no other, and the guide quotes it word
// for word (its lines wrapped anywhere).
namespace {
// Every note section 15 quotes, with the program it shows it on.
struct NoteRow {
    // Becomes the row's name in the test table, which makes it the word to look for when a note
    // fails. The program is held line by line with its #BEGIN, and the note as one line with
    // single blanks.
    const char* name;
    QStringList program;
    QString note;
};
// Two tests share this list: one turns it into a table, the other compares its programs with the
// guide's. The rows must therefore stand in the order of section 15, and a new example needs its
// row at the matching position. The list is built at the first call and kept, so handing out a
// reference is sound.
const QList<NoteRow>& NoteRows()
{
    static const QList<NoteRow> rows = {
        {"marks-keyword-case", {"#BEGIN", "Showmessage(Hello);", "END."},
        QStringLiteral("\"Showmessage\" is not a keyword, so it does nothing. Did you mean ShowMessage(Hello);? Keywords must be written exactly: S and M are capitals.")},
        {"marks-other-spelling", {"#BEGIN", "Circle(3735,1957,900);", "END."},
        QStringLiteral("\"Circle\" is not a keyword, so it does nothing. Did you mean DrawEllipse(3735,1957,900);? Keywords must be spelt exactly as in Help.")},
        {"marks-runs-nothing", {"#BEGIN", "Hello;", "END."},
        QStringLiteral("\"Hello\" is not a keyword, so this line does nothing. Begin it with a keyword from Help, written exactly, such as TextOut(Hello);")},
        {"marks-keyword-in-a-word", {"#BEGIN", "ShowMessage(Beeper);", "END."},
        QStringLiteral("\"Beep\" inside \"Beeper\" still runs, so this line beeps. Write the word another way if it is only text, such as beeper.")},
        {"marks-keyword-in-brackets", {"#BEGIN", "ShowMessage(Beep);", "END."},
        QStringLiteral("\"Beep\" inside the brackets still runs, so this line beeps. Write it another way if it is only text, such as beep.")},
        {"marks-remark", {"#BEGIN", "// Beep twice;", "END."},
        QStringLiteral("This looks like a remark, but Beep in it still beeps. Write it as beep in small letters, or leave it out: QZ++ has no remarks.")},
        {"marks-keyword-twice", {"#BEGIN", "Beep; Beep;", "END."},
        QStringLiteral("\"Beep\" is twice in this line, but only the first one runs. Put the second statement on a line of its own.")},
        {"marks-run-order", {"#BEGIN", "Beep; ShowMessage(Hello);", "END."},
        QStringLiteral("This line runs ShowMessage before Beep, not in the order written. Put each statement on a line of its own.")},
        {"marks-two-equals", {"#BEGIN", "TextColour=clRed; Delay=5;", "END."},
        QStringLiteral("TextColour and Delay both take the value after the first \"=\" in the line. Put each on a line of its own.")},
        {"marks-style-digit", {"#BEGIN", "ShowMessage(Room 4);", "END."},
        QStringLiteral("The 4 at the end picks the box's icon, a question mark. End with a full stop to show the 4: ShowMessage(Room 4.);")},
        {"marks-no-style-digit", {"#BEGIN", "ShowMessage(Score: 10);", "END."},
        QStringLiteral("The 0 at the end picks a box icon, and there is no icon 0. End with a full stop to show the 0: ShowMessage(Score: 10.); The error box says 1 to 3, but icons 1 to 4 all work.")},
        {"marks-bracket-in-text", {"#BEGIN", "ShowMessage(Smile :) ok);", "END."},
        QStringLiteral("The first \")\" ends the text, so only \"Smile :\" is shown. Use [ and ] in place of ( and ) inside the text: ShowMessage(Smile :] ok);")},
        {"marks-blank-in-mode", {"#BEGIN", "Mode(12 );", "END."},
        QStringLiteral("The blank before \")\" makes Mode's number wrong, so the run stops here. Write the number right before \")\", as in Mode(12);")},
        {"marks-blank-in-circle", {"#BEGIN", "DrawEllipse(100,100,50 );", "END."},
        QStringLiteral("The blank after this number makes it wrong, so no circle is drawn. Write each number right before its \",\" or \")\".")},
        {"marks-blank-in-delay", {"#BEGIN", "Delay=5 ;", "END."},
        QStringLiteral("The blank before \";\" makes Delay's number wrong, so the run stops here. Write the number right before \";\", as in Delay=5;")},
        {"marks-blank-in-colour", {"#BEGIN", "TextColour= clRed;", "END."},
        QStringLiteral("The blank next to clRed joins the name, so the colour is not found. Leave the blank out: TextColour=clRed;")},
        {"marks-value-runs-on", {"#BEGIN", "Delay=5; a short wait", "END."},
        QStringLiteral("Delay takes everything after \"=\" to the line's end, so its number is wrong. End the line right after Delay's \";\", with nothing after it, not even a tab.")},
        {"marks-unknown-colour", {"#BEGIN", "TextColour=clPurple;", "END."},
        QStringLiteral("\"clPurple\" is not a colour name, so the text takes the last good colour. Use one of clRed, clBlue, clGreen, clBlack, clYellow, clWhite, clDesktop, clCyan or clMagenta.")},
        {"marks-quoted-colour", {"#BEGIN", "TextColour=\"clRed\";", "END."},
        QStringLiteral("The quotes become part of the colour name, so the colour is not found. Leave them out: TextColour=clRed;")},
        {"marks-delay-limit", {"#BEGIN", "Delay=400;", "END."},
        QStringLiteral("Delay 400 is outside 0 to 327 tenths of a second, so the run stops. Split it over two lines: Delay=200; then Delay=200;")},
        {"marks-mode-without-size", {"#BEGIN", "Mode(11);", "END."},
        QStringLiteral("Mode 11 has no text size, so a box says so and the size stays. Use one of 10, 12, 13 or 16, as in Mode(12);")},
        {"marks-extra-numbers", {"#BEGIN", "TextColour=clBlack;", "Plot(1500,750,200);", "END."},
        QStringLiteral("Plot uses only two numbers, so \",200\" is left out. Write Plot(1500,750); and put each other point on a line of its own.")},
        {"marks-point-off", {"#BEGIN", "Plot(8000,5000);", "END."},
        QStringLiteral("This point lands at pixel 533, 333, off the 498 by 261 canvas. Keep x from 0 to 7469 and y from 0 to 3914: Plot counts twips, 15 to a pixel.")},
        {"marks-line-off", {"#BEGIN", "TextColour=clBlack;", "DrawLine(3000,2000);", "END."},
        QStringLiteral("This line ends at pixel 3000, 2000, off the 498 by 261 canvas. Keep x from 0 to 497 and y from 0 to 260: DrawLine counts pixels, not twips.")},
        {"marks-circle-off", {"#BEGIN", "DrawEllipse(3735,1957,90000);", "END."},
        QStringLiteral("This circle is bigger than the canvas: its radius is 6000 pixels. Use a smaller radius: DrawEllipse counts twips, 15 to a pixel, so 1500 is 100 pixels.")},
        {"marks-wipe", {"#BEGIN", "TextColour=clBlack;", "Plot(1500,1500);", "BkColour=clBlue;", "END."},
        QStringLiteral("BkColour fills the whole canvas, so it wipes out what was drawn before. Put the BkColour line before the drawing, right after #BEGIN.")},
        {"marks-hidden-text", {"#BEGIN", "TextColour=clRed;", "BkColour=clRed;", "TextOut(unseen);", "END."},
        QStringLiteral("This text is the same colour as the background, so it cannot be seen. Put TextColour=clBlack; before it.")},
        {"marks-hidden-point", {"#BEGIN", "BkColour=clBlue;", "Plot(1500,1500);", "END."},
        QStringLiteral("This point is the same colour as the background, so it cannot be seen. Put TextColour=clBlack; before it: points and circles take the last colour line's colour, even BkColour's.")},
        {"marks-hidden-line", {"#BEGIN", "BkColour=clWhite;", "TextColour=clWhite;", "DrawLine(100,100);", "END."},
        QStringLiteral("This line is the same colour as the background, so it cannot be seen. Put TextColour=clBlack; before it: lines take the text colour.")},
        {"marks-left-colour", {"#BEGIN", "TextOut(Hello);", "END."},
        QStringLiteral("This text is white, left from the last Stop, and hardly shows on grey. Put TextColour=clBlack; before it.")},
        {"marks-position-alone", {"#BEGIN", "TextColour=clBlack;", "CurrentX=3000;", "TextOut(Here?);", "END."},
        QStringLiteral("CurrentX alone does not move the text: CurrentY is still 0. Add a CurrentY line as well, such as CurrentY=300;")},
        {"marks-position-zero", {"#BEGIN", "TextColour=clBlack;", "CurrentX=0;", "CurrentY=1500;", "TextOut(Left edge?);", "END."},
        QStringLiteral("CurrentX=0 turns the text place off, so later text does not go there. Use 1 for the left edge: CurrentX=1;")},
        {"marks-not-a-number", {"#BEGIN", "CurrentX=abc;", "END."},
        QStringLiteral("\"abc\" is not a number, so CurrentX becomes 0 and turns the text place off. Write a number of twips, as in CurrentX=100;")},
        {"marks-delay-point", {"#BEGIN", "Delay=1.5;", "END."},
        QStringLiteral("Delay counts whole tenths of a second, so Delay=1.5; waits 0.2 seconds. Write Delay=15; to wait 1.5 seconds.")},
        {"marks-colour-unused", {"#BEGIN", "TextOut(Hi);", "TextColour=clRed;", "END."},
        QStringLiteral("Nothing drawn after this line uses its colour, so it changes nothing you see. Put TextColour=clRed; before the text or drawing it is for.")},
        {"marks-twips-as-pixels", {"#BEGIN", "Plot(100,100);", "END."},
        QStringLiteral("This point lands at pixel 6, 6, in the canvas's top-left corner. Write Plot(1500,1500); for pixel 100, 100: Plot counts twips, 15 to a pixel.")},
        {"marks-radius-zero", {"#BEGIN", "DrawEllipse(3735,1957,0);", "END."},
        QStringLiteral("This circle has radius 0, so nothing is drawn. Write a radius above 0 as the third number, as in DrawEllipse(3735,1957,600);")},
        {"marks-single-quotes", {"#BEGIN", "ShowMessage('Hi');", "END."},
        QStringLiteral("The single quotes show in the box, round Hi. Leave them out: ShowMessage(Hi);")},
        {"marks-double-quotes", {"#BEGIN", "ShowMessage(He said \"hi\");", "END."},
        QStringLiteral("The double quotes are taken out, so the box shows He said hi. Use single quotes inside the text: ShowMessage(He said 'hi');")},
    };
    return rows;
}
}

void tst_guideclaims::notesAreTheGuidesOwn_data()
{
    QTest::addColumn<QStringList>("program");
    QTest::addColumn<QString>("note");
    for (const NoteRow& row : NoteRows())
        QTest::newRow(row.name) << row.program << row.note;
}

namespace {
QString GuideText()
{
    QFile file(QStringLiteral(QZ_SOURCE_DIR "/Help.txt"));
    // An unreadable guide gives an empty text and not an error of its own.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Turns each run of blanks, tabs and line breaks into one blank, so a note that the guide wraps
// over several lines can be found as a single string. It works on its own copy of the text.
QString OneSpaced(QString text)
{
    return text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

// The programs of section 15's examples, in the guide's order.
QList<QStringList> MarksPrograms()
{
    const QString guide = GuideText();
    const auto lineOf = [&](const QString& heading) { return int(guide.first(guide.indexOf(heading)).count(u'\n')) + 1; };
    const int from = lineOf(QStringLiteral("15. THE EDITOR'S MARKS")), to = lineOf(QStringLiteral("16. WHEN SOMETHING"));
    QList<QStringList> programs;
    for (const GuideExample& example : GuideExamples::Read(guide).examples)
        if (example.line > from && example.line < to)
            programs.append(example.program);
    return programs;
}

// The texts of the notes the checker gives, in its order; findings of other kinds are dropped. The
// start tells the checker which colours the program begins with, and when it is left out those of
// a fresh workbench are used.
QStringList NotesOf(const QString& source, const CheckStart& start = {})
{
    QStringList notes;
    for (const Finding& finding : CheckProgram(source, start))
        if (finding.kind == Finding::Note)
            notes.append(finding.text);
    return notes;
}
}

void tst_guideclaims::notesAreTheGuidesOwn()
{
    QFETCH(QStringList, program);
    QFETCH(QString, note);
    // Three things must agree for a row: the guide quotes the note, section 15 shows the program,
    // and the checker gives that program this note and no second one. A change in wording has to
    // be made in the checker, in Help.txt and in the row together.
    QVERIFY2(OneSpaced(GuideText()).contains(note), qPrintable(note));
    QVERIFY2(MarksPrograms().contains(program), qPrintable(program.join(u'\n')));
    // The white a Stop leaves is the one note a fresh workbench cannot earn.
    const bool afterStop = note.startsWith(QLatin1String("This text is white, left from the last Stop"));
    const QString source = GuideExamples::Source(program);
    QCOMPARE(NotesOf(source, afterStop ? CheckStart{White, CanvasDesign::BackColour, 0} : CheckStart{}), QStringList{note});
    // The same program on a fresh workbench has black text and must earn no note, which shows that
    // the note comes from the colours at the start and not from the program's lines.
    if (afterStop)
        QCOMPARE(NotesOf(source), QStringList{});
}

// Section 15 shows no example without its row above.
void tst_guideclaims::everyMarksExampleHasItsNote()
{
    QList<QStringList> held;
    for (const NoteRow& row : NoteRows())
        held.append(row.program);
    // Equal lists mean that no example lacks a row, that no row lacks its example, and that both
    // stand in the same order.
    QCOMPARE(MarksPrograms(), held);
}

// Section 15's own sentences on the check.
void tst_guideclaims::checkerClaims()
{
    // No mark stands after the line where an error stops the run.
    const QList<Finding> stopped = CheckProgram(Begun({"Mode(12)", "Beep; Beep;", "TextColour=clPink;"}));
    QCOMPARE(stopped.size(), 1);
    QCOMPARE(stopped[0].line, 2);
    // A missing ";" is placed where the ";" goes.
    QCOMPARE(stopped[0].column, 9);
    QCOMPARE(stopped[0].length, 0);
    // The colours of the next Compile: black text on a fresh workbench,
    // white after a Stop, on the background the last run left.
    const QString text = Begun({"TextOut(Hello);"});
    QCOMPARE(NotesOf(text), QStringList{});
    // White text earns a note on the light grey the design starts with, but not on the blue of the
    // next line: it is the contrast that counts, not the white.
    QCOMPARE(NotesOf(text, CheckStart{White, CanvasDesign::BackColour, 0}).size(), 1);
    QCOMPARE(NotesOf(text, CheckStart{White, Blue, Blue}), QStringList{});
}

// qzpp-run --check: 0 with no error, 1 with one, 2 when it cannot check;
// the column of a missing ";" is where the ";" goes.
void tst_guideclaims::checkModeClaims()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    auto write = [&](const char* name, const QByteArray& bytes) {
        QFile file(dir.filePath(QLatin1String(name)));
        // A failing QVERIFY leaves just this lambda. The test is marked as failed, but the lines
        // after the call still run.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    };
    write("clean.qz", "#BEGIN\r\nBeep;\r\n");
    write("error.qz", "#BEGIN\r\nMode(12)\r\n");
    QCOMPARE(RunRunner({"--check", "clean.qz"}, dir.path()).exitCode, 0);
    const RunnerResult error = RunRunner({"--check", "error.qz"}, dir.path());
    QCOMPARE(error.exitCode, 1);
    // The findings come as file, line, column, kind and text, and the second line suggests the
    // mended statement. The file is named as it was given, without the folder.
    QCOMPARE(error.out, QStringLiteral("error.qz:2:9: error: Expected ; not found At Line 2\n"
                                       "error.qz:2:9: note: End the statement with \";\": Mode(12);\n"));
    // With --fixes, each change follows its finding: the whole line as it should read.
    const RunnerResult fixes = RunRunner({"--check", "--fixes", "error.qz"}, dir.path());
    QCOMPARE(fixes.exitCode, 1);
    // The option adds its line after the finding and alters neither the other output nor the exit
    // code: the error is still there, as the file itself is not what the runner reports as mended.
    QCOMPARE(fixes.out, error.out + QStringLiteral("error.qz:2:9: fix: Mode(12);\n"));
    QCOMPARE(RunRunner({"--check", "missing.qz"}, dir.path()).exitCode, 2);
    // The file has no error, so the 2 can come just from the option. A mistyped option is not
    // passed over in silence.
    QCOMPARE(RunRunner({"--check", "--no-such-option", "clean.qz"}, dir.path()).exitCode, 2);
}

// Unlike the guiless main of the examples test, this one creates a GUI application object. The
// canvas prints text within this process, and Qt's fonts need that object to exist.
QTEST_MAIN(tst_guideclaims)
#include "tst_guideclaims.moc"
