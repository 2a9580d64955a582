// The run's history beside the canvas: the picture after any step is what a
// fresh run of the program showed at that step, fills crossed both ways;
// every pixel names the step that last painted it; past its bound the
// history keeps nothing and says why.

#include "engine/Keywords.h"
#include "engine/RunSession.h"
#include "host/RecordingHost.h"
#include "statements/CanvasDesign.h"
#include "statements/DrawingReplay.h"
#include "statements/DrawingTexts.h"
#include "statements/ImageCanvas.h"
#include "statements/PixelPainter.h"
#include "statements/RunHistory.h"
#include "statements/SystemColours.h"

#include <QGuiApplication>
#include <QTest>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

namespace {
// Pixels of the surface run from 0 to W - 1 across and from 0 to H - 1 down, so W and H themselves
// already lie outside it.
constexpr int W = CanvasDesign::PixelWidth;
constexpr int H = CanvasDesign::PixelHeight;

QString Program(const QStringList& lines)
{
    return QStringLiteral("#BEGIN\r\n") + lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// Tells the canvas of each statement step as the driver's watch sees it,
// numbered from 1, and keeps each step's line.
class StepTeller : public RunWatch {
public:
    // Keeps the canvas by reference, so the canvas must outlive the teller.
    explicit StepTeller(Canvas& canvas) : canvas(canvas) {}
    void StepStarts(int lineNumber, int keyword) override
    {
        // #BEGIN is no step: leaving it out makes the program's first statement step 1, which
        // leaves 0 free to mean "before the first step".
        if (keyword == Keyword::Begin)
            return;
        // The line goes in before the canvas is told, since the list's new length is the step's
        // number: the first append makes step 1, and the line of step n is lines[n - 1].
        lines.append(lineNumber);
        canvas.StepBegins(int(lines.size()), lineNumber);
    }
    QList<int> lines;

private:
    Canvas& canvas;
};

// An image canvas that shows whoever asks what it held as each step began,
// that is after the step before.
class WatchedCanvas : public Canvas {
public:
    using Look = std::function<void(int stepBefore, const QImage& picture)>;
    // Both canvases share one drawing state: calls to this one are passed on to inner, which must
    // outlive it.
    WatchedCanvas(ImageCanvas& inner, Look look) : inner(inner), look(std::move(look)) {}

    void Clear() override { inner.Clear(); }
    void Print(QStringView text) override { inner.Print(text); }
    void SetPoint(float x, float y, Colour colour) override { inner.SetPoint(x, y, colour); }
    void Circle(float x, float y, float radius, Colour colour) override { inner.Circle(x, y, radius, colour); }
    void SetFontSize(float points) override { inner.SetFontSize(points); }
    void SetForeColour(Colour colour) override { inner.SetForeColour(colour); }
    void SetBackColour(Colour colour) override { inner.SetBackColour(colour); }
    void SetCurrentX(float x) override { inner.SetCurrentX(x); }
    void SetCurrentY(float y) override { inner.SetCurrentY(y); }
    // Hands out the inner canvas's own context, so that what is set through it counts for the
    // drawing inner does.
    DrawingContext& Context() override { return inner.Context(); }
    void StepBegins(int step, int line) override
    {
        // Once a step, should the driver tell it as well as the watch.
        if (step <= lastStep)
            return;
        // Noted before look runs, and the look comes before inner hears of the step, so the
        // picture is still that of the step before: when step 1 begins, look gets 0 and the
        // picture the run started with. No look follows the last step, so a caller has to check
        // the final picture by itself.
        lastStep = step;
        look(step - 1, inner.Image());
        inner.StepBegins(step, line);
    }

private:
    ImageCanvas& inner;
    Look look;
    int lastStep = 0;
};

// Runs a program as the window does, on canvas, its steps told.
QList<int> RunTold(const QString& source, Canvas& canvas)
{
    RecordingHost host;
    RunSession session(canvas, host);
    // The teller and the driver get the same canvas, so the steps told fall between the drawing
    // calls they belong to.
    StepTeller teller(canvas);
    session.Driver().TCompile(source, canvas, host, session.Statements(), &teller);
    return teller.lines;
}

// The run's history from a canvas that keeps one, from its first step.
struct HistoryRun {
    // The order matters: the canvas learns of the history and the history begins with the canvas's
    // background before the first statement runs, so that no drawing is missed and step 0 has a
    // picture. End comes after the last statement. The canvas is given the address of history, so
    // a copy of this struct would not be a run of its own.
    explicit HistoryRun(const QString& source)
    {
        canvas.KeepHistory(&history);
        // The background is a canvas colour, while the history works in RGB values, so it is
        // resolved first, as it stands before the program can change it.
        history.Begin(SystemColours::ResolveRgb(canvas.BackColour()));
        lines = RunTold(source, canvas);
        history.End();
    }
    ImageCanvas canvas;
    RunHistory history;
    QList<int> lines;
};

// Counts the pixels that differ. Images of unequal size give -1, so a comparison with 0 fails on
// them too and no pixel is read outside the smaller one.
int Differing(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

// Mixed drawing over many steps, with fills among it: more operations than
// the history keeps pictures for at its first spacing.
QString LongProgram(int lines)
{
    QStringList text;
    const QStringList colours = {QStringLiteral("clRed"), QStringLiteral("clBlue"), QStringLiteral("clBlack")};
    // The order of the tests decides, as i may meet several: the two fills come first, so neither
    // is lost to a later rule. With 6000 lines, Cls stands at i = 2000 and BkColour at i = 4000,
    // where a DrawLine would be otherwise. The text colour changes at multiples of 97: red at 0,
    // blue at 97, black at 194, then red again.
    for (int i = 0; i < lines; ++i) {
        if (i == lines / 3)
            text << QStringLiteral("Cls;");
        else if (i == 2 * lines / 3)
            text << QStringLiteral("BkColour=clWhite;");
        else if (i % 97 == 0)
            text << QStringLiteral("TextColour=%1;").arg(colours[(i / 97) % 3]);
        else if (i % 53 == 0)
            text << QStringLiteral("DrawEllipse(%1,%2,%3);").arg(i * 37 % 7470).arg(i * 11 % 3915).arg(150 + i % 900);
        else if (i % 61 == 0)
            text << QStringLiteral("CurrentX=%1;CurrentY=%2;TextOut(step %3);").arg(i * 7 % 7000).arg(i * 13 % 3800).arg(i);
        else if (i % 2 == 0)
            text << QStringLiteral("DrawLine(%1,%2);").arg(i * 31 % 498).arg(i * 17 % 261);
        else
            text << QStringLiteral("Plot(%1,%2);").arg(i * 41 % 7470).arg(i * 23 % 3915);
    }
    return Program(text);
}

// The pixels an operation touches, found the slow way: drawn in white on a
// black image, and the whole image read.
QList<QPoint> Touched(const Drawn::Operation& operation)
{
    // White on black makes the touched pixels show whatever the operation's own colour is; the
    // circles of the table are black themselves and would leave no trace here.
    const QRgb black = 0xFF000000;
    QImage image = DrawingReplay::Blank(QSize(W, H), black);
    Drawn::Operation white = operation;
    // Works on a copy, so the caller's operation keeps its colour. The visit compiles only while
    // each kind of operation has an rgb member.
    std::visit([](auto& shape) { shape.rgb = 0xFFFFFFFF; }, white);
    PixelPainter painter(image);
    painter.Draw(white);
    // The painter is ended before the image is read, as it is wherever these tests compare what it
    // drew.
    painter.End();
    QList<QPoint> pixels;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (image.pixel(x, y) != black)
                pixels.append(QPoint(x, y));
    return pixels;
}

// Scans row by row, as Touched does, so the two lists can be compared as they are, without
// sorting. A step that owns nothing gives an empty list.
QList<QPoint> OwnedBy(const RunHistory& history, int step)
{
    QList<QPoint> pixels;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (history.OwnerAt(QPoint(x, y)) == step)
                pixels.append(QPoint(x, y));
    return pixels;
}

// Operations for a row of a table.
struct Operations {
    // A type of its own gives the table's column a single name to be declared to Qt's metatype
    // system.
    QList<Drawn::Operation> list;
};

// The canvas's family and weight at any size. The style hint steers Qt to another sans serif font
// where the family is not installed.
QFont DesignFont(double points, bool italic = false)
{
    QFont font(QString::fromLatin1(CanvasDesign::FontFamily));
    font.setStyleHint(QFont::SansSerif);
    font.setBold(CanvasDesign::FontBold);
    font.setItalic(italic);
    font.setPointSizeF(points);
    return font;
}
}

// Needed before addColumn and QFETCH can carry the type. The macro has to stand outside any
// namespace, which is why the unnamed one is closed above it.
Q_DECLARE_METATYPE(Operations)

class tst_runhistory : public QObject {
    Q_OBJECT

private slots:
    void pictureAfterEachStepIsTheRunsPicture_data();
    void pictureAfterEachStepIsTheRunsPicture();
    void picturesStayExactWhenCheckpointsThin();
    void picturesWithoutKeptPicturesAreDrawnFromTheFill();
    void ownerOfAPixel_data();
    void ownerOfAPixel();
    void ownedPixelsAreThoseThePainterTouches_data();
    void ownedPixelsAreThoseThePainterTouches();
    void pastTheBoundNothingIsKept_data();
    void pastTheBoundNothingIsKept();
    void beginStartsAgainAfterTheBound();
    void noHistoryBeforeBegin();
    void ownersMadeAfterTheRunAreThoseKeptAsDrawn_data();
    void ownersMadeAfterTheRunAreThoseKeptAsDrawn();
    void theTimelineIsTheHistorysOwn();
};

void tst_runhistory::pictureAfterEachStepIsTheRunsPicture_data()
{
    // The rows put fills at the places where a picture could be built from the wrong start: first,
    // last, next to each other, and among steps that draw nothing and must give the same picture
    // as the step before.
    QTest::addColumn<QString>("source");
    QTest::newRow("house, cleared and drawn again")
        << Program({"BkColour=clCyan;", "TextColour=clBlue;", "DrawLine(120,230);", "DrawLine(200,70);",
                    "DrawEllipse(6300,700,400);", "Cls;", "DrawLine(280,130);", "CurrentX=300;", "CurrentY=150;",
                    "TextOut(My house);", "Plot(1500,600);", "BkColour=clWhite;", "DrawEllipse(3000,1500,900);",
                    "TextColour=clRed;", "Plot(3015,1515);", "DrawLine(10,10);"});
    QTest::newRow("fills back to back")
        << Program({"BkColour=clRed;", "BkColour=clBlue;", "Cls;", "Plot(100,100);", "Cls;", "BkColour=clYellow;",
                    "DrawLine(400,200);"});
    QTest::newRow("fill first and last")
        << Program({"Cls;", "DrawEllipse(3735,1957,1800);", "TextOut(one);", "TextOut(two);", "Mode(13);",
                    "TextOut(bigger);", "Cls;"});
    QTest::newRow("statements that draw nothing between")
        << Program({"TextColour=clGreen;", "CurrentX=100;", "Delay=0;", "DrawLine(300,100);", "CurrentY=999;",
                    "Mode(16);", "BkColour=clBlack;", "TextColour=clWhite;", "TextOut(on black);", "Delay=0;"});
    QTest::newRow("several statements on one line")
        << Program({"TextColour=clBlue;Plot(300,300);DrawLine(50,50);Cls;DrawEllipse(1500,1500,300);",
                    "BkColour=clWhite;TextOut(after);Plot(600,600);"});
    QTest::newRow("many operations across fills") << LongProgram(6000);
}

// Runs the program twice: once with a history, then on a fresh canvas whose picture is compared
// with the history's as each step begins. The history is whole by then, so steps are asked for
// going forward through a finished run.
void tst_runhistory::pictureAfterEachStepIsTheRunsPicture()
{
    QFETCH(QString, source);
    HistoryRun run(source);
    const RunHistory& history = run.history;
    QVERIFY(history.Whole());
    QCOMPARE(history.Steps(), int(run.lines.size()));
    for (int step = 1; step <= history.Steps(); ++step)
        QCOMPARE(history.LineOf(step), run.lines[step - 1]);

    // A fresh run, without a history, looked at as each step begins.
    ImageCanvas fresh;
    // A deep copy, taken before the run, as the same canvas is drawn on below.
    const QImage start = fresh.Image().copy();
    int looked = 0;
    int firstWrong = -1;
    // Keeps the number of the first wrong step, which tells more in a failure than the last would;
    // once it is set, no further pictures are built. The looks are counted so that a run that
    // never called back can't pass for one without a difference.
    WatchedCanvas watched(fresh, [&](int stepBefore, const QImage& picture) {
        ++looked;
        if (firstWrong < 0 && history.PictureAfter(stepBefore) != picture)
            firstWrong = stepBefore;
    });
    RunTold(source, watched);
    QCOMPARE(looked, history.Steps());
    QCOMPARE(firstWrong, -1);

    // Step 0 and anything below it give the picture before the first statement.
    QCOMPARE(history.PictureAfter(0), start);
    QCOMPARE(history.PictureAfter(-3), start);
    // Steps past the end give the last picture. The largest int is among them because adding one
    // to it would overflow. This is also where the picture after the last step is checked, as no
    // later step begins to show it.
    for (const int past : {history.Steps(), history.Steps() + 1, std::numeric_limits<int>::max()})
        QCOMPARE(Differing(history.PictureAfter(past), fresh.Image()), 0);
    // The history's work leaves the canvas's own picture as it is.
    QCOMPARE(Differing(run.canvas.Image(), fresh.Image()), 0);
    QVERIFY(history.Checkpoints() <= RunHistory::MaxCheckpoints);
}

void tst_runhistory::picturesStayExactWhenCheckpointsThin()
{
    // Enough operations for the pictures along the run to thin twice.
    const int lines = int(RunHistory::FirstCheckpointEvery * RunHistory::MaxCheckpoints * 3);
    const QString source = LongProgram(lines);
    HistoryRun run(source);
    QVERIFY(run.history.Whole());
    QVERIFY(run.history.Checkpoints() <= RunHistory::MaxCheckpoints);
    // A floor as well as a ceiling: thinning may drop pictures, but at least a quarter of the
    // bound must still be kept after so long a run.
    QVERIFY(run.history.Checkpoints() >= RunHistory::MaxCheckpoints / 4);

    ImageCanvas fresh;
    int looked = 0, firstWrong = -1;
    WatchedCanvas watched(fresh, [&](int stepBefore, const QImage& picture) {
        // A sample of steps, each of the first few after a fill among them.
        if (stepBefore % 101 != 0 && (stepBefore % (lines / 3)) > 3)
            return;
        ++looked;
        if (firstWrong < 0 && run.history.PictureAfter(stepBefore) != picture)
            firstWrong = stepBefore;
    });
    RunTold(source, watched);
    // Guards the sample itself: had nothing been looked at, firstWrong would still be -1 and the
    // next check would prove nothing.
    QVERIFY(looked > lines / 101);
    QCOMPARE(firstWrong, -1);
    QCOMPARE(Differing(run.history.PictureAfter(run.history.Steps()), fresh.Image()), 0);
}

void tst_runhistory::picturesWithoutKeptPicturesAreDrawnFromTheFill()
{
    // Fed straight, with no picture handed over: every picture is drawn
    // from the last fill before it.
    const int steps = 3 * int(RunHistory::FirstCheckpointEvery);
    auto operation = [](int step) -> Drawn::Operation {
        // The product wraps in 32 bits and the shift leaves 24, so the colour never reaches the
        // opaque alpha byte. Step 1 gives 0x9E3779B1, shifted 0x9E3779, and so the colour
        // 0xFF9E3779; neighbouring steps get colours far apart, which makes a missing or extra
        // operation show.
        const QRgb rgb = 0xFF000000 | quint32(step * 2654435761u >> 8);
        if (step % 3 == 0)
            return Drawn::Circle{double(step % W), double(step * 7 % H), double(3 + step % 40), rgb};
        if (step % 3 == 1)
            return Drawn::Line{step % W, step * 3 % H, step * 5 % W, step * 11 % H, rgb};
        return Drawn::Dot{step * 13 % W, step * 17 % H, rgb};
    };
    // Half way, at one and a half spacings, so that a picture falls due both before the fill and
    // after it.
    const int fillStep = steps / 2;
    const QRgb fillColour = 0xFF123456;
    RunHistory history;
    history.Begin(0xFFFFFFFF);
    for (int step = 1; step <= steps; ++step) {
        history.StepBegins(step, step + 1);
        if (step == fillStep)
            history.Fill(fillColour);
        else
            history.Add(operation(step));
        // One is due once as many operations as the spacing follow the
        // start or the fill.
        const int sinceFill = step < fillStep ? step : step - fillStep;
        // As no picture is ever handed over, the request stands once made. With a spacing of F it
        // is true from step F, false again at the fill, at 3F/2, and true once more from 5F/2 to
        // the end.
        QCOMPARE(history.WantsPicture(), sinceFill >= int(RunHistory::FirstCheckpointEvery));
    }
    QCOMPARE(history.Checkpoints(), std::size_t(0));
    // Takes both ends and the steps on either side of the fill, where a start one step off would
    // show.
    for (const int after : {0, 1, 2, 500, fillStep - 1, fillStep, fillStep + 1, steps - 1, steps}) {
        // What came before a fill no longer matters: from fillStep on, the expected picture starts
        // blank in the fill's colour and takes only the operations after it. At fillStep itself
        // the loop has nothing to draw.
        const int from = after >= fillStep ? fillStep + 1 : 1;
        QImage expected = DrawingReplay::Blank(QSize(W, H), after >= fillStep ? fillColour : 0xFFFFFFFF);
        PixelPainter painter(expected);
        for (int step = from; step <= after; ++step)
            painter.Draw(operation(step));
        painter.End();
        QCOMPARE(Differing(history.PictureAfter(after), expected), 0);
    }
}

void tst_runhistory::ownerOfAPixel_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<int>("line");     // of the step that owns it, 0 for none
    // Line 1 is #BEGIN: the program's first statement is on line 2.
    const QStringList diagonal = {"DrawLine(100,100);"};
    // DrawLine counts in pixels and starts where the last line ended, at 0,0 to begin with. This
    // one therefore runs down the diagonal through 50,50, and stops short of 100,100.
    QTest::newRow("on a line") << diagonal << QPoint(50, 50) << 2;
    QTest::newRow("beside a line") << diagonal << QPoint(51, 50) << 0;
    QTest::newRow("a line's end is not drawn") << diagonal << QPoint(100, 100) << 0;
    // Plot and DrawEllipse count 15 units to the pixel: the circle has its centre at 200,100 and a
    // radius of 40, so the outline crosses row 100 at x = 160 and x = 240. The pixels there are
    // 159 on the left and 240 on the right.
    const QStringList ring = {"Plot(15,15);", "DrawEllipse(3000,1500,600);"};
    QTest::newRow("on a circle's outline") << ring << QPoint(240, 100) << 3;
    QTest::newRow("on the outline, left") << ring << QPoint(159, 100) << 3;
    QTest::newRow("inside a circle") << ring << QPoint(220, 100) << 0;
    QTest::newRow("a circle's centre") << ring << QPoint(200, 100) << 0;
    QTest::newRow("outside a circle") << ring << QPoint(243, 100) << 0;
    QTest::newRow("a dot beside a circle") << ring << QPoint(1, 1) << 2;
    // A dot is two pixels wide and high: the first covers 100 and 101 across, the second 101 and
    // 102. Pixel 101,100 is painted by both in one colour, so the picture can't tell who owns it,
    // but the history must name the later.
    const QStringList dots = {"Plot(1500,1500);", "Plot(1515,1500);"};
    QTest::newRow("a dot's own pixel") << dots << QPoint(100, 100) << 2;
    QTest::newRow("a dot's pixel below") << dots << QPoint(100, 101) << 2;
    QTest::newRow("a dot over a dot of one colour") << dots << QPoint(101, 100) << 3;
    QTest::newRow("past the dots") << dots << QPoint(103, 100) << 0;
    const QStringList text = {"Mode(16);", "CurrentX=1500;", "CurrentY=1500;", "TextOut(IIII);"};
    QTest::newRow("in a letter's stroke") << text << QPoint(104, 110) << 5;
    QTest::newRow("between letters") << text << QPoint(110, 110) << 0;
    QTest::newRow("above the text") << text << QPoint(104, 102) << 0;
    QTest::newRow("a line over a text of its colour")
        << (text + QStringList{"DrawLine(0,110);", "DrawLine(200,110);"}) << QPoint(104, 110) << 7;
    QTest::newRow("a stroke back over a stroke of one colour")
        << QStringList{"DrawLine(100,100);", "DrawLine(0,0);"} << QPoint(50, 50) << 3;
    QTest::newRow("a circle over a line")
        << QStringList{"DrawLine(240,200);", "DrawEllipse(3000,1500,600);"} << QPoint(240, 100) << 3;
    QTest::newRow("a line over a circle")
        << QStringList{"DrawEllipse(3000,1500,600);", "DrawLine(240,0);", "DrawLine(240,200);"} << QPoint(240, 100) << 4;
    QTest::newRow("a fill owns every pixel")
        << QStringList{"DrawLine(100,100);", "Cls;"} << QPoint(50, 50) << 3;
    QTest::newRow("a fill owns untouched pixels")
        << QStringList{"DrawLine(100,100);", "BkColour=clWhite;"} << QPoint(400, 200) << 3;
    QTest::newRow("a stroke after a fill")
        << QStringList{"Cls;", "Plot(1500,1500);"} << QPoint(100, 100) << 3;
    // A fill takes the pixels it covers from whoever had them, and keeps those no later stroke
    // touches.
    QTest::newRow("beside a stroke after a fill")
        << QStringList{"Cls;", "Plot(1500,1500);"} << QPoint(300, 100) << 2;
    QTest::newRow("the last of two fills")
        << QStringList{"BkColour=clRed;", "Plot(1500,1500);", "Cls;"} << QPoint(100, 100) << 4;
    QTest::newRow("untouched") << QStringList{"Plot(1500,1500);"} << QPoint(400, 200) << 0;
    // A point outside the surface has no owner even after a fill that owns every pixel; the three
    // rows lie one pixel past an edge.
    QTest::newRow("left of the surface") << QStringList{"Cls;"} << QPoint(-1, 0) << 0;
    QTest::newRow("right of the surface") << QStringList{"Cls;"} << QPoint(W, 0) << 0;
    QTest::newRow("below the surface") << QStringList{"Cls;"} << QPoint(0, H) << 0;
    QTest::newRow("the last pixel") << QStringList{"Cls;"} << QPoint(W - 1, H - 1) << 2;
    // Steps past what two bytes hold: the map grows, its owners kept.
    const QStringList corner(70000, QStringLiteral("Plot(15,15);"));
    QTest::newRow("a step past two bytes' worth") << corner << QPoint(1, 1) << 70001;
    QTest::newRow("an owner from before the map grew")
        << (QStringList{"Plot(1500,1500);"} + corner) << QPoint(100, 100) << 2;
    QTest::newRow("the last step two bytes hold")
        << (QStringList(65534, QStringLiteral("Plot(15,15);")) + QStringList{"Plot(1500,1500);", "Plot(30,30);"})
        << QPoint(100, 100) << 65536;
}

void tst_runhistory::ownerOfAPixel()
{
    QFETCH(QStringList, lines);
    QFETCH(QPoint, pixel);
    QFETCH(int, line);
    HistoryRun run(Program(lines));
    const int owner = run.history.OwnerAt(pixel);
    QCOMPARE(run.history.LineOf(owner), line);
    // LineOf gives 0 for a step it doesn't know as well as for none, so the line alone would let a
    // wrong step number pass where no owner is expected.
    QCOMPARE(owner == 0, line == 0);
}

void tst_runhistory::ownedPixelsAreThoseThePainterTouches_data()
{
    QTest::addColumn<Operations>("rows");
    // Tells a row that rightly paints nothing, such as the circle of radius 0, from one whose
    // shape missed the surface by mistake and so would test nothing.
    QTest::addColumn<bool>("inked");   // whether the last one touches the surface
    // A text operation holds a pointer to its font, and the rows are used after this function has
    // returned, so the fonts are static. Made here and not at namespace level, they come into
    // being once the application exists, which Qt's fonts need.
    static const QFont small = DesignFont(CanvasDesign::FontSize);
    static const QFont large = DesignFont(48);
    static const QFont huge = DesignFont(300);
    static const QFont slanted = DesignFont(30, true);
    static const QString words = QStringLiteral("Rings and lines");
    static const QString marks = QStringLiteral("ÅÉÎ Ögjpy|");
    static const QString wide = QStringLiteral("Wffl jjjj WAVAW");
    auto circle = [](double cx, double cy, double r) { return Drawn::Operation(Drawn::Circle{cx, cy, r, 0xFF000000}); };
    auto text = [](double x, double y, const QString& s, const QFont& font) {
        return Drawn::Operation(Drawn::Text{QPointF(x, y), s, &font, 0xFF0000FF});
    };
    QTest::newRow("small circle") << Operations{{circle(100, 100, 5)}} << true;
    QTest::newRow("circle of radius 0") << Operations{{circle(100.5, 100.5, 0)}} << false;
    QTest::newRow("circle of a pixel") << Operations{{circle(10.3, 20.7, 1)}} << true;
    QTest::newRow("circle off centre") << Operations{{circle(249.37, 130.81, 120.4)}} << true;
    QTest::newRow("circle larger than the surface") << Operations{{circle(249, 130, 270)}} << true;
    QTest::newRow("circle round a corner") << Operations{{circle(-30, -30, 200)}} << true;
    // The centres of these three lie far below the surface, and only the top of each circle
    // reaches it: 2100 - 2048 = 52 for this one, and y = 100 for the two after it.
    QTest::newRow("circle at the band's bound") << Operations{{circle(250, 2100, 2048)}} << true;
    QTest::newRow("circle past the band's bound") << Operations{{circle(250, 3100, 3000)}} << true;
    QTest::newRow("huge circle's arc") << Operations{{circle(250, 1.0e6 + 100, 1.0e6)}} << true;
    QTest::newRow("text") << Operations{{text(20, 30, words, small)}} << true;
    QTest::newRow("text with marks and tails") << Operations{{text(10, 60, marks, large)}} << true;
    QTest::newRow("slanted text") << Operations{{text(-5, 120, wide, slanted)}} << true;
    QTest::newRow("text above the surface") << Operations{{text(0, 10, marks, large)}} << true;
    QTest::newRow("text below the surface") << Operations{{text(100, 300, marks, large)}} << true;
    QTest::newRow("text higher than the surface") << Operations{{text(-40, 240, marks, huge)}} << true;
    // Circles of every size at places off the pixel grid.
    std::uint32_t state = 7;
    // A small generator with a fixed start, so that each run of the tests has the same rows. The
    // state wraps in 32 bits; its low 8 bits, which repeat soonest, are dropped, and the result is
    // a whole number from 0 to bound - 1. One more call anywhere changes all the rows after it.
    auto next = [&](int bound) {
        state = state * 1664525u + 1013904223u;
        return double((state >> 8) % std::uint32_t(bound));
    };
    for (int i = 0; i < 24; ++i) {
        // Its outline through a point of the surface, its centre anywhere.
        const double r = i < 12 ? 0.5 + next(6000) / 100.0 : 60 + next(200000) / 100.0;
        const double angle = next(62832) / 10000.0;
        // Picks a point of the surface and steps back from it by r at the angle drawn, so the
        // outline passes through that point however far off the centre lands. That is why all
        // these rows may expect ink.
        const double cx = next(49800) / 100.0 + r * std::cos(angle), cy = next(26100) / 100.0 + r * std::sin(angle);
        QTest::addRow("circle %d of radius %.2f", i, r) << Operations{{circle(cx, cy, r)}} << true;
    }
    // One after another: each finds its own pixels, not those left by the
    // one before.
    QTest::newRow("one after another")
        << Operations{{circle(100, 100, 60), text(30, 110, words, large), circle(120, 90, 30.5),
                                   text(0, 80, marks, slanted), circle(-30, -30, 200)}} << true;
}

// Compares the history's owners with a slow answer made apart from it: each operation is drawn
// alone, and a pixel belongs to the last one that touched it, even if its colour didn't change.
void tst_runhistory::ownedPixelsAreThoseThePainterTouches()
{
    QFETCH(Operations, rows);
    QFETCH(bool, inked);
    const QList<Drawn::Operation>& operations = rows.list;
    RunHistory history;
    history.Begin(0xFFC0C0C0);
    QList<QList<QPoint>> touched;
    for (qsizetype i = 0; i < operations.size(); ++i) {
        // Steps count from 1 and operations from 0, so operation i belongs to step i + 1, with a
        // line number one higher still.
        history.StepBegins(int(i) + 1, int(i) + 2);
        history.Add(operations[i]);
        touched.append(Touched(operations[i]));
    }
    for (qsizetype i = 0; i < operations.size(); ++i) {
        // Its pixels less those a later one painted.
        QList<QPoint> expected;
        for (const QPoint& p : touched[i]) {
            bool later = false;
            for (qsizetype j = i + 1; j < operations.size() && !later; ++j)
                later = touched[j].contains(p);
            if (!later)
                expected.append(p);
        }
        // Step by step, this also shows that an operation owns no pixel beyond those it touched.
        // One wholly painted over must own none.
        QCOMPARE(OwnedBy(history, int(i) + 1), expected);
    }
    QCOMPARE(!touched.back().isEmpty(), inked);
}

// The reasons are compared word for word, so a change of a bound or of its message has to be made
// here too.
void tst_runhistory::pastTheBoundNothingIsKept_data()
{
    QTest::addColumn<int>("bound");
    QTest::addColumn<QString>("reason");
    QTest::newRow("operations") << 0
        << QStringLiteral("This run cannot be stepped through, because the drawing holds more than 1000000 operations.");
    QTest::newRow("bytes") << 1
        << QStringLiteral("This run cannot be stepped through, because the drawing's operations need more than 96 MB.");
    QTest::newRow("steps") << 2
        << QStringLiteral("This run cannot be stepped through, because the run carries out more than 4000000 statements.");
}

void tst_runhistory::pastTheBoundNothingIsKept()
{
    QFETCH(int, bound);
    QFETCH(QString, reason);
    RunHistory history;
    history.Begin(0xFFFFFFFF);
    history.StepBegins(1, 2);
    history.Fill(0xFF000000);
    int step = 1;
    // Feeds one kind of load until the history gives up by itself; each row leaves the other kinds
    // low enough for its own bound to be met first, as the reason shows.
    for (std::size_t i = 0; history.Whole(); ++i) {
        // More than any bound allows, so that the loop always ends.
        QVERIFY(i <= std::size_t(RunHistory::MaxSteps) + 1);
        switch (bound) {
        case 0:
            // Stays within step 1 and walks the dots over the surface row by row, starting again
            // at the top when it is full, so the operations grow in number while the steps do not.
            history.Add(Drawn::Dot{qint32(i % W), qint32(i / W % H), 0xFF0000FF});
            break;
        case 1:
            // A fill at every step: each keeps its colour and where it stands.
            history.StepBegins(++step, 3);
            history.Fill(0xFF000000 | quint32(i));
            break;
        default:
            history.StepBegins(++step, 3);
            break;
        }
    }
    QCOMPARE(history.LimitReason(), reason);
    QCOMPARE(history.Bytes(), std::size_t(0));
    QVERIFY(history.PictureAfter(0).isNull());
    QVERIFY(history.PictureAfter(1).isNull());
    QCOMPARE(history.OwnerAt(QPoint(5, 5)), 0);
    QCOMPARE(history.LineOf(1), 0);
    QCOMPARE(history.Checkpoints(), std::size_t(0));
    // Nothing more is kept, and the steps go on being counted.
    history.StepBegins(step + 1, 9);
    history.Add(Drawn::Dot{1, 1, 0xFF0000FF});
    history.Fill(0xFF00FF00);
    QVERIFY(!history.Whole());
    QCOMPARE(history.Bytes(), std::size_t(0));
    // The count includes the step begun after the bound: in the row for operations, which stayed
    // at step 1, it is 2.
    QCOMPARE(history.Steps(), step + 1);
}

void tst_runhistory::beginStartsAgainAfterTheBound()
{
    RunHistory history;
    history.Begin(0xFFFFFFFF);
    // A single call with a number past the bound is enough; the steps before it need not have been
    // told.
    history.StepBegins(RunHistory::MaxSteps + 1, 2);
    QVERIFY(!history.Whole());
    // Begin clears the reason and the count as well as what was drawn, so one history can serve
    // run after run.
    history.Begin(0xFF00FF00);
    QVERIFY(history.Whole());
    QVERIFY(history.LimitReason().isEmpty());
    QCOMPARE(history.Steps(), 0);
    history.StepBegins(1, 7);
    history.Add(Drawn::Dot{3, 4, 0xFF0000FF});
    QCOMPARE(history.LineOf(1), 7);
    // The dot at 3,4 also covers the pixel to its right and below, 4,5.
    QCOMPARE(history.OwnerAt(QPoint(4, 5)), 1);
    QCOMPARE(history.PictureAfter(0).pixel(3, 4), 0xFF00FF00u);
    QCOMPARE(history.PictureAfter(1).pixel(3, 4), 0xFF0000FFu);
}

// Until Begin there is no background to build a picture from, so drawing is dropped, yet the steps
// told are counted, as they are past the bound.
void tst_runhistory::noHistoryBeforeBegin()
{
    RunHistory history;
    history.StepBegins(1, 2);
    history.Add(Drawn::Dot{3, 4, 0xFF0000FF});
    history.Fill(0xFF000000);
    QVERIFY(history.PictureAfter(1).isNull());
    QCOMPARE(history.OwnerAt(QPoint(3, 4)), 0);
    QCOMPARE(history.LineOf(1), 0);
    QCOMPARE(history.Steps(), 1);
}

// Both programs paint over their own earlier work and fill more than once, so an owner map made
// afterwards has to get the order right.
void tst_runhistory::ownersMadeAfterTheRunAreThoseKeptAsDrawn_data()
{
    QTest::addColumn<QString>("source");
    QTest::newRow("many operations across fills") << LongProgram(6000);
    QTest::newRow("fill first and last")
        << Program({"Cls;", "DrawEllipse(3735,1957,1800);", "TextOut(one);", "TextOut(two);", "Cls;"});
}

void tst_runhistory::ownersMadeAfterTheRunAreThoseKeptAsDrawn()
{
    QFETCH(QString, source);
    HistoryRun asDrawn(source);
    ImageCanvas canvas;
    RunHistory history;
    canvas.KeepHistory(&history);
    // Set before Begin, so the whole run goes by without owners being noted; until a map is taken,
    // OwnerAt gives 0 for a pixel even if it was painted.
    history.SetOwnersAsDrawn(false);
    history.Begin(SystemColours::ResolveRgb(canvas.BackColour()));
    RunTold(source, canvas);
    history.End();
    QVERIFY(!history.OwnersKnown());
    QCOMPARE(history.OwnerAt(QPoint(10, 10)), 0);
    const std::shared_ptr<const RunTimeline> timeline = history.Timeline();
    QVERIFY(timeline);
    // The timeline goes along with the map to show which run the owners belong to.
    history.TakeOwners(std::shared_ptr<const OwnerMap>(timeline->Owners()), timeline.get());
    QVERIFY(history.OwnersKnown());
    int owned = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const int owner = history.OwnerAt(QPoint(x, y));
            owned += owner > 0;
            if (owner != asDrawn.history.OwnerAt(QPoint(x, y)))
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
        }
    // Two maps that name no owner anywhere would agree too, so some pixel must be owned.
    QVERIFY(owned > 0);
    // Owners of another run are not taken.
    history.Begin(0xFFFFFFFF);
    history.End();
    history.TakeOwners(std::shared_ptr<const OwnerMap>(timeline->Owners()), timeline.get());
    QVERIFY(!history.OwnersKnown());
}

void tst_runhistory::theTimelineIsTheHistorysOwn()
{
    // Once ended, the timeline gives every step's picture as the history
    // does, and is left as it was by what the canvas does after the run.
    const QString source = LongProgram(3000);
    HistoryRun run(source);
    const std::shared_ptr<const RunTimeline> timeline = run.history.Timeline();
    QVERIFY(timeline);
    QCOMPARE(timeline->Steps(), run.history.Steps());
    // Taken before the canvas is cleared and drawn on again, to have something to hold the
    // timeline's last picture against afterwards.
    const QImage last = timeline->PictureAfter(run.history.Steps());
    run.canvas.Clear();
    run.canvas.SetPoint(30, 30, 0x0000FF);
    QCOMPARE(Differing(timeline->PictureAfter(run.history.Steps()), last), 0);
    for (const int step : {0, 1, 999, 1000, 1001, 2000, 2999})
        QCOMPARE(Differing(timeline->PictureAfter(step), run.history.PictureAfter(step)), 0);
}

// Starts a full application rather than a guiless one, because these tests lay out and draw text
// with real fonts.
QTEST_MAIN(tst_runhistory)
#include "tst_runhistory.moc"
