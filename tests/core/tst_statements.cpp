/*
 * Runs small programs through a Trace and compares the log it returns, entry by entry, with an
 * expected list. The _data slots supply source and log, and their partners hand over to CheckRun,
 * which makes a new Trace for each row so that no colour or position carries over. An entry is a
 * word for the call and its values, such as "point 1 2 ff" or "box 64" with its text. Errors are
 * logged as two numbers, and rows that go on with Beep show that the program continues after them.
 * The last two slots keep a Trace of their own.
 */
#include "Trace.h"

#include <QTest>

// The statement handlers, each seen through a short program: what they ask
// of the canvas and the host, and what they report.
class tst_statements : public QObject {
    Q_OBJECT

private slots:
    void attributes_data();
    void attributes();
    void messages_data();
    void messages();
    void shapes_data();
    void shapes();
    void positionValues_data();
    void positionValues();
    void resetKeepsBackColourAndDrawColour();
    void textOutUsesThePendingPositionEveryTime();
};

namespace {
// Puts #BEGIN in front, so the first statement given is the second line of the list. The failing
// shape and position rows have their bad statement there and expect 2 as the second error number.
QString P(const QStringList& lines) { return Trace::Program(QStringList{"#BEGIN"} + lines); }

void AddColumns()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("expected");
}

// QFETCH finds the columns by variable name, so source and expected must match AddColumns. A
// failed comparison returns from this function only, so a slot should do nothing after calling it.
void CheckRun()
{
    QFETCH(QString, source);
    QFETCH(QStringList, expected);
    Trace trace;
    QCOMPARE(trace.Run(source), expected);
}

// Compared character for character, spelling included, so the wording can't be tidied here alone.
// The message for unknown colours is worded and spelled differently.
QString NotSupported(const QString& mode) { return "box 64 Mode " + mode + " Is Not Sopprted in this verision"; }
}

void tst_statements::attributes_data()
{
    AddColumns();
    QTest::newRow("Mode 10 is 5 points") << P({"Mode(10);"}) << QStringList{"font 5"};
    QTest::newRow("Mode 12") << P({"Mode(12);"}) << QStringList{"font 16"};
    QTest::newRow("Mode 13") << P({"Mode(13);"}) << QStringList{"font 18"};
    QTest::newRow("Mode 16") << P({"Mode(16);"}) << QStringList{"font 20"};
    QTest::newRow("Mode 11") << P({"Mode(11);", "Beep;"}) << QStringList{NotSupported("11"), "beep"};
    QTest::newRow("Mode 14") << P({"Mode(14);"}) << QStringList{NotSupported("14")};
    QTest::newRow("Mode 15") << P({"Mode(15);"}) << QStringList{NotSupported("15")};
    QTest::newRow("Mode -3") << P({"Mode(-3);"}) << QStringList{NotSupported("-3")};

    // Values are hexadecimal with red in the lowest byte: yellow is ffff, red plus green, and cyan
    // ffff00, green plus blue.
    const QList<std::pair<const char*, const char*>> colours = {
        {"CLRED", "ff"}, {"CLBLUE", "ff0000"}, {"CLGREEN", "ff00"}, {"CLBLACK", "0"}, {"CLYELLOW", "ffff"},
        {"CLWHITE", "ffffff"}, {"CLDESKTOP", "80000001"}, {"CLCYAN", "ffff00"}, {"CLMAGENTA", "ff00ff"}};
    for (const auto& [name, value] : colours) {
        // The point carries the same value as the fore entry, which shows that TextColour sets the
        // draw colour as well.
        QTest::addRow("TextColour %s then Plot", name)
            << P({QStringLiteral("TextColour=%1;").arg(name), "Plot(1,2);"})
            << QStringList{QStringLiteral("fore %1").arg(value), QStringLiteral("point 1 2 %1").arg(value)};
    }
    QTest::newRow("names in any case") << P({"TextColour=ClReD;"}) << QStringList{"fore ff"};
    QTest::newRow("lower case") << P({"BkColour=clblue;"}) << QStringList{"back ff0000"};
    // U+017F has S as its upper case, so the name becomes CLDESKTOP when upper-cased. Comparing in
    // lower case would miss it.
    QTest::newRow("a letter whose upper case is S")
        << P({QString::fromUtf8("BkColour=clde\u017Fktop;")}) << QStringList{"back 80000001"};
    QTest::newRow("BkColour sets the draw colour too")
        << P({"BkColour=clBlue;", "DrawEllipse(10,20,30);"}) << QStringList{"back ff0000", "circle 10 20 30 ff0000"};
    // An unknown name brings a box and then applies the draw colour as it stands. Red is set
    // first, so pink leads to "fore ff". "clRed " with its blank is unknown too, and BkColour then
    // applies that same red to the background.
    QTest::newRow("unknown name applies the current colour")
        << P({"TextColour=clRed;", "TextColour=pink;", "BkColour=clRed ;"})
        << QStringList{"fore ff", "box 64 pink Is not sopported in this verision", "fore ff",
                       "box 64 clRed  Is not sopported in this verision", "back ff"};
    QTest::newRow("the name is shown as written")
        << P({"TextColour=Rosé;"}) << QStringList{"box 64 Rosé Is not sopported in this verision", "fore 0"};
}

void tst_statements::attributes()
{
    CheckRun();
}

void tst_statements::messages_data()
{
    AddColumns();
    const auto show = [](const char* text) { return P({QStringLiteral("ShowMessage(\"%1\");").arg(text)}); };
    // A last character from 1 to 4 picks the box style, 16, 48, 64 or 32, and is dropped with the
    // one before it: "Hello,1" leaves "Hello". That character needn't be a comma, so "Hello, 3"
    // keeps its comma and "Room 4" loses its blank.
    QTest::newRow("1 stop") << show("Hello,1") << QStringList{"box 16 Hello"};
    QTest::newRow("2 exclamation") << show("Hello,2") << QStringList{"box 48 Hello"};
    QTest::newRow("3 information") << show("Hello,3") << QStringList{"box 64 Hello"};
    QTest::newRow("4 question") << show("Hello,4") << QStringList{"box 32 Hello"};
    QTest::newRow("blank before the digit keeps the comma") << show("Hello, 3") << QStringList{"box 64 Hello,"};
    QTest::newRow("no digit") << show("Hello") << QStringList{"box 0 Hello"};
    QTest::newRow("empty") << show("") << QStringList{"box 0 "};
    QTest::newRow("trailing blank shows it all") << show("Hello,1 ") << QStringList{"box 0 Hello,1 "};
    // A 0 at the end is still taken as a style digit, so it gives an error and no box, unlike a
    // text with no digit at the end.
    QTest::newRow("0 is no style") << P({"ShowMessage(Hello,0); Beep;"}) << QStringList{"error 13 0", "beep"};
    QTest::newRow("7 is no style") << show("Hello,7") << QStringList{"error 13 0"};
    QTest::newRow("any text ending in 4") << show("Room 4") << QStringList{"box 32 Room"};
    QTest::newRow("a digit alone shows an empty box") << show("3") << QStringList{"box 64 "};
    QTest::newRow("two characters") << show(",2") << QStringList{"box 48 "};
}

void tst_statements::messages()
{
    CheckRun();
}

void tst_statements::shapes_data()
{
    AddColumns();
    QTest::newRow("Plot") << P({"Plot(100,200);"}) << QStringList{"point 100 200 0"};
    QTest::newRow("Plot blanks around the comma") << P({"Plot( 100 , 200 );"}) << QStringList{"point 100 200 0"};
    // x keeps its fraction, while y is rounded with halves to even: 200.5 gives 200 and 201.5 in
    // the next row gives 202.
    QTest::newRow("Plot x single, y rounded") << P({"Plot(100.5,200.5);"}) << QStringList{"point 100.5 200 0"};
    QTest::newRow("Plot y half to even") << P({"Plot(100.4,201.5);"}) << QStringList{"point 100.4 202 0"};
    // The first comma splits the text, and reading "2,3" as a number stops at the second one,
    // which leaves y at 2.
    QTest::newRow("Plot three numbers") << P({"Plot(1,2,3);"}) << QStringList{"point 1 2 0"};
    QTest::newRow("Plot a,5") << P({"Plot(a,5);", "Beep;"}) << QStringList{"error 9 2", "beep"};
    QTest::newRow("Plot 5,a") << P({"Plot(5,a);"}) << QStringList{"error 9 2"};
    QTest::newRow("Plot x1 reads 0") << P({"Plot(x1,5);"}) << QStringList{"point 0 5 0"};
    QTest::newRow("Plot no comma") << P({"Plot(100;200);"}) << QStringList{"error 7 2"};
    QTest::newRow("Plot no brackets") << P({"Plot 1,2;"}) << QStringList{"error 5 2"};
    QTest::newRow("Plot no close") << P({"Plot(1,2;"}) << QStringList{"error 6 2"};
    QTest::newRow("Plot no ;") << P({"Plot(1,2)"}) << QStringList{"error 2 2"};
    // Everything is missing here, yet 5 is reported, so the open bracket is tested before the
    // close bracket (6), the comma (7) and the semicolon (2).
    QTest::newRow("Plot ( before ) tested first") << P({"Plot"}) << QStringList{"error 5 2"};
    QTest::newRow("Plot comma outside the brackets") << P({"Plot(1 2);,"}) << QStringList{"error 7 2"};
    QTest::newRow("Plot close only before open") << P({"Plot)1,2(;"}) << QStringList{"error 6 2"};
    QTest::newRow("Plot empty sides") << P({"Plot(,);"}) << QStringList{"error 9 2"};
    QTest::newRow("Plot y past 16 bits") << P({"Plot(1,32768);"}) << QStringList{"error 9 2"};
    QTest::newRow("Plot y at 16 bits") << P({"Plot(1,-32768);"}) << QStringList{"point 1 -32768 0"};
    QTest::newRow("Plot x past single") << P({"Plot(3.5e38,1);"}) << QStringList{"error 9 2"};
    QTest::newRow("Plot x 1e400") << P({"Plot(1e400,1);"}) << QStringList{"error 9 2"};

    // Each line starts where the one before ended, and the first starts at 0 0.
    QTest::newRow("DrawLine path") << P({"DrawLine(10,10);", "DrawLine(100,50);"})
                                   << QStringList{"line 0 0 10 10", "line 10 10 100 50"};
    // Here x is rounded to a whole number of 32 bits, unlike in Plot; y has to fit 16 bits in
    // both.
    QTest::newRow("DrawLine x half to even") << P({"DrawLine(99.5,10);"}) << QStringList{"line 0 0 100 10"};
    QTest::newRow("DrawLine x 32 bits") << P({"DrawLine(2147483647,1);"}) << QStringList{"line 0 0 2147483647 1"};
    QTest::newRow("DrawLine x past 32 bits") << P({"DrawLine(2147483648,1);"}) << QStringList{"error 9 2"};
    QTest::newRow("DrawLine y past 16 bits") << P({"DrawLine(1,-32769);"}) << QStringList{"error 9 2"};
    QTest::newRow("DrawLine no comma") << P({"DrawLine(5);"}) << QStringList{"error 7 2"};
    QTest::newRow("DrawLine ignores the draw colour")
        << P({"TextColour=clRed;", "DrawLine(1,1);"}) << QStringList{"fore ff", "line 0 0 1 1"};

    QTest::newRow("DrawEllipse") << P({"DrawEllipse(100,200,50);"}) << QStringList{"circle 100 200 50 0"};
    QTest::newRow("DrawEllipse blanks after commas")
        << P({"DrawEllipse(100, 200, 50);"}) << QStringList{"circle 100 200 50 0"};
    QTest::newRow("DrawEllipse decimals") << P({"DrawEllipse(1.5,2.25,3e1);"}) << QStringList{"circle 1.5 2.25 30 0"};
    // Blanks after a comma pass, but "100 " ends in a blank and so fails the test on the last
    // character.
    QTest::newRow("DrawEllipse blank before a comma") << P({"DrawEllipse(100 ,200,50);"}) << QStringList{"error 9 2"};
    QTest::newRow("DrawEllipse two fields") << P({"DrawEllipse(1,2);"}) << QStringList{"error 12 2"};
    QTest::newRow("DrawEllipse four fields") << P({"DrawEllipse(1,2,3,4);"}) << QStringList{"error 12 2"};
    QTest::newRow("DrawEllipse empty field") << P({"DrawEllipse(1,,3);"}) << QStringList{"error 9 2"};
    // The fourth field is empty and gives 9, while four proper numbers give 12. The fields are
    // therefore tested as numbers before they are counted.
    QTest::newRow("DrawEllipse trailing comma") << P({"DrawEllipse(1,2,3,);"}) << QStringList{"error 9 2"};
    QTest::newRow("DrawEllipse fourth field no number") << P({"DrawEllipse(1,2,3,x);"}) << QStringList{"error 9 2"};
    QTest::newRow("DrawEllipse empty") << P({"DrawEllipse();", "Beep;"}) << QStringList{"error 8 2", "beep"};
    // Plot takes x1 as 0, but a field here must be a number as a whole.
    QTest::newRow("DrawEllipse field not whole") << P({"DrawEllipse(1,2,x3);"}) << QStringList{"error 9 2"};
    QTest::newRow("DrawEllipse negative radius") << P({"DrawEllipse(1,2,-3);"}) << QStringList{"error 12 2"};
    QTest::newRow("DrawEllipse past single") << P({"DrawEllipse(1,2,1e39);"}) << QStringList{"error 9 2"};
    QTest::newRow("DrawEllipse no close") << P({"DrawEllipse(1,2,3;"}) << QStringList{"error 6 2"};
    // No error 5 as in Plot: without an open bracket the part runs from the start of the
    // statement, so the first field is "DrawEllipse 1", which is no number.
    QTest::newRow("DrawEllipse no open") << P({"DrawEllipse 1,2,3);"}) << QStringList{"error 9 2"};
}

void tst_statements::shapes()
{
    CheckRun();
}

void tst_statements::positionValues_data()
{
    AddColumns();
    // Sets x to the value under test and y to 3, then prints. The position shows in the log just
    // before the print, not when it is assigned.
    const auto at = [](const char* x) {
        return P({QStringLiteral("CurrentX=%1;").arg(x), "CurrentY=3;", "TextOut(a);"});
    };
    QTest::newRow("plain") << at("10") << QStringList{"x 10", "y 3", "print a"};
    QTest::newRow("100.5 gives 100") << at("100.5") << QStringList{"x 100", "y 3", "print a"};
    QTest::newRow("101.5 gives 102") << at("101.5") << QStringList{"x 102", "y 3", "print a"};
    QTest::newRow("blank before ;") << at("7 ") << QStringList{"x 7", "y 3", "print a"};
    // A position is used only when both x and y are other than 0. Here x is 0, so y 3 isn't sent
    // either and the text is printed with no position.
    QTest::newRow("abc gives 0: no position") << at("abc") << QStringList{"print a"};
    QTest::newRow("empty") << at("") << QStringList{"error 8 2", "print a"};
    QTest::newRow("blanks only") << at("   ") << QStringList{"error 8 2", "print a"};
    QTest::newRow("32767") << at("32767") << QStringList{"x 32767", "y 3", "print a"};
    // A refused value leaves x at its starting 0, so only the print follows the error.
    QTest::newRow("past 16 bits") << at("32768") << QStringList{"error 9 2", "print a"};
    QTest::newRow("-32769") << at("-32769") << QStringList{"error 9 2", "print a"};
    QTest::newRow("1e400") << at("1e400") << QStringList{"error 9 2", "print a"};
    QTest::newRow("what follows the ; is kept") << P({"CurrentX=5;x", "CurrentY=3;", "TextOut(a);"})
                                                << QStringList{"x 5", "y 3", "print a"};
    QTest::newRow("X set, Y 0: no position")
        << P({"CurrentX=100;", "CurrentY=0;", "TextOut(a);"}) << QStringList{"print a"};
}

void tst_statements::positionValues()
{
    CheckRun();
}

void tst_statements::resetKeepsBackColourAndDrawColour()
{
    Trace trace;
    trace.Run(P({"Mode(16);", "TextColour=clRed;", "BkColour=clGreen;", "CurrentX=5;", "CurrentY=5;"}));
    // Makes sure the position was really set, as the zeros checked after the reset would prove
    // nothing otherwise.
    QCOMPARE(trace.modPas.TextX(), qint16(5));
    trace.log.clear();
    trace.modPas.ResetCanvas(trace.canvas);
    // The log was cleared, so these are the calls of ResetCanvas alone, with no back entry among
    // them. The parentheses keep the macro from splitting the braced list at its comma.
    QCOMPARE(trace.log, (QStringList{"font 9.75", "fore ffffff"}));
    QCOMPARE(trace.modPas.TextX(), qint16(0));
    QCOMPARE(trace.modPas.TextY(), qint16(0));
    // BkColour ran last and left green as the draw colour; the reset sends white to the canvas
    // without changing that.
    QCOMPARE(trace.modPas.DrawColour(), Colour(0x00FF00));
}

void tst_statements::textOutUsesThePendingPositionEveryTime()
{
    Trace trace;
    const QStringList log = trace.Run(P({"CurrentX=100;", "CurrentY=200;", "TextOut(a);", "TextOut(b);"}));
    // Printing doesn't use up the position, so the second text is sent to the same place as the
    // first.
    QCOMPARE(log, (QStringList{"x 100", "y 200", "print a", "x 100", "y 200", "print b"}));
}

QTEST_APPLESS_MAIN(tst_statements)
#include "tst_statements.moc"
