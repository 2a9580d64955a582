/*
 * Draws on ImageCanvas, a surface of 498 by 261 pixels, and checks the result pixel by pixel,
 * along with the helpers that resolve colours, walk lines and cut long texts. Points, circles and
 * texts take their places in twips, 15 to the pixel, and move the current position. LineTo works
 * in whole pixels and moves a pen of its own. Colours go in with red in the low byte and are read
 * back as QRgb, with red above green and blue. Each test makes its own canvases, so none depends
 * on what another has drawn.
 */
#include "statements/CanvasDesign.h"
#include "statements/ImageCanvas.h"
#include "statements/LinePixels.h"
#include "statements/SystemColours.h"
#include "statements/VisibleText.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QTest>
#include <limits>

using Pixels = QList<QPoint>;

class tst_imagecanvas : public QObject {
    Q_OBJECT

private slots:
    void designSizeAndColours();
    void systemColours_data();
    void systemColours();
    void pointIsADotOfTheDrawWidth();
    void pointMovesThePosition();
    void printMovesToTheLeftEdgeOneLineLower();
    void printUsesForeColourAndFontSize();
    void printDrawsLongTextsAsWhole_data();
    void printDrawsLongTextsAsWhole();
    void printLaysOutOnlyWhatCanReachTheSurface();
    void printOfAHugeTextShowsItsStart();
    void circleIsAnOutline();
    void hugeCircleDrawsItsVisibleArc();
    void backColourErasesAndClearGoesHome();
    void lineToExcludesItsEndAndKeepsThePosition();
    void linePixels_data();
    void linePixels();
    void farLinesCostOnlyTheirVisibleSpan();
    void shapesFarAwayDrawNothingAndDoNotFail();
};

namespace {
// The background of a fresh canvas, as an opaque QRgb. The alpha byte has to be there, since
// pixel() returns it too.
const QRgb Grey = 0xFFC0C0C0;

// Counts exact matches only. A pixel blended at the edge of a glyph or a shape is not counted.
int CountColour(const QImage& image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}
}

void tst_imagecanvas::designSizeAndColours()
{
    ImageCanvas canvas;
    QCOMPARE(canvas.Image().size(), QSize(498, 261));
    QCOMPARE(canvas.Image().pixel(0, 0), Grey);
    QCOMPARE(canvas.Image().pixel(497, 260), Grey);
    // 9.75 has an exact binary form, so comparing the float for equality is sound.
    QCOMPARE(canvas.FontSize(), 9.75f);
    QVERIFY(canvas.Font().bold());
    // At 96 dots per inch and 1440 twips per inch a pixel is 15 twips, the factor used throughout
    // these tests.
    QCOMPARE(canvas.Image().logicalDpiY(), 96);
}

void tst_imagecanvas::systemColours_data()
{
    QTest::addColumn<uint>("colour");
    QTest::addColumn<uint>("rgb");
    QTest::newRow("red is the low byte") << 0x0000FFu << 0xFFFF0000u;
    QTest::newRow("blue is the high byte") << 0xFF0000u << 0xFF0000FFu;
    // The top bit marks a system colour and the low bits are its index, so this is entry 1 of the
    // table. Without that bit the value is read as plain blue, green and red bytes.
    QTest::newRow("desktop") << 0x80000001u << 0xFF008080u;
    QTest::newRow("button face") << 0x8000000Fu << 0xFFC0C0C0u;
    // An index beyond the table gives opaque black.
    QTest::newRow("past the table") << 0x800000FFu << 0xFF000000u;
}

void tst_imagecanvas::systemColours()
{
    QFETCH(uint, colour);
    QFETCH(uint, rgb);
    QCOMPARE(SystemColours::Resolve(colour).rgb(), QRgb(rgb));
    QCOMPARE(SystemColours::ResolveRgb(colour), QRgb(rgb));
}

void tst_imagecanvas::pointIsADotOfTheDrawWidth()
{
    ImageCanvas canvas;
    canvas.SetPoint(150, 300, 0xFF0000);   // pixel 10, 20
    // A reference, not a copy: the counts further down see what the later calls draw.
    const QImage& image = canvas.Image();
    for (const QPoint p : {QPoint(10, 20), QPoint(11, 20), QPoint(10, 21), QPoint(11, 21)})
        QCOMPARE(image.pixel(p), 0xFF0000FFu);
    QCOMPARE(CountColour(image, 0xFF0000FF), 4);

    // At the edges only the part on the surface is drawn.
    canvas.SetPoint(-15, 0, 0x00FF00);
    // The first dot covers columns -1 and 0, so two of its pixels show. This one starts in the
    // last column of the last row, so one shows, which makes three.
    canvas.SetPoint(497 * 15, 260 * 15, 0x00FF00);
    QCOMPARE(CountColour(image, 0xFF00FF00), 3);
    QCOMPARE(image.pixel(0, 1), 0xFF00FF00u);
    QCOMPARE(image.pixel(497, 260), 0xFF00FF00u);
}

void tst_imagecanvas::pointMovesThePosition()
{
    ImageCanvas canvas;
    // The position keeps its fraction of a twip and is not rounded to a pixel. Circle moves it in
    // the same way, to its centre.
    canvas.SetPoint(100.5f, 200, 0);
    QCOMPARE(canvas.CurrentX(), 100.5f);
    QCOMPARE(canvas.CurrentY(), 200.0f);
    canvas.Circle(30, 40, 10, 0);
    QCOMPARE(canvas.CurrentX(), 30.0f);
    QCOMPARE(canvas.CurrentY(), 40.0f);
}

void tst_imagecanvas::printMovesToTheLeftEdgeOneLineLower()
{
    ImageCanvas canvas;
    canvas.SetCurrentX(1500);
    canvas.SetCurrentY(300);
    canvas.Print(QStringLiteral("Hi"));
    QCOMPARE(canvas.CurrentX(), 0.0f);
    const float lineHeight = canvas.CurrentY() - 300;
    QVERIFY(lineHeight > 10 * 15 && lineHeight < 25 * 15);    // about 13 pixels at 9.75 points
    // An empty text still takes up a line: the position drops by the same height as before.
    canvas.Print(QString());
    QCOMPARE(canvas.CurrentY(), 300 + 2 * lineHeight);
}

void tst_imagecanvas::printUsesForeColourAndFontSize()
{
    ImageCanvas small, large;
    for (ImageCanvas* canvas : {&small, &large}) {
        // White paper and red ink, so that the count below can find only glyph pixels.
        canvas->SetBackColour(0xFFFFFF);
        canvas->SetForeColour(0x0000FF);
    }
    large.SetFontSize(20);
    small.Print(QStringLiteral("WWW"));
    large.Print(QStringLiteral("WWW"));
    const int smallInk = CountColour(small.Image(), 0xFFFF0000);
    QVERIFY(smallInk > 0);
    // 20 points is about twice 9.75, so the ink should grow about fourfold. Asking for more than
    // double leaves room for differences between fonts.
    QVERIFY(CountColour(large.Image(), 0xFFFF0000) > 2 * smallInk);
    QVERIFY(large.CurrentY() > small.CurrentY());
    // The text starts at the position, not above it.
    for (int x = 0; x < 498; ++x)
        QCOMPARE(small.Image().pixel(x, 30), 0xFFFFFFFFu);
}

namespace {
// The text drawn whole, as the canvas drew every text before it learnt to
// lay out only the part that can show.
QImage PrintedWhole(const QString& text, float points, float twipsX, float twipsY)
{
    // Serves only as the source of surface, font and colour, so the reference picture starts from
    // the same settings as the canvas under test.
    ImageCanvas blank;
    blank.SetFontSize(points);
    QImage image = blank.Image().copy();
    // Measured against the image, so that the metrics use its resolution and not that of the
    // screen.
    const QFontMetricsF metrics(blank.Font(), &image);
    QPainter painter(&image);
    painter.setFont(blank.Font());
    painter.setPen(SystemColours::Resolve(blank.ForeColour()));
    // drawText places the baseline, while the position of a canvas is the top of the line, hence
    // the added ascent. The division keeps fractions of a pixel.
    painter.drawText(QPointF(twipsX / 15.0, twipsY / 15.0 + metrics.ascent()), text);
    return image;
}

QString Times(const QString& piece, int n)
{
    return piece.repeated(n);
}
}

// Each row is a text for which cutting off the part that cannot show might move or lose a glyph.
// The last column says whether anything should be visible, so rows off the surface are told from
// rows that are blank by mistake.
void tst_imagecanvas::printDrawsLongTextsAsWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("points");
    QTest::addColumn<float>("x");   // twips
    QTest::addColumn<float>("y");
    QTest::addColumn<bool>("inked");

    const QString wide = Times(QStringLiteral("W"), 20000);
    QTest::newRow("short") << QStringLiteral("Hello, world") << 9.75f << 0.0f << 0.0f << true;
    QTest::newRow("just past the first piece") << Times(QStringLiteral("Wi"), 129) << 9.75f << 0.0f << 0.0f << true;
    QTest::newRow("long narrow") << Times(QStringLiteral("i"), 20000) << 9.75f << 0.0f << 0.0f << true;
    QTest::newRow("long wide") << wide << 9.75f << 0.0f << 300.0f << true;
    QTest::newRow("wide then narrow")
        << Times(QStringLiteral("W"), 300) + Times(QStringLiteral("i"), 20000) << 9.75f << 0.0f << 0.0f << true;
    // The start lies 150 pixels left of the surface, so a length estimated from the narrow letters
    // must still hold where the wide ones begin.
    QTest::newRow("narrow then wide")
        << Times(QStringLiteral("i"), 1000) + wide << 9.75f << -2250.0f << 0.0f << true;
    QTest::newRow("kerning and tabs") << Times(QStringLiteral("AVAV\tTo WA."), 3000) << 9.75f << 105.0f << 750.0f << true;
    // An accent follows its letter as a character of its own, and a cut between the two would
    // change the last glyph.
    QTest::newRow("combining marks") << Times(QStringLiteral("e\u0301a\u0308o"), 8000) << 9.75f << 0.0f << 0.0f << true;
    // One repeat is three units long, x and a pair, so a cut after 2, 5 or 8 units would fall
    // inside a pair.
    QTest::newRow("pairs of surrogates") << Times(QStringLiteral("x\U0001D400"), 8000) << 9.75f << 0.0f << 0.0f << true;
    QTest::newRow("wide characters") << Times(QStringLiteral("\u6F22\u5B57"), 10000) << 9.75f << 0.0f << 0.0f << true;
    QTest::newRow("right to left is laid out whole")
        << QStringLiteral("abc ") + Times(QStringLiteral("\u05E9\u05DC\u05D5\u05DD "), 4000) << 9.75f << 0.0f << 0.0f << true;
    // 7 twips is a little under half a pixel, so the glyphs do not start on a pixel boundary.
    QTest::newRow("fraction of a pixel") << wide << 9.75f << 7.0f << 0.0f << true;
    QTest::newRow("starts left of the surface") << wide << 9.75f << -45000.0f << 0.0f << true;
    QTest::newRow("starts far left") << Times(QStringLiteral("0123456789"), 20000) << 9.75f << -1.5e6f << 0.0f << true;
    // The start is about 6667 pixels to the left, and 300 letters at this size do not reach back
    // to column 0.
    QTest::newRow("ends left of the surface") << Times(QStringLiteral("W"), 300) << 9.75f << -1.0e5f << 0.0f << false;
    // 7350 twips is column 490, which leaves eight columns of the surface.
    QTest::newRow("near the right edge") << wide << 9.75f << 7350.0f << 0.0f << true;
    QTest::newRow("past the right edge") << wide << 9.75f << 9000.0f << 0.0f << false;
    QTest::newRow("tiny font") << Times(QStringLiteral("ab"), 20000) << 1.0f << 0.0f << 0.0f << true;
    QTest::newRow("large font") << wide << 72.0f << -3000.0f << 0.0f << true;
    QTest::newRow("partly above the top") << wide << 20.0f << 0.0f << -200.0f << true;
    // 4000 twips is row 266, and the last row of the surface is 260.
    QTest::newRow("below the bottom") << wide << 9.75f << 0.0f << 4000.0f << false;
}

void tst_imagecanvas::printDrawsLongTextsAsWhole()
{
    QFETCH(QString, text);
    QFETCH(float, points);
    QFETCH(float, x);
    QFETCH(float, y);
    QFETCH(bool, inked);

    ImageCanvas canvas;
    canvas.SetFontSize(points);
    canvas.SetCurrentX(x);
    canvas.SetCurrentY(y);
    canvas.Print(text);
    const QImage whole = PrintedWhole(text, points, x, y);
    // Checks the reference itself first. If it were blank where ink is expected, the comparison
    // below would pass without showing anything.
    QCOMPARE(whole != ImageCanvas().Image(), inked);
    QCOMPARE(canvas.Image(), whole);
}

void tst_imagecanvas::printLaysOutOnlyWhatCanReachTheSurface()
{
    ImageCanvas canvas;
    const QFontMetricsF metrics(canvas.Font(), &canvas.Image());
    const QString huge(5'000'000, u'a');
    // The arguments after the metrics are the start and the surface's width in pixels. 5000 is a
    // loose bound: a font would need glyphs of a tenth of a pixel to go beyond it.
    QVERIFY(ReachingLength(huge, metrics, 0, 498) < 5000);
    // From left of the surface, the part before the left edge is laid out
    // too: the glyphs that show stand where the whole text puts them.
    const qsizetype fromLeft = ReachingLength(huge, metrics, -20000, 498);
    // Even if each glyph were as wide as the widest of the font, this many are needed to get from
    // -20000 to the left edge.
    QVERIFY(fromLeft > 20000 / metrics.maxWidth());
    QVERIFY(fromLeft < 20000);
    // A text that starts right of the surface needs no glyph at all.
    QCOMPARE(ReachingLength(huge, metrics, 5000, 498), 0);
    // A pair of surrogates is never cut.
    const QString pairs = QStringLiteral("\U0001D400").repeated(100000);
    // A high surrogate as the last unit kept would mean that its partner had been cut away.
    QVERIFY(!pairs.at(ReachingLength(pairs, metrics, 0, 498) - 1).isHighSurrogate());

    canvas.SetCurrentY(1500);
    canvas.Print(huge);
    // Cutting the text does not change where printing ends: at the left edge, further down.
    QCOMPARE(canvas.CurrentX(), 0.0f);
    QVERIFY(canvas.CurrentY() > 1500);
}

void tst_imagecanvas::printOfAHugeTextShowsItsStart()
{
    // Laid out whole, eight million glyphs run past the painter's fixed-point
    // positions (2^25 pixels), which wrap and smear them over the first line.
    ImageCanvas huge, start;
    huge.Print(QString(8'000'000, u'W'));
    start.Print(QString(100, u'W'));
    // A hundred letters already run past the right edge, so both canvases must show the same full
    // line.
    QCOMPARE(huge.Image(), start.Image());
}

void tst_imagecanvas::circleIsAnOutline()
{
    ImageCanvas canvas;
    canvas.Circle(1500, 1500, 300, 0x00FF00);  // centre 100, 100, radius 20 pixels
    const QImage& image = canvas.Image();
    QCOMPARE(image.pixel(100, 100), Grey);
    // The radius is 20 pixels, so the ring crosses row 80 straight above the centre and column 120
    // to its right. Row 125 below lies outside it.
    QCOMPARE(image.pixel(100, 80), 0xFF00FF00u);
    QCOMPARE(image.pixel(120, 100), 0xFF00FF00u);
    QCOMPARE(image.pixel(100, 125), Grey);
}

void tst_imagecanvas::hugeCircleDrawsItsVisibleArc()
{
    // A ring of 20 million pixels whose top passes through row 130: across
    // the surface it is a line.
    ImageCanvas canvas;
    const double radius = 2.0e7;
    // Near 300 million a float can only step by 32 twips, about two pixels, so centre and radius
    // are both rounded. That is why the ring is looked for in rows 120 to 140 and not in row 130
    // alone.
    canvas.Circle(249 * 15, float((130 + radius) * 15), float(radius * 15), 0x000000);
    const QImage& image = canvas.Image();
    // Each column must hold ink somewhere in the band, or the arc would have gaps.
    for (int x = 0; x < image.width(); ++x) {
        int inked = 0;
        for (int y = 120; y < 141; ++y)
            inked += image.pixel(x, y) == 0xFF000000u;
        QVERIFY2(inked > 0, qPrintable(QString::number(x)));
    }
    // The whole surface has no more ink than those 21 rows, so nothing stray was drawn above or
    // below.
    QCOMPARE(CountColour(image, 0xFF000000), CountColour(image.copy(0, 120, 498, 21), 0xFF000000));
}

void tst_imagecanvas::backColourErasesAndClearGoesHome()
{
    ImageCanvas canvas;
    canvas.SetPoint(150, 150, 0);
    // Moves the pen away from 0, 0, so that the checks after Clear can show that it is brought
    // home too.
    LineTo(canvas.Context(), 40, 50);
    canvas.SetCurrentX(99);
    // A new background paints over the drawing but leaves the current position alone. Clear does
    // both: it erases and goes home.
    canvas.SetBackColour(0xFF0000);
    QCOMPARE(CountColour(canvas.Image(), 0xFF0000FF), 498 * 261);
    QCOMPARE(canvas.CurrentX(), 99.0f);
    canvas.Clear();
    QCOMPARE(CountColour(canvas.Image(), 0xFF0000FF), 498 * 261);
    QCOMPARE(canvas.CurrentX(), 0.0f);
    QCOMPARE(canvas.CurrentY(), 0.0f);
    QCOMPARE(canvas.PenX(), 0);
    QCOMPARE(canvas.PenY(), 0);
}

void tst_imagecanvas::lineToExcludesItsEndAndKeepsThePosition()
{
    ImageCanvas canvas;
    canvas.SetForeColour(0x000000);
    QVERIFY(LineTo(canvas.Context(), 10, 0));
    const QImage& image = canvas.Image();
    for (int x = 0; x < 10; ++x)
        QCOMPARE(image.pixel(x, 0), 0xFF000000u);
    QCOMPARE(image.pixel(10, 0), Grey);
    QCOMPARE(canvas.PenX(), 10);
    // The first line left its end pixel out, and this one starts there and fills it. Lines drawn
    // end to end thus share no pixel and leave no gap.
    LineTo(canvas.Context(), 10, 5);
    QCOMPARE(image.pixel(10, 0), 0xFF000000u);
    QCOMPARE(image.pixel(10, 4), 0xFF000000u);
    QCOMPARE(image.pixel(10, 5), Grey);
    // Ten pixels across and five down, with the corner counted once.
    QCOMPARE(CountColour(image, 0xFF000000), 15);
}

void tst_imagecanvas::linePixels_data()
{
    QTest::addColumn<QLine>("line");
    QTest::addColumn<Pixels>("pixels");
    QTest::newRow("across") << QLine(0, 0, 3, 0) << Pixels{{0, 0}, {1, 0}, {2, 0}};
    QTest::newRow("back") << QLine(3, 1, 0, 1) << Pixels{{3, 1}, {2, 1}, {1, 1}};
    QTest::newRow("empty") << QLine(4, 4, 4, 4) << Pixels{};
    QTest::newRow("diagonal") << QLine(0, 0, 3, 3) << Pixels{{0, 0}, {1, 1}, {2, 2}};
    // The line is walked along its longer axis, here y, and x is rounded to the nearest: 1/3 gives
    // 0 and 2/3 gives 1.
    QTest::newRow("steep") << QLine(0, 0, 1, 3) << Pixels{{0, 0}, {0, 1}, {1, 2}};
    QTest::newRow("up") << QLine(2, 2, 2, 0) << Pixels{{2, 2}, {2, 1}};
    QTest::newRow("clipped start") << QLine(-5, 0, 3, 0) << Pixels{{0, 0}, {1, 0}, {2, 0}};
    // The surface in this test is 10 by 10, so column 9 is the last to be visited.
    QTest::newRow("clipped end") << QLine(7, 1, 12, 1) << Pixels{{7, 1}, {8, 1}, {9, 1}};
    QTest::newRow("outside") << QLine(0, -1, 9, -1) << Pixels{};
}

void tst_imagecanvas::linePixels()
{
    QFETCH(QLine, line);
    QFETCH(Pixels, pixels);
    Pixels seen;
    // The visitor is called in the direction of drawing, and the comparison holds the order as
    // well as the pixels.
    ForEachLinePixel(line.x1(), line.y1(), line.x2(), line.y2(), 10, 10,
                     [&](int x, int y) { seen.append(QPoint(x, y)); });
    QCOMPARE(seen, pixels);
}

void tst_imagecanvas::farLinesCostOnlyTheirVisibleSpan()
{
    int visits = 0;
    // Held in 64 bits, because the distance from -far to far does not fit in 32.
    const qint64 far = std::numeric_limits<qint32>::max();
    ForEachLinePixel(-far, 5, far, 5, 498, 261, [&](int, int y) { ++visits; QCOMPARE(y, 5); });
    // One visit for each visible column. Walking the full line would take over four billion steps.
    QCOMPARE(visits, 498);
    visits = 0;
    ForEachLinePixel(far, -32768, -far, 32767, 498, 261, [&](int, int) { ++visits; });
    // This line is far wider than it is high, so it has one pixel per column and at most 498 on
    // the surface.
    QVERIFY(visits <= 498);
}

void tst_imagecanvas::shapesFarAwayDrawNothingAndDoNotFail()
{
    ImageCanvas canvas;
    const float big = std::numeric_limits<float>::max();
    // Turning such a float, an infinity or a NaN into an integer is undefined in C++, so places
    // like these have to be ruled out before any conversion.
    canvas.SetPoint(big, -big, 0);
    canvas.SetPoint(std::numeric_limits<float>::quiet_NaN(), 0, 0);
    canvas.Circle(big, big, big, 0);
    canvas.Circle(0, 0, big, 0);        // the whole surface inside the ring
    canvas.Circle(std::numeric_limits<float>::infinity(), 0, 1, 0);
    canvas.SetCurrentX(big);
    canvas.Print(QStringLiteral("x"));
    // All the shapes above are black, so a single stray pixel would lower the count of grey ones.
    QCOMPARE(CountColour(canvas.Image(), Grey), 498 * 261);
    // A line to the far left draws its start pixel alone.
    LineTo(canvas.Context(), std::numeric_limits<qint32>::min(), 0);
    QCOMPARE(CountColour(canvas.Image(), Grey), 498 * 261 - 1);
    QVERIFY(canvas.Image().pixel(0, 0) != Grey);
}

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);    // fonts need it
    tst_imagecanvas test;
    // qExec returns the number of failed tests, which becomes the exit code, so 0 means that all
    // passed.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_imagecanvas.moc"
