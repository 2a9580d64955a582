#include "Trace.h"
#include "engine/RunSession.h"
#include "host/RecordingHost.h"
#include "statements/ImageCanvas.h"

#include <QGuiApplication>
#include <QTest>

// Programs at and past every value's bounds, of every size and made of any
// characters, run as the workbench runs them: each ends in a clear report
// or a correct drawing, and long ones take time in step with their length.
class tst_robustness : public QObject {
    Q_OBJECT

private slots:
    // QTest pairs slots by name: the one ending in _data fills the table, then its partner runs
    // once for each row. Rename both together, or the partner runs without its table and QFETCH
    // fails.
    void keywordsAreFoundWhereverTheyStand_data();
    void keywordsAreFoundWhereverTheyStand();
    void beginIsFoundAnywhereInLineOne();
    void valuesAtAndPastTheirBounds_data();
    void valuesAtAndPastTheirBounds();
    void positionsKeepTheirBounds_data();
    void positionsKeepTheirBounds();
    void linesToTheFarthestPixelsDrawTheirVisibleSpan();
    void pointsAtMinusZeroAndFarAway();
    void circlesAtTheSingleRangeDrawOrLeaveTheSurfaceAlone();
    void controlCharacters_data();
    void controlCharacters();
    void charactersAfterACrAreSkippedWhateverTheyAre();
    void millionCharacterLines_data();
    void millionCharacterLines();
    void millionLinesCountPastSixteenBits();
    void tenMegabyteSource();
    void manyRunsInOneSession();
};

namespace {

// Each list entry becomes one source line, so an entry's place in the list, counted from 1, is the
// line number that error reports show.
QString Program(const QStringList& lines) { return Trace::Program(lines); }

// The workbench's objects for one test: the real canvas, a host that
// records its boxes and pauses instead of showing and sleeping them.
struct Workbench {
    RecordingHost host;
    ImageCanvas canvas;
    // Stays below canvas and host because its initialiser uses both: members are built in the
    // order they are declared and destroyed in reverse, so the session goes first.
    RunSession session{canvas, host};

    // What the host was asked, as HostLog.h writes it.
    QStringList Run(const QString& source)
    {
        // Only the log starts afresh here. The session and the canvas keep their state, so a
        // second Run in a test starts from the pen position of the first and needs no "#BEGIN" of
        // its own.
        host.Clear();
        session.Run(source);
        return HostLog::Of(host.Events());
    }
};

// QImage::pixel gives the colour with its alpha in the top byte, so the FF is needed for an opaque
// pixel to compare equal.
const QRgb Black = 0xFF000000;
const QRgb Grey = 0xFFC0C0C0;   // the canvas's back colour at load

QImage Untouched()
{
    // The canvas is a temporary that ends with this statement, so the image must be returned by
    // value. A reference to it would dangle.
    return ImageCanvas().Image();
}

} // namespace

// A keyword counts wherever it stands in a line, also right after a piece
// of itself or of a keyword with the same beginning, and runs once.
void tst_robustness::keywordsAreFoundWhereverTheyStand_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("at the start") << "Beep;" << QStringList{"beep"};
    QTest::newRow("at the very end") << ";Beep" << QStringList{"beep"};
    QTest::newRow("after its own first letter") << "BBeep;" << QStringList{"beep"};
    QTest::newRow("after a piece of itself") << "BeeBeep;" << QStringList{"beep"};
    // "BkColou" lacks only the last letter of BkColour, so a search that has followed that keyword
    // this far must still see the B of Beep as a new start.
    QTest::newRow("after a piece of a keyword of the same letter") << "BkColouBeep;" << QStringList{"beep"};
    QTest::newRow("Delay after its own piece") << "DelDelay=1;" << QStringList{"delay 100"};
    QTest::newRow("Delay after DrawLin") << "DrawLinDelay=2;" << QStringList{"delay 200"};
    QTest::newRow("Mode after its own piece") << "MoMode(11);"
                                              << QStringList{"box 64 Mode 11 Is Not Sopprted in this verision"};
    QTest::newRow("ShowMessage after its own piece") << "ShowMessagShowMessage(x);" << QStringList{"box 0 x"};
    // Both keywords are found though only CurrentX touches the equals sign, and each reports the
    // empty value for itself, hence two equal entries.
    QTest::newRow("CurrentX after CurrentY") << "CurrentYCurrentX=;" << QStringList{"error 8 2", "error 8 2"};
    QTest::newRow("CurrentY after a piece") << "CurrentCurrentY=;" << QStringList{"error 8 2"};
    QTest::newRow("three times, runs once") << "BeepBeepBeep;" << QStringList{"beep"};
    // The box comes before the beep although Beep stands first in the text. Programs see this
    // order, so a faster search must keep it.
    QTest::newRow("table order, not text order") << "Beep;ShowMessage(a);" << QStringList{"box 0 a", "beep"};
    // The NUL is joined on as a QChar because a plain C string turned into a QString would end at
    // it and lose the "ep;".
    QTest::newRow("split by a NUL") << QStringLiteral("Be") + QChar(0) + QStringLiteral("ep;") << QStringList{};
    QTest::newRow("after a letter outside ASCII") << QString(QChar(0xE9)) + "Beep;" << QStringList{"beep"};
    QTest::newRow("after a surrogate pair") << QString::fromUcs4(U"\U0001F600") + "Beep;" << QStringList{"beep"};
    QTest::newRow("case matters") << "BEEP;beep;bEEP;" << QStringList{};
    // The unfinished piece at the end neither adds a second beep nor spoils the keyword found
    // before it.
    QTest::newRow("a piece at the end is nothing") << "Beep;Bee" << QStringList{"beep"};
    QTest::newRow("only a piece") << "Bee;" << QStringList{};
}

void tst_robustness::keywordsAreFoundWhereverTheyStand()
{
    QFETCH(QString, line);
    QFETCH(QStringList, expected);
    Workbench bench;
    QCOMPARE(bench.Run(Program({"#BEGIN", line})), expected);
}

void tst_robustness::beginIsFoundAnywhereInLineOne()
{
    // A new Workbench for each spelling, since a session that has once passed the "#BEGIN" rule
    // would accept the next first line whatever it held.
    for (const QString& first : {QStringLiteral("#BEGI#BEGIN"), QStringLiteral("##BEGIN"), QStringLiteral("x #BEGIN")}) {
        Workbench bench;
        QCOMPARE(bench.Run(Program({first, "Beep;"})), QStringList{"beep"});
    }
    Workbench bench;
    QCOMPARE(bench.Run(Program({"#BEGI", "#BEGIN", "Beep;"})), QStringList{"error 1 1"});
}

// Each statement with one value at or past the bound of its width, then a
// Beep on the next line, which shows whether the run went on.
void tst_robustness::valuesAtAndPastTheirBounds_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QStringList>("expected");

    const QString stop = QStringLiteral("error 9 2");
    const QStringList goesOn = {QStringLiteral("beep")};
    const QStringList invalidGoesOn = {stop, QStringLiteral("beep")};
    // Takes the number as the box should print it, after rounding: for 32766.5 the caller passes
    // "32766". The trailing beep records that an unsupported mode is reported without ending the
    // run.
    const auto mode = [](const QString& n) {
        return QStringList{QStringLiteral("box 64 Mode %1 Is Not Sopprted in this verision").arg(n),
                           QStringLiteral("beep")};
    };

    // Mode: a 16-bit number; outside it the run stops with code 9.
    QTest::newRow("Mode 32767") << "Mode(32767);" << mode("32767");
    QTest::newRow("Mode 32768") << "Mode(32768);" << QStringList{stop};
    QTest::newRow("Mode -32768") << "Mode(-32768);" << mode("-32768");
    QTest::newRow("Mode -32769") << "Mode(-32769);" << QStringList{stop};
    // The range is judged after rounding halves to the even neighbour. 32766.5 becomes 32766 and
    // fits, while 32767.5 in the next row becomes 32768 and does not.
    QTest::newRow("Mode 32766.5 rounds to even") << "Mode(32766.5);" << mode("32766");
    QTest::newRow("Mode 32767.5 rounds past") << "Mode(32767.5);" << QStringList{stop};
    QTest::newRow("Mode -32768.5 rounds to even") << "Mode(-32768.5);" << mode("-32768");
    QTest::newRow("Mode 2147483647") << "Mode(2147483647);" << QStringList{stop};
    QTest::newRow("Mode 2147483648") << "Mode(2147483648);" << QStringList{stop};
    // The largest single is about 3.4028e38, so this value fits one and the 3.5e38 below does not,
    // and 1e400 is past a double too. All of them must end in the same code 9.
    QTest::newRow("Mode 3.4e38") << "Mode(3.4e38);" << QStringList{stop};
    QTest::newRow("Mode 3.5e38") << "Mode(3.5e38);" << QStringList{stop};
    QTest::newRow("Mode 1e400") << "Mode(1e400);" << QStringList{stop};
    QTest::newRow("Mode -1e400") << "Mode(-1e400);" << QStringList{stop};
    // The sign of a negative zero is gone once the value is a whole number, so the box shows 0 and
    // not -0.
    QTest::newRow("Mode -0") << "Mode(-0);" << mode("0");
    QTest::newRow("Mode 1e-400") << "Mode(1e-400);" << mode("0");
    QTest::newRow("Mode 16 after many zeros") << "Mode(0000000000000000000016);" << goesOn;
    // 160e-1 is 16, a mode that is accepted without a box, so the Beep's entry stands alone.
    QTest::newRow("Mode 160e-1") << "Mode(160e-1);" << goesOn;

    // Delay: 0 to 327 tenths; any other count stops the run with code 9.
    QTest::newRow("Delay 327") << "Delay=327;" << QStringList{"delay 32700", "beep"};
    // The host is asked for a hundred times the rounded count: 326.5 rounds to 326 and gives
    // 32600. The next row's 327.5 rounds to 328, one past the limit.
    QTest::newRow("Delay 326.5 rounds to even") << "Delay=326.5;" << QStringList{"delay 32600", "beep"};
    QTest::newRow("Delay 327.5 rounds past") << "Delay=327.5;" << QStringList{stop};
    QTest::newRow("Delay 328") << "Delay=328;" << QStringList{stop};
    QTest::newRow("Delay 32767") << "Delay=32767;" << QStringList{stop};
    QTest::newRow("Delay 32768") << "Delay=32768;" << QStringList{stop};
    QTest::newRow("Delay -32768") << "Delay=-32768;" << QStringList{stop};
    QTest::newRow("Delay -32769") << "Delay=-32769;" << QStringList{stop};
    QTest::newRow("Delay 2147483647") << "Delay=2147483647;" << QStringList{stop};
    QTest::newRow("Delay 2147483648") << "Delay=2147483648;" << QStringList{stop};
    QTest::newRow("Delay 3.5e38") << "Delay=3.5e38;" << QStringList{stop};
    QTest::newRow("Delay 1e400") << "Delay=1e400;" << QStringList{stop};
    QTest::newRow("Delay -0") << "Delay=-0;" << goesOn;
    // Rounding comes before the test for a negative count, so -0.5 is accepted as 0. A count of 0
    // leaves no delay entry, which means the host is not asked to pause at all.
    QTest::newRow("Delay -0.5 rounds to 0") << "Delay=-0.5;" << goesOn;
    QTest::newRow("Delay -1") << "Delay=-1;" << QStringList{stop};

    // CurrentX and CurrentY: a 16-bit number; past it code 9, and the run goes on.
    QTest::newRow("CurrentX 32767") << "CurrentX=32767;" << goesOn;
    // The same number that ends the run in Mode and Delay is only reported here.
    // positionsKeepTheirBounds checks what the position holds afterwards.
    QTest::newRow("CurrentX 32768") << "CurrentX=32768;" << invalidGoesOn;
    QTest::newRow("CurrentX -32768") << "CurrentX=-32768;" << goesOn;
    QTest::newRow("CurrentX -32769") << "CurrentX=-32769;" << invalidGoesOn;
    QTest::newRow("CurrentX 2147483647") << "CurrentX=2147483647;" << invalidGoesOn;
    QTest::newRow("CurrentX 2147483648") << "CurrentX=2147483648;" << invalidGoesOn;
    QTest::newRow("CurrentX 3.4e38") << "CurrentX=3.4e38;" << invalidGoesOn;
    QTest::newRow("CurrentX 1e400") << "CurrentX=1e400;" << invalidGoesOn;
    QTest::newRow("CurrentX -0") << "CurrentX=-0;" << goesOn;
    QTest::newRow("CurrentY 32767") << "CurrentY=32767;" << goesOn;
    QTest::newRow("CurrentY 32768") << "CurrentY=32768;" << invalidGoesOn;
    QTest::newRow("CurrentY -32769") << "CurrentY=-32769;" << invalidGoesOn;
    QTest::newRow("CurrentY 3.5e38") << "CurrentY=3.5e38;" << invalidGoesOn;

    // Plot: x single precision, y 16-bit.
    QTest::newRow("Plot x 32768") << "Plot(32768,1);" << goesOn;
    QTest::newRow("Plot x -32769") << "Plot(-32769,1);" << goesOn;
    QTest::newRow("Plot x 2147483648") << "Plot(2147483648,1);" << goesOn;
    QTest::newRow("Plot x 3.4e38") << "Plot(3.4e38,1);" << goesOn;
    // Just under the largest single, about 3.40282347e38, so a limit written with too few digits
    // would fail this row.
    QTest::newRow("Plot x 3.4028234e38, the largest single") << "Plot(3.4028234e38,1);" << goesOn;
    QTest::newRow("Plot x 3.5e38") << "Plot(3.5e38,1);" << invalidGoesOn;
    QTest::newRow("Plot x -3.5e38") << "Plot(-3.5e38,1);" << invalidGoesOn;
    QTest::newRow("Plot x 1e400") << "Plot(1e400,1);" << invalidGoesOn;
    QTest::newRow("Plot x -0") << "Plot(-0,1);" << goesOn;
    QTest::newRow("Plot y 32767") << "Plot(1,32767);" << goesOn;
    QTest::newRow("Plot y 32768") << "Plot(1,32768);" << invalidGoesOn;
    QTest::newRow("Plot y -32768") << "Plot(1,-32768);" << goesOn;
    QTest::newRow("Plot y -32769") << "Plot(1,-32769);" << invalidGoesOn;
    // y is rounded before its 16-bit test, as Mode's number is: 32767.5 becomes 32768 and is
    // refused.
    QTest::newRow("Plot y 32767.5 rounds past") << "Plot(1,32767.5);" << invalidGoesOn;
    QTest::newRow("Plot y 2147483648") << "Plot(1,2147483648);" << invalidGoesOn;
    QTest::newRow("Plot y 3.4e38") << "Plot(1,3.4e38);" << invalidGoesOn;
    QTest::newRow("Plot y 1e400") << "Plot(1,1e400);" << invalidGoesOn;

    // DrawLine: x 32-bit, y 16-bit.
    QTest::newRow("DrawLine x 32768") << "DrawLine(32768,1);" << goesOn;
    QTest::newRow("DrawLine x 2147483647") << "DrawLine(2147483647,1);" << goesOn;
    QTest::newRow("DrawLine x 2147483648") << "DrawLine(2147483648,1);" << invalidGoesOn;
    QTest::newRow("DrawLine x -2147483648") << "DrawLine(-2147483648,1);" << goesOn;
    QTest::newRow("DrawLine x -2147483649") << "DrawLine(-2147483649,1);" << invalidGoesOn;
    // A single has 24 significant bits and cannot hold 2147483646.5, so x needs at least double
    // precision until it is rounded. It then becomes 2147483646 and fits, while 2147483647.5
    // becomes 2147483648 and does not.
    QTest::newRow("DrawLine x 2147483646.5 rounds to even") << "DrawLine(2147483646.5,1);" << goesOn;
    QTest::newRow("DrawLine x 2147483647.5 rounds past") << "DrawLine(2147483647.5,1);" << invalidGoesOn;
    QTest::newRow("DrawLine x -2147483648.5 rounds to even") << "DrawLine(-2147483648.5,1);" << goesOn;
    QTest::newRow("DrawLine x 3.4e38") << "DrawLine(3.4e38,1);" << invalidGoesOn;
    QTest::newRow("DrawLine x 1e400") << "DrawLine(1e400,1);" << invalidGoesOn;
    QTest::newRow("DrawLine x -0") << "DrawLine(-0,1);" << goesOn;
    QTest::newRow("DrawLine y 32767") << "DrawLine(1,32767);" << goesOn;
    QTest::newRow("DrawLine y 32768") << "DrawLine(1,32768);" << invalidGoesOn;
    QTest::newRow("DrawLine y -32768") << "DrawLine(1,-32768);" << goesOn;
    QTest::newRow("DrawLine y -32769") << "DrawLine(1,-32769);" << invalidGoesOn;
    QTest::newRow("DrawLine y 2147483648") << "DrawLine(1,2147483648);" << invalidGoesOn;

    // DrawEllipse: single precision each; a negative radius is bad ellipse data.
    const QStringList badEllipse = {QStringLiteral("error 12 2"), QStringLiteral("beep")};
    QTest::newRow("DrawEllipse x 32768") << "DrawEllipse(32768,1,1);" << goesOn;
    QTest::newRow("DrawEllipse x 2147483648") << "DrawEllipse(2147483648,1,1);" << goesOn;
    QTest::newRow("DrawEllipse x 3.4e38") << "DrawEllipse(3.4e38,1,1);" << goesOn;
    QTest::newRow("DrawEllipse x 3.5e38") << "DrawEllipse(3.5e38,1,1);" << invalidGoesOn;
    QTest::newRow("DrawEllipse x 1e400") << "DrawEllipse(1e400,1,1);" << invalidGoesOn;
    QTest::newRow("DrawEllipse y -3.4e38") << "DrawEllipse(1,-3.4e38,1);" << goesOn;
    QTest::newRow("DrawEllipse y -3.5e38") << "DrawEllipse(1,-3.5e38,1);" << invalidGoesOn;
    QTest::newRow("DrawEllipse radius 32768") << "DrawEllipse(1,1,32768);" << goesOn;
    QTest::newRow("DrawEllipse radius 2147483648") << "DrawEllipse(1,1,2147483648);" << goesOn;
    QTest::newRow("DrawEllipse radius 3.4e38") << "DrawEllipse(1,1,3.4e38);" << goesOn;
    QTest::newRow("DrawEllipse radius 3.5e38") << "DrawEllipse(1,1,3.5e38);" << invalidGoesOn;
    QTest::newRow("DrawEllipse radius 1e400") << "DrawEllipse(1,1,1e400);" << invalidGoesOn;
    // Negative zero is not less than zero, so it passes as a radius of 0. A test of the sign bit
    // instead would wrongly give code 12.
    QTest::newRow("DrawEllipse radius -0") << "DrawEllipse(1,1,-0);" << goesOn;
    QTest::newRow("DrawEllipse radius -1") << "DrawEllipse(1,1,-1);" << badEllipse;
    QTest::newRow("DrawEllipse radius -32769") << "DrawEllipse(1,1,-32769);" << badEllipse;
    // This value fits a single, so its fault is the sign and the code is 12. Had it been past the
    // single range, as 3.5e38 is above, the code would be 9.
    QTest::newRow("DrawEllipse radius -3.4e38") << "DrawEllipse(1,1,-3.4e38);" << badEllipse;
}

void tst_robustness::valuesAtAndPastTheirBounds()
{
    QFETCH(QString, statement);
    QFETCH(QStringList, expected);
    Workbench bench;
    QCOMPARE(bench.Run(Program({"#BEGIN", statement, "Beep;"})), expected);
}

// A position past 16 bits keeps the one before it.
void tst_robustness::positionsKeepTheirBounds_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("kept");

    QTest::newRow("32767") << "32767" << 32767;
    QTest::newRow("-32768") << "-32768" << -32768;
    QTest::newRow("-32768.5 rounds to even") << "-32768.5" << -32768;
    // The test first sets both positions to 5, so 5 here means that the new value was refused and
    // the old one stayed.
    QTest::newRow("32768 keeps 5") << "32768" << 5;
    QTest::newRow("-32769 keeps 5") << "-32769" << 5;
    QTest::newRow("2147483648 keeps 5") << "2147483648" << 5;
    QTest::newRow("1e400 keeps 5") << "1e400" << 5;
    QTest::newRow("-0") << "-0" << 0;
    QTest::newRow("&H7FFF") << "&H7FFF" << 32767;
    // Hex 8000 is 32768 and is refused like the decimal number. It is not wrapped round to -32768.
    QTest::newRow("&H8000 keeps 5") << "&H8000" << 5;
    // Octal 77777 is 7 times 4096 plus 4095, which is 32767, the largest value that fits.
    QTest::newRow("&O77777") << "&O77777" << 32767;
}

void tst_robustness::positionsKeepTheirBounds()
{
    QFETCH(QString, value);
    QFETCH(int, kept);
    Workbench bench;
    // The starting 5 differs from 0, so a refused value cannot be mistaken for a position that was
    // reset or never set. The log is left unchecked, as the table of bounds covers the reports.
    bench.Run(Program({"#BEGIN", "CurrentX=5;", "CurrentY=5;",
                       QStringLiteral("CurrentX=%1;").arg(value), QStringLiteral("CurrentY=%1;").arg(value)}));
    // QCOMPARE wants both sides of one type, hence the cast to match the int from the table.
    QCOMPARE(int(bench.session.Statements().TextX()), kept);
    QCOMPARE(int(bench.session.Statements().TextY()), kept);
}

// From the corner to x 2147483647 the line rises one pixel in millions:
// all of row 0 is drawn, row 1 not. Back to x -2147483648 along row 130,
// the whole row is drawn. The work is the visible span alone.
void tst_robustness::linesToTheFarthestPixelsDrawTheirVisibleSpan()
{
    Workbench bench;
    // The slope is 130 rows in 2147483647 columns, about one row in 16.5 million columns, so the
    // rounded row stays 0 across the whole surface.
    QCOMPARE(bench.Run(Program({"#BEGIN", "DrawLine(2147483647,130);"})), QStringList{});
    // A reference to the canvas's own picture, so it also shows what the next run draws. The later
    // comparison needs a real copy for that reason.
    const QImage& image = bench.canvas.Image();
    for (int x = 0; x < image.width(); ++x) {
        QCOMPARE(image.pixel(x, 0), Black);
        QCOMPARE(image.pixel(x, 1), Grey);
    }
    // The pen takes the end point as it was given, not the point where the line leaves the
    // surface. The next line starts from it.
    QCOMPARE(bench.canvas.PenX(), 2147483647);
    QCOMPARE(bench.canvas.PenY(), 130);

    // Starts at the pen's x of 2147483647, so the line spans 4294967295 columns, more than a
    // 32-bit difference can hold. The line arithmetic needs a wider type.
    QCOMPARE(bench.Run(Program({"DrawLine(-2147483648,130);"})), QStringList{});
    for (int x = 0; x < image.width(); ++x)
        QCOMPARE(image.pixel(x, 130), Black);
    // Written as a subtraction because 2147483648 does not fit an int: with the minus sign in
    // front of it the expression would have a wider type, and QCOMPARE wants the same type on both
    // sides.
    QCOMPARE(bench.canvas.PenX(), -2147483647 - 1);

    // From there to the far bottom-right: where that line passes the
    // surface's columns it is thousands of rows below it, so nothing more
    // is drawn.
    const QImage before = image;
    // Column 0 lies about half-way along this line, so its row there is near 130 + 32637 / 2,
    // about 16448.
    QCOMPARE(bench.Run(Program({"DrawLine(2147483647,32767);"})), QStringList{});
    QCOMPARE(image, before);
    QCOMPARE(bench.canvas.PenY(), 32767);
}

void tst_robustness::pointsAtMinusZeroAndFarAway()
{
    Workbench bench;
    // -0 twips is pixel column 0; 15 twips is pixel row 1.
    QCOMPARE(bench.Run(Program({"#BEGIN", "Plot(-0,15);"})), QStringList{});
    const QImage& image = bench.canvas.Image();
    QCOMPARE(image.pixel(0, 1), Black);
    // A plotted point covers more than one pixel, reaching right and down from its own: column 1
    // of row 2 is black, while column 2 is still clear.
    QCOMPARE(image.pixel(1, 2), Black);
    QCOMPARE(image.pixel(0, 0), Grey);
    QCOMPARE(image.pixel(2, 1), Grey);
    QCOMPARE(bench.canvas.CurrentX(), 0.0f);
    // The canvas keeps its position in twips as the statement gave it, so this is 15 and not the
    // pixel row 1.
    QCOMPARE(bench.canvas.CurrentY(), 15.0f);

    // Far-off points draw nothing and still move the position.
    bench.session.Stop();
    QCOMPARE(bench.Run(Program({"Plot(3.4e38,32767);", "Plot(-3.4e38,-32768);", "Plot(2147483648,1);"})),
             QStringList{});
    // The point drawn before Stop must be gone too, so this run has to start on a clean surface.
    QCOMPARE(bench.canvas.Image(), Untouched());
    // 2147483648 is a power of two and exact in a single, so the comparison loses nothing. It is
    // also one past the largest int, so the position cannot be kept in one.
    QCOMPARE(bench.canvas.CurrentX(), 2147483648.0f);
    QCOMPARE(bench.canvas.CurrentY(), 1.0f);
}

void tst_robustness::circlesAtTheSingleRangeDrawOrLeaveTheSurfaceAlone()
{
    Workbench bench;
    // Rings whose every pixel lies off the surface leave it as it was.
    QCOMPARE(bench.Run(Program({"#BEGIN", "DrawEllipse(3.4e38,3.4e38,3.4e38);", "DrawEllipse(0,0,3.4e38);",
                                "DrawEllipse(-3.4e38,0,1);", "DrawEllipse(3735,1957,10000000);",
                                "DrawEllipse(0,0,0);"})),
             QStringList{});
    // A point's radius 0 ring at the corner is the one that may touch it.
    const QImage afterFar = bench.canvas.Image();
    // Rows and columns 0 to 2 are left out of the check, since the small ring at the corner may
    // have marked them.
    for (int y = 3; y < afterFar.height(); ++y)
        for (int x = 3; x < afterFar.width(); ++x)
            QCOMPARE(afterFar.pixel(x, y), Grey);

    // A ring in the middle that fits draws its outline and not its centre.
    QCOMPARE(bench.Run(Program({"DrawEllipse(3735,1957,1500);"})), QStringList{});
    const QImage& image = bench.canvas.Image();
    // Twips divided by 15 give the centre: 3735 is column 249, and 1957 falls in row 130. Grey
    // there shows that the ring is not filled.
    QCOMPARE(image.pixel(249, 130), Grey);
    int ring = 0;
    // The radius of 1500 twips is 100 pixels, so the right edge is expected at column 349. Three
    // columns on either side allow for rounding and pen width.
    for (int x = 346; x <= 352; ++x)
        ring += image.pixel(x, 130) == Black;
    QVERIFY(ring > 0);
    // Drawing the ring moves the current position to its centre.
    QCOMPARE(bench.canvas.CurrentX(), 3735.0f);
}

// Control characters are ordinary characters of a line: they are no blanks
// to trim, and only tabs and line feeds are stepped over in a number.
void tst_robustness::controlCharacters_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("expected");

    // Built from a QChar because a C string literal would end at the NUL when turned into a
    // QString. Joining this one keeps it as a real character.
    const QString nul(QChar(0));
    QTest::newRow("NUL before a statement") << nul + "Beep;" << QStringList{"beep"};
    QTest::newRow("NUL inside a keyword") << "Be" + nul + "ep;" << QStringList{};
    QTest::newRow("NUL in a message") << "ShowMessage(a" + nul + "b);" << QStringList{"box 0 a" + nul + "b"};
    // Reading stops at the NUL without a report: the 3 counts and the 5 after it does not. The
    // next row has no digit before the NUL, so there is no delay and no error.
    QTest::newRow("NUL ends a number") << "Delay=3" + nul + "5;" << QStringList{"delay 300"};
    QTest::newRow("NUL alone as a number") << "Delay=" + nul + "5;" << QStringList{};
    // A NUL after the comma is no style digit, so the comma and the NUL stay part of the text and
    // the box has style 0.
    QTest::newRow("NUL as the style digit's place") << "ShowMessage(a," + nul + ");" << QStringList{"box 0 a," + nul};
    // The tab is passed over and the digits join up to 12, hence 1200. The vertical tab and form
    // feed below end the number at 1 instead.
    QTest::newRow("tab inside a number is stepped over") << "Delay=1\t2;" << QStringList{"delay 1200"};
    QTest::newRow("line feed inside a number is stepped over") << "Delay=1\n2;" << QStringList{"delay 1200"};
    QTest::newRow("vertical tab ends a number") << "Delay=1\v2;" << QStringList{"delay 100"};
    QTest::newRow("form feed ends a number") << "Delay=1\f2;" << QStringList{"delay 100"};
    // The literal is split because a hex escape takes in as many hex digits as follow, and the B
    // and both e's of Beep are hex digits.
    QTest::newRow("escape before a statement") << "\x1b" "Beep;\x1b" << QStringList{"beep"};
    // Unlike a NUL or a form feed, which quietly end the number, DEL makes the whole value
    // invalid. This and the full-width digit below keep that difference fixed.
    QTest::newRow("DEL after a digit fails the digit test") << "Delay=5\x7f;" << QStringList{"error 9 2"};
    QTest::newRow("control characters in a colour name")
        << "TextColour=cl\x01Red;" << QStringList{"box 64 cl\x01Red Is not sopported in this verision"};
    QTest::newRow("lone high surrogate printed") << "TextOut(" + QString(QChar(0xD800)) + ");Beep;"
                                                 << QStringList{"beep"};
    // Half of a surrogate pair is not valid UTF-16, yet the text must reach the box unchanged,
    // neither dropped nor replaced.
    QTest::newRow("lone low surrogate in a box") << "ShowMessage(" + QString(QChar(0xDC00)) + ");"
                                                 << QStringList{"box 0 " + QString(QChar(0xDC00))};
    QTest::newRow("byte order mark before a statement") << QString(QChar(0xFEFF)) + "Beep;" << QStringList{"beep"};
    QTest::newRow("U+FFFF in a number's place") << "Delay=" + QString(QChar(0xFFFF)) + "1;" << QStringList{};
    QTest::newRow("full-width digit fails the digit test")
        << "Delay=" + QString(QChar(0xFF11)) + ";" << QStringList{"error 9 2"};
    QTest::newRow("NUL and controls in a point")
        << "Plot(1" + nul + "0,2\x02);" << QStringList{"error 9 2"};
}

void tst_robustness::controlCharacters()
{
    QFETCH(QString, line);
    QFETCH(QStringList, expected);
    Workbench bench;
    // No Beep line is added here as in the bounds tests, so a "beep" in the table comes from the
    // row's own line.
    QCOMPARE(bench.Run(Program({"#BEGIN", line})), expected);
}

void tst_robustness::charactersAfterACrAreSkippedWhateverTheyAre()
{
    const QString nul(QChar(0));
    const QStringList skipped = {nul, "\r", "B", QString(QChar(0xD800)), QString(QChar(0xFFFF)), "\x01"};
    for (const QString& after : skipped) {
        Workbench bench;
        // A CR ends the line and takes one more character with it, as it would the line feed. With
        // "\r" in that place, two CRs together make a single line end.
        QCOMPARE(bench.Run("#BEGIN\r" + after + "Beep;\r" + after + "Cls;\r\n"), QStringList{"beep"});
    }
    // A CR as the very last character ends its line; nothing follows.
    Workbench bench;
    QCOMPARE(bench.Run(QStringLiteral("#BEGIN\r\nBeep;\r")), QStringList{"beep"});
    // Uses the session that has just passed "#BEGIN", so a source of nothing but line ends gives
    // no code 1.
    QCOMPARE(bench.Run(QString(1000, u'\r')), QStringList{});
}

// One line of a million characters in each statement's values.
void tst_robustness::millionCharacterLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("expected");

    const qsizetype n = 1000000;
    const QString nines(n, u'9'), zeros(n, u'0'), blanks(n, u' ');
    QTest::newRow("Mode of a million nines") << "Mode(" + nines + ");" << QStringList{"error 9 2"};
    QTest::newRow("Mode 16 after a million zeros") << "Mode(" + zeros + "16);" << QStringList{"beep"};
    // The digits stand for 10 to the power 1000000, and the exponent brings that down to 10. A
    // reader that turned the digits into a double first would have infinity before it could scale.
    QTest::newRow("Mode 10 as a million digits, scaled back")
        << "Mode(1" + zeros + "e-999999);" << QStringList{"beep"};
    QTest::newRow("Delay of a million zeros, then 1") << "Delay=" + zeros + "1;" << QStringList{"delay 100", "beep"};
    // The value is far below the smallest double and becomes 0, so no delay is logged. It must not
    // be taken for a bad number.
    QTest::newRow("Delay of 0. and a million zeros, then 1")
        << "Delay=0." + zeros + "1;" << QStringList{"beep"};
    // The exponent itself is too long for any integer type, so it has to be capped while it is
    // read. The next row needs the same at the small end, where the result is 0.
    QTest::newRow("CurrentX with an exponent of a million digits")
        << "CurrentX=1e" + nines + ";" << QStringList{"error 9 2", "beep"};
    QTest::newRow("CurrentX with a tiny exponent of a million digits")
        << "CurrentX=1e-" + nines + ";" << QStringList{"beep"};
    QTest::newRow("CurrentX of a million hex digits")
        << "CurrentX=&H" + QString(n, u'F') + "1;" << QStringList{"error 9 2", "beep"};
    QTest::newRow("CurrentX of a million signs") << "CurrentX=" + QString(n, u'-') + "1;" << QStringList{"beep"};
    // One report for the statement, although both of its values are out of range.
    QTest::newRow("Plot of two million-digit values") << "Plot(" + nines + "," + nines + ");"
        << QStringList{"error 9 2", "beep"};
    QTest::newRow("Plot with a million blanks around its comma")
        << "Plot(1" + blanks + "," + blanks + "1);" << QStringList{"beep"};
    QTest::newRow("DrawLine x of a million digits") << "DrawLine(" + nines + ",1);" << QStringList{"error 9 2", "beep"};
    // The empty fields give code 9. The next row's fields are all good numbers, 500001 of them,
    // and give code 12 for being too many.
    QTest::newRow("DrawEllipse of a million commas") << "DrawEllipse(1" + QString(n, u',') + ");"
        << QStringList{"error 9 2", "beep"};
    QTest::newRow("DrawEllipse of half a million fields")
        << "DrawEllipse(" + QStringLiteral("1,").repeated(n / 2) + "1);" << QStringList{"error 12 2", "beep"};
    QTest::newRow("DrawEllipse centre of a million digits")
        << "DrawEllipse(" + nines + ",1,1);" << QStringList{"error 9 2", "beep"};
    QTest::newRow("TextOut of a million quotes") << "TextOut(" + QString(n, u'"') + ");" << QStringList{"beep"};
    QTest::newRow("TextOut of a million opening brackets")
        << "TextOut" + QString(n, u'(') + ";" << QStringList{"error 6 2"};
    QTest::newRow("ShowMessage of a million characters")
        << "ShowMessage(" + QString(n, u'a') + ");" << QStringList{"box 0 " + QString(n, u'a'), "beep"};
    QTest::newRow("TextColour of a million characters")
        << "TextColour=" + QString(n, u'b') + ";"
        << QStringList{QString(n, u'b').prepend("box 64 ") + " Is not sopported in this verision", "beep"};
    QTest::newRow("a million characters without a statement") << QString(n, u'x') << QStringList{"beep"};
    QTest::newRow("every keyword, ten thousand times")
        << QStringLiteral("TextOutModeTextColourPlotBeepClsDrawLineBkColourCurrentXCurrentYDrawEllipseDelay")
               .repeated(10000) + ";"
        << QStringList{"error 6 2"};
}

void tst_robustness::millionCharacterLines()
{
    QFETCH(QString, line);
    QFETCH(QStringList, expected);
    Workbench bench;
    QCOMPARE(bench.Run(Program({"#BEGIN", line, "Beep;"})), expected);
}

// A million lines: each runs, in order, and the number of the last one
// is reported exactly.
void tst_robustness::millionLinesCountPastSixteenBits()
{
    Workbench bench;
    QString source = QStringLiteral("#BEGIN\r\n");
    source += QStringLiteral("CurrentX=7;\r\n").repeated(999998);
    source += QStringLiteral("CurrentX=9;\r\nBeep\r\nBeep;\r\n");
    // A line counter of 16 bits would report 16961 here. No beep is logged, so the complete Beep
    // after the bad line did not run.
    QCOMPARE(bench.Run(source), QStringList{"error 2 1000001"});
    // The 9 comes from the last good line, so the lines before the error were carried out up to
    // the end and in order.
    QCOMPARE(int(bench.session.Statements().TextX()), 9);
}

// Ten megabytes of source: long lines without statements, a point every
// thousand lines, and a report on the very last line.
void tst_robustness::tenMegabyteSource()
{
    const qsizetype lines = 10 * 1024;
    // 1022 characters and the line end make 1024, so ten times 1024 lines come to a little over
    // ten million characters.
    const QString filler = QString(1022, u'x') + QStringLiteral("\r\n");
    QString source = QStringLiteral("#BEGIN\r\n");
    // Reserving the full size first spares the string repeated regrowth and copying while it is
    // filled.
    source.reserve(lines * filler.size() + 64);
    for (qsizetype i = 1; i < lines; ++i)
        source += i % 1000 == 0 ? QStringLiteral("Plot(%1,15);\r\n").arg(i / 1000 * 150) : filler;
    source += QStringLiteral("Cls\r\n");
    QVERIFY(source.size() > 10 * 1000 * 1000);

    Workbench bench;
    QCOMPARE(bench.Run(source), QStringList{QStringLiteral("error 2 %1").arg(lines + 1)});
    const QImage& image = bench.canvas.Image();
    // The point from pass 1000 * k has x 150 * k twips, which is column 10 * k, and y 15, which is
    // row 1. That they are still there shows that the Cls without a semicolon cleared nothing.
    for (int k = 1; k <= 10; ++k)
        QCOMPARE(image.pixel(k * 10, 1), Black);
    QCOMPARE(image.pixel(5, 1), Grey);
}

// Run, Stop, Run ... as the workbench does: every run does the same, the
// "#BEGIN" rule is passed once for good, and Stop resets the text colour.
void tst_robustness::manyRunsInOneSession()
{
    Workbench bench;
    const QString program = Program({"#BEGIN", "TextOut(a);", "Plot(150,150);", "DrawLine(40,40);",
                                     "DrawEllipse(1500,1500,300);", "Beep;"});
    QCOMPARE(bench.Run(program), QStringList{"beep"});
    bench.session.Stop();
    QCOMPARE(bench.Run(program), QStringList{"beep"});
    // Taken from the second run because that one began after a Stop, as each run in the loop does.
    // The first began with the colours of a new session.
    const QImage second = bench.canvas.Image();
    // Makes sure the reference picture has something in it, so the comparison at the end cannot
    // succeed with two blank surfaces.
    QVERIFY(second != Untouched());

    // Has no "#BEGIN", so each of its runs in the loop also checks that the session still
    // remembers having seen it.
    const QString withoutBegin = Program({"Beep;", "Mode(11);"});
    const QStringList programLog = {"beep"};
    const QStringList withoutBeginLog = {"beep", "box 64 Mode 11 Is Not Sopprted in this verision"};
    // The count has to stay even: the last pass, 1999, is then odd and runs the full program,
    // whose picture is compared below.
    for (int run = 0; run < 2000; ++run) {
        bench.session.Stop();
        const bool odd = run % 2;
        QCOMPARE(bench.Run(odd ? program : withoutBegin), odd ? programLog : withoutBeginLog);
    }
    QCOMPARE(bench.canvas.Image(), second);
    // White is the text colour that Stop sets, and the program run after it does not change the
    // colour.
    QCOMPARE(bench.canvas.ForeColour(), 0xFFFFFFu);
    QVERIFY(bench.session.Driver().ProgramStarted());
}

// Supplies main and creates the application object that Qt needs before text can be drawn on an
// image. The include after it is required because a Q_OBJECT class defined in a .cpp file must
// have its moc code compiled in the same file.
QTEST_MAIN(tst_robustness)
#include "tst_robustness.moc"
