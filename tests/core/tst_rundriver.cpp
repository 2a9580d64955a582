/*
 * Runs short programs through the driver and compares what they cause, in order, with a list of
 * entries such as "beep", "print a" or "error 2 4", the last being a report's number and its
 * source line. runs_data() pairs source texts with such lists, and runs() gives each pair a fresh
 * Trace, so no row sees what an earlier one left. The later tests keep one Trace across several
 * runs, because whether a program has started is held by its driver and outlasts a run.
 */
#include "Trace.h"
#include "engine/Keywords.h"

#include <QTest>

// The walk of a source text, the "#BEGIN" rule, the keyword order and the
// driver's own checks and argument cuts, each seen through what a program
// does on the canvas and the host.
class tst_rundriver : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls runs_data() first and then runs() once for each row it added; the two are
    // paired by the _data ending, so they must be renamed together.
    void runs_data();
    void runs();
    void keywordTableHoldsTheFifteenKeywordsInOrder();
    void programStartedOnceStaysStarted();
    void programNotStartedKeepsReportingLineOne();
    void beginOnlyCountsOnLineOne();
    void lineNumbersGoPastSixteenBits();
    void sourceIsNotChanged();
};

namespace {
QString P(const QStringList& lines) { return Trace::Program(lines); }
}

void tst_rundriver::runs_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("expected");

    // The walk.
    QTest::newRow("empty source") << QString() << QStringList{};
    QTest::newRow("no CR at all, no #BEGIN") << "Beep;" << QStringList{};
    QTest::newRow("last line without break never runs") << "#BEGIN\r\nBeep;" << QStringList{};
    QTest::newRow("sample program")
        << P({"#BEGIN", "\tShowMessage(\"Simple Hello World Test In QZ++\");", "END."})
        << QStringList{"box 0 Simple Hello World Test In QZ++"};
    // The character after a CR is passed over as if it were the LF: TextOut(Hi); becomes
    // extOut(Hi);, which holds no keyword, while xBeep; becomes Beep; and runs.
    QTest::newRow("CR only loses each next first character")
        << "#BEGIN\rTextOut(Hi);\rxBeep;\r" << QStringList{"beep"};
    QTest::newRow("LF only is one line, and never ends") << "#BEGIN\nBeep;\n" << QStringList{};
    QTest::newRow("LF inside a line that a CR ends") << "#BEGIN\nBeep;\r\n" << QStringList{"beep"};
    QTest::newRow("END. does nothing, later lines run") << P({"#BEGIN", "END.", "Beep;"}) << QStringList{"beep"};
    QTest::newRow("blank lines count") << P({"#BEGIN", "", "   ", "Mode(12)"}) << QStringList{"error 2 4"};
    QTest::newRow("blanks around a line are trimmed") << P({"#BEGIN", "   Beep;   "}) << QStringList{"beep"};
    QTest::newRow("a tab stays in the line") << P({"#BEGIN", "\tBeep;\t"}) << QStringList{"beep"};

    // The "#BEGIN" rule.
    QTest::newRow("line 1 without #BEGIN") << P({"Beep;", "Beep;"}) << QStringList{"error 1 1"};
    QTest::newRow("#BEGIN on line 2 does not help") << P({"Hello", "#BEGIN", "Beep;"}) << QStringList{"error 1 1"};
    QTest::newRow("line 1 runs its statements") << P({"#BEGIN Beep;"}) << QStringList{"beep"};
    QTest::newRow("#BEGIN anywhere in line 1") << P({"x#BEGINx", "Beep;"}) << QStringList{"beep"};
    QTest::newRow("#begin is not #BEGIN") << P({"#begin", "Beep;"}) << QStringList{"error 1 1"};

    // Keywords.
    QTest::newRow("case-sensitive") << P({"#BEGIN", "textout(Hi);", "BEEP;"}) << QStringList{};
    QTest::newRow("keyword inside an argument")
        << P({"#BEGIN", "ShowMessage(Beep);"}) << QStringList{"box 0 Beep", "beep"};
    QTest::newRow("TextOut(Mode) prints, then Mode fails")
        << P({"#BEGIN", "TextOut(Mode);", "Beep;"}) << QStringList{"print Mode", "error 9 2"};
    QTest::newRow("table order, not text order")
        << P({"#BEGIN", "Cls; Beep;"}) << QStringList{"beep", "clear"};
    // Delay is last in the table and takes its text from the first = onwards, which here is more
    // than the 1. It fails as a number after the other two have run.
    QTest::newRow("table order across a line")
        << P({"#BEGIN", "Delay=1; Beep; TextOut(x);"}) << QStringList{"print x", "beep", "error 9 2"};
    QTest::newRow("a keyword twice runs once") << P({"#BEGIN", "Beep; Beep;"}) << QStringList{"beep"};
    QTest::newRow("a stop keeps what ran before it")
        << P({"#BEGIN", "TextOut(a); Mode(x);", "Beep;"}) << QStringList{"print a", "error 9 2"};
    // Mode comes before Beep in the table, so its error ends the run before the beep, although
    // Beep is written first.
    QTest::newRow("a stop skips later keywords of the line")
        << P({"#BEGIN", "Beep; Mode(x);"}) << QStringList{"error 9 2"};

    // Semicolons.
    QTest::newRow("TextOut without ;") << P({"#BEGIN", "TextOut(a)", "Beep;"}) << QStringList{"error 2 2"};
    QTest::newRow("Beep without ;") << P({"#BEGIN", "Beep", "Beep;"}) << QStringList{"error 2 2"};
    QTest::newRow("Cls without ;") << P({"#BEGIN", "Cls"}) << QStringList{"error 2 2"};
    QTest::newRow("DrawEllipse without ;") << P({"#BEGIN", "DrawEllipse(1,2,3)"}) << QStringList{"error 2 2"};
    QTest::newRow("; anywhere in the line") << P({"#BEGIN", ";Beep"}) << QStringList{"beep"};

    // TextOut.
    QTest::newRow("TextOut quotes removed") << P({"#BEGIN", "TextOut(\"Hi there\");"}) << QStringList{"print Hi there"};
    // With no open bracket the cut begins at the start of the line, so the keyword itself is
    // printed.
    QTest::newRow("TextOut without open bracket")
        << P({"#BEGIN", "TextOut Hi);"}) << QStringList{"print TextOut Hi"};
    QTest::newRow("TextOut without close bracket stops")
        << P({"#BEGIN", "TextOut(Hi;", "Beep;"}) << QStringList{"error 6 2"};

    // Mode.
    QTest::newRow("Mode 12.5 passes 12") << P({"#BEGIN", "Mode(12.5);"}) << QStringList{"font 16"};
    // Halves round to the even neighbour: 13.5 becomes 14 and the 12.5 above becomes 12.
    QTest::newRow("Mode 13.5 passes 14")
        << P({"#BEGIN", "Mode(13.5);"}) << QStringList{"box 64 Mode 14 Is Not Sopprted in this verision"};
    QTest::newRow("Mode blanks after ( are read past") << P({"#BEGIN", "Mode(  16);"}) << QStringList{"font 20"};
    QTest::newRow("Mode empty") << P({"#BEGIN", "Mode();", "Beep;"}) << QStringList{"error 3 2"};
    // Blanks before the number are accepted, but one after it makes the text no number.
    QTest::newRow("Mode blank before )") << P({"#BEGIN", "Mode( 12 );", "Beep;"}) << QStringList{"error 9 2"};
    QTest::newRow("Mode without ;") << P({"#BEGIN", "Mode(12)", "Beep;"}) << QStringList{"error 2 2"};
    QTest::newRow("Mode without )") << P({"#BEGIN", "Mode(12;", "Beep;"}) << QStringList{"error 6 2"};
    // The number has to fit a signed 16-bit integer. 32768 is one too many, while -32768 below is
    // still read and then refused as a mode.
    QTest::newRow("Mode past 16 bits") << P({"#BEGIN", "Mode(32768);", "Beep;"}) << QStringList{"error 9 2"};
    QTest::newRow("Mode 1e400") << P({"#BEGIN", "Mode(1e400);", "Beep;"}) << QStringList{"error 9 2"};
    QTest::newRow("Mode -32768")
        << P({"#BEGIN", "Mode(-32768);"}) << QStringList{"box 64 Mode -32768 Is Not Sopprted in this verision"};

    // TextColour and BkColour.
    QTest::newRow("TextColour") << P({"#BEGIN", "TextColour=CLRED;"}) << QStringList{"fore ff"};
    // Blanks stay in a colour's name, so " CLRED" is unknown: a box is shown and then colour 0 is
    // set.
    QTest::newRow("TextColour blank after =")
        << P({"#BEGIN", "TextColour = CLRED;"})
        << QStringList{"box 64  CLRED Is not sopported in this verision", "fore 0"};
    QTest::newRow("TextColour without =") << P({"#BEGIN", "TextColour CLRED;", "Beep;"}) << QStringList{"error 4 2"};
    QTest::newRow("TextColour without ;") << P({"#BEGIN", "TextColour=CLRED", "Beep;"}) << QStringList{"error 2 2"};
    // An = that ends the line stops the run, whereas one just before the last semicolon gives an
    // empty name, treated as an unknown colour.
    QTest::newRow("TextColour = last") << P({"#BEGIN", "TextColour;=", "Beep;"}) << QStringList{"error 9 2"};
    QTest::newRow("TextColour empty name")
        << P({"#BEGIN", "TextColour=;"}) << QStringList{"box 64  Is not sopported in this verision", "fore 0"};
    QTest::newRow("BkColour") << P({"#BEGIN", "BkColour=clBlue;"}) << QStringList{"back ff0000"};
    QTest::newRow("BkColour without =") << P({"#BEGIN", "BkColour clBlue;", "Beep;"}) << QStringList{"error 4 2"};
    // Both take the text from the first = up to the last character, so each gets
    // "clRed;BkColour=clBlue". TextColour reports first because it is earlier in the table.
    QTest::newRow("both colours cut from the first =")
        << P({"#BEGIN", "TextColour=clRed;BkColour=clBlue;"})
        << QStringList{"box 64 clRed;BkColour=clBlue Is not sopported in this verision", "fore 0",
                       "box 64 clRed;BkColour=clBlue Is not sopported in this verision", "back 0"};

    // ShowMessage.
    QTest::newRow("ShowMessage without ( goes on")
        << P({"#BEGIN", "ShowMessage Hi; Beep;", "Cls;"}) << QStringList{"error 5 2", "beep", "clear"};
    // A missing ( is reported as error 5 and the line goes on, but with no ) after the ( error 6
    // stops the run.
    QTest::newRow("ShowMessage without ) stops")
        << P({"#BEGIN", "ShowMessage(Hi;", "Beep;"}) << QStringList{"error 6 2"};
    QTest::newRow("ShowMessage ) only before ( stops")
        << P({"#BEGIN", "ShowMessage)Hi(;", "Beep;"}) << QStringList{"error 6 2"};
    QTest::newRow("ShowMessage without ;") << P({"#BEGIN", "ShowMessage(Hi)", "Beep;"}) << QStringList{"error 2 2"};

    // CurrentX and CurrentY.
    QTest::newRow("CurrentX and CurrentY on one line share the text")
        << P({"#BEGIN", "CurrentX=10; CurrentY=20;", "TextOut(a);"}) << QStringList{"x 10", "y 10", "print a"};
    QTest::newRow("CurrentX without =") << P({"#BEGIN", "CurrentX 10;", "Beep;"}) << QStringList{"error 11 2"};
    QTest::newRow("CurrentY without ;") << P({"#BEGIN", "CurrentY=10", "Beep;"}) << QStringList{"error 2 2"};
    QTest::newRow("CurrentX = last passes an empty text")
        << P({"#BEGIN", "CurrentX;=", "Beep;"}) << QStringList{"error 8 2", "beep"};

    // Delay.
    QTest::newRow("Delay=5") << P({"#BEGIN", "Delay=5;"}) << QStringList{"delay 500"};
    QTest::newRow("Delay = 5") << P({"#BEGIN", "Delay = 5;"}) << QStringList{"delay 500"};
    QTest::newRow("Delay=5 ; ends in a blank") << P({"#BEGIN", "Delay=5 ;", "Beep;"}) << QStringList{"error 9 2"};
    QTest::newRow("Delay without =") << P({"#BEGIN", "Delay 5;", "Beep;"}) << QStringList{"error 11 2"};
    QTest::newRow("Delay without ;") << P({"#BEGIN", "Delay=5", "Beep;"}) << QStringList{"error 2 2"};
    QTest::newRow("Delay 0 pauses not") << P({"#BEGIN", "Delay=0;"}) << QStringList{};
    QTest::newRow("Delay 10 is a second") << P({"#BEGIN", "Delay=10;"}) << QStringList{"delay 1000"};
    // 327 times 100 is 32700, within a signed 16-bit integer; 328 would give 32800, past 32767.
    QTest::newRow("Delay 327 is the longest") << P({"#BEGIN", "Delay=327;"}) << QStringList{"delay 32700"};
    QTest::newRow("Delay 328") << P({"#BEGIN", "Delay=328;", "Beep;"}) << QStringList{"error 9 2"};
    QTest::newRow("Delay -1") << P({"#BEGIN", "Delay=-1;", "Beep;"}) << QStringList{"error 9 2"};
    QTest::newRow("Delay 2.5 rounds to even") << P({"#BEGIN", "Delay=2.5;"}) << QStringList{"delay 200"};
    QTest::newRow("Delay = last") << P({"#BEGIN", "Delay;=", "Beep;"}) << QStringList{"error 9 2"};
    QTest::newRow("Delay = next to last") << P({"#BEGIN", "Delay=;", "Beep;"}) << QStringList{"error 9 2"};
    // The first = counts even when it stands before the keyword: the pause comes from the 3,
    // giving 300, and not from the 9 after Delay.
    QTest::newRow("Delay = first cuts 2 to L-3") << P({"#BEGIN", "=3 Delay 9;ab"}) << QStringList{"delay 300"};
    QTest::newRow("Delay = second cuts 3 to L-2") << P({"#BEGIN", "x=4;Delay1;z"}) << QStringList{"delay 400"};

    // The handlers' reports do not stop the run.
    QTest::newRow("Plot checks nothing in the driver")
        << P({"#BEGIN", "Plot", "Beep;"}) << QStringList{"error 5 2", "beep"};
    QTest::newRow("DrawLine report goes on")
        << P({"#BEGIN", "DrawLine(a,1); Cls;", "Beep;"}) << QStringList{"clear", "error 9 2", "beep"};
}

void tst_rundriver::runs()
{
    QFETCH(QString, source);
    QFETCH(QStringList, expected);
    // A driver that has once seen #BEGIN accepts later texts without it, so sharing a Trace would
    // change the rows that expect "error 1 1".
    Trace trace;
    QCOMPARE(trace.Run(source), expected);
}

void tst_rundriver::keywordTableHoldsTheFifteenKeywordsInOrder()
{
    const RunDriver driver;
    // The order is behaviour: keywords found on one line run in this order, so moving an entry
    // changes what existing programs do.
    const QStringList expected{"#BEGIN", "TextOut", "Mode", "TextColour", "ShowMessage", "Plot", "Beep", "Cls",
                               "DrawLine", "END.", "BkColour", "CurrentX", "CurrentY", "DrawEllipse", "Delay"};
    QCOMPARE(driver.KeywordTable(), expected);
    // No keyword is a substring of another, so a line never runs one by accident.
    for (const QString& a : expected)
        for (const QString& b : expected)
            QVERIFY2(a == b || !b.contains(a), qPrintable(a + " in " + b));
}

void tst_rundriver::programStartedOnceStaysStarted()
{
    Trace trace;
    QVERIFY(!trace.driver.ProgramStarted());
    QCOMPARE(trace.Run(P({"#BEGIN", "Mode(x);"})), QStringList{"error 9 2"});
    QVERIFY(trace.driver.ProgramStarted());
    // Run() returns this run's entries alone, without the error from before, and Beep; no longer
    // needs a #BEGIN.
    QCOMPARE(trace.Run(P({"Beep;"})), QStringList{"beep"});
    QCOMPARE(trace.Run(QString()), QStringList{});
    QVERIFY(trace.driver.ProgramStarted());
}

void tst_rundriver::programNotStartedKeepsReportingLineOne()
{
    Trace trace;
    QCOMPARE(trace.Run(P({"Beep;"})), QStringList{"error 1 1"});
    QCOMPARE(trace.Run(P({"", "#BEGIN"})), QStringList{"error 1 1"});
    QVERIFY(!trace.driver.ProgramStarted());
}

void tst_rundriver::beginOnlyCountsOnLineOne()
{
    Trace trace;
    // A text without CR has no line 1 at all, so it starts nothing.
    QCOMPARE(trace.Run(QStringLiteral("#BEGIN")), QStringList{});
    QVERIFY(!trace.driver.ProgramStarted());
}

void tst_rundriver::lineNumbersGoPastSixteenBits()
{
    Trace trace;
    // #BEGIN, 40000 empty lines and Mode(1) make 40002 lines, past the 32767 of a signed 16-bit
    // number. The missing semicolon makes the last line report where it stands.
    QStringList lines{"#BEGIN"};
    for (int i = 0; i < 40000; ++i)
        lines.append(QString());
    lines.append("Mode(1)");
    QCOMPARE(trace.Run(P(lines)), QStringList{"error 2 40002"});
}

void tst_rundriver::sourceIsNotChanged()
{
    Trace trace;
    // Each statement line tempts the driver to edit in place: blanks to trim, quotes to remove,
    // text to cut after the =.
    const QString source = P({"#BEGIN", "  TextOut(\"a\");  ", "CurrentX=5;"});
    const QString copy = source;
    trace.Run(source);
    QCOMPARE(source, copy);
}

// This main makes no application object, so nothing these tests reach may depend on one.
QTEST_APPLESS_MAIN(tst_rundriver)
#include "tst_rundriver.moc"
