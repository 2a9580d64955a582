// The record beside the canvas's picture: replayed at scale 1 it gives the
// picture pixel for pixel, for every example, golden program and fuzzing
// seed; scaled and SVG copies drawn from it are the same drawing, finer;
// past its bound they are the picture enlarged, and say why.

#include "engine/RunSession.h"
#include "files/ProjectFormat.h"
#include "host/RecordingHost.h"
#include "statements/DrawingRecord.h"
#include "statements/DrawingReplay.h"
#include "statements/DrawingSvg.h"
#include "statements/ImageCanvas.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QBuffer>
#include <QSvgGenerator>
#include <QSvgRenderer>
#include <QTest>
#include <QXmlStreamReader>
#include <cmath>

namespace {
const QString Shapes = QStringLiteral(
    "#BEGIN\r\nBkColour=clWhite;\r\nTextColour=clRed;\r\nDrawEllipse(3735,1957,1800);\r\n"
    "TextColour=clBlue;\r\nDrawEllipse(2000,1000,600);\r\nDrawEllipse(6000,3000,450);\r\n"
    "TextColour=clBlack;\r\nMode(14);\r\nCurrentX=300;\r\nCurrentY=150;\r\nTextOut(Rings and lines);\r\n"
    "TextOut(second);\r\nDrawLine(400,200);\r\nDrawLine(100,250);\r\nPlot(3000,750);\r\nPlot(600,1200);\r\n");

QString ReadProgram(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? ProjectFormat::NormaliseLineBreaks(ProjectFormat::Decode(file.readAll()))
                                          : QString();
}

// Runs the programs one after another in one workbench, as Run, Stop, Run.
void RunAll(ImageCanvas& canvas, const QStringList& programs)
{
    RecordingHost host;
    host.SetSleepsForReal(false);
    RunSession session(canvas, host);
    for (qsizetype i = 0; i < programs.size(); ++i) {
        if (i > 0)
            session.Stop();
        session.Run(programs[i]);
    }
}

// How far two pictures of one size are apart: the mean difference of their
// channels (0 to 255), and the share of pixels where a channel differs by
// more than a quarter of its range.
struct Distance {
    double mean = 0;
    double farShare = 0;
};

Distance Compare(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    qint64 far = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            const int dr = std::abs(qRed(p) - qRed(q)), dg = std::abs(qGreen(p) - qGreen(q)),
                      db = std::abs(qBlue(p) - qBlue(q));
            sum += dr + dg + db;
            far += std::max({dr, dg, db}) > 64;
        }
    const double pixels = double(x.width()) * x.height();
    return {sum / (3 * pixels), double(far) / pixels};
}

// Each pixel of the smaller picture the mean of its block.
QImage Reduced(const QImage& image, int scale)
{
    return image.scaled(image.size() / scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The record drawn by Qt's own SVG generator through the replay, as copies
// were once made: the picture the written SVG is held to.
QByteArray GeneratorSvg(const DrawingRecord& record)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(498, 261));
    generator.setViewBox(QRect(0, 0, 498, 261));
    generator.setResolution(96);
    QPainter painter(&generator);
    DrawingReplay::Fill(painter, record, 1);
    DrawingReplay::Draw(painter, record, 1);
    painter.end();
    return buffer.data();
}

// An SVG document drawn at 1x on black, as a viewer would show it.
QImage Rendered(const QByteArray& svg)
{
    QSvgRenderer renderer(svg);
    QImage rendered(498, 261, QImage::Format_RGB32);
    rendered.fill(Qt::black);
    if (!renderer.isValid())
        return rendered;
    QPainter painter(&rendered);
    renderer.render(&painter);
    painter.end();
    return rendered;
}

int CountElements(const QByteArray& svg, const QString& name, bool& wellFormed)
{
    QXmlStreamReader reader(svg);
    int n = 0;
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == name)
            ++n;
    wellFormed = !reader.hasError();
    return n;
}
}

class tst_drawingrecord : public QObject {
    Q_OBJECT

private slots:
    void replayGivesThePicture_data();
    void replayGivesThePicture();
    void recordStartsAgainAtEveryFill();
    void aCopyStaysAsItWasTaken();
    void scaledPictureIsTheDrawingFiner_data();
    void scaledPictureIsTheDrawingFiner();
    void linesAtScale2AreDrawnAtThatResolution_data();
    void linesAtScale2AreDrawnAtThatResolution();
    void dotsAndLinesStaySharpAtAFractionalScale();
    void svgHoldsEachCircleAndText();
    void svgDrawsThePictureAsTheGeneratorDid_data();
    void svgDrawsThePictureAsTheGeneratorDid();
    void svgIsHandedOnInPieces();
    void svgEndsWhereTheSinkFails();
    void svgTextsAreWellFormedWhateverTheyHold();
    void pastTheBoundCopiesAreThePictureEnlarged();
    void hugeTextsAreKeptAsTheirVisiblePart();
};

void tst_drawingrecord::replayGivesThePicture_data()
{
    QTest::addColumn<QStringList>("programs");
    const QDir top(QStringLiteral(QZ_SOURCE_DIR));
    int rows = 0;
    for (const QString& folder : {QStringLiteral("examples"), QStringLiteral("tests/golden"), QStringLiteral("fuzz/seeds/run")}) {
        const QDir dir(top.filePath(folder));
        for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
            if (name.endsWith(u".out") || name.endsWith(u".png"))
                continue;
            QTest::newRow(qPrintable(folder + u'/' + name)) << QStringList{ReadProgram(dir.filePath(name))};
            ++rows;
        }
    }
    QVERIFY(rows >= 10);
    QTest::newRow("shapes") << QStringList{Shapes};
    QTest::newRow("run, stop, run") << QStringList{Shapes, QStringLiteral("#BEGIN\r\nTextOut(after);\r\nDrawEllipse(700,700,300);\r\n")};
    QTest::newRow("text at the edges") << QStringList{QStringLiteral(
        "#BEGIN\r\nCurrentX=-200;\r\nCurrentY=-40;\r\nTextOut(WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW);\r\n"
        "CurrentX=7300;\r\nCurrentY=3800;\r\nTextOut(corner);\r\nMode(40);\r\nTextOut(big);\r\n")};
    QTest::newRow("lines leaving the surface") << QStringList{QStringLiteral(
        "#BEGIN\r\nDrawLine(-50,300);\r\nDrawLine(600,-20);\r\nDrawLine(480,250);\r\nDrawLine(-9000,9000);\r\n")};
    QTest::newRow("colour after a fill") << QStringList{QStringLiteral(
        "#BEGIN\r\nDrawEllipse(1000,1000,500);\r\nBkColour=clBlue;\r\nDrawEllipse(2000,1000,500);\r\nCls;\r\nPlot(30,30);\r\n")};
}

void tst_drawingrecord::replayGivesThePicture()
{
    QFETCH(QStringList, programs);
    ImageCanvas canvas;
    RunAll(canvas, programs);
    QVERIFY(canvas.Record().Whole());
    QCOMPARE(DrawingReplay::Pixels(canvas.Record()), canvas.Image());
}

void tst_drawingrecord::recordStartsAgainAtEveryFill()
{
    ImageCanvas canvas;
    canvas.Circle(1500, 1500, 300, 0xFF);
    canvas.SetPoint(30, 30, 0xFF);
    canvas.SetPoint(-9000, 30, 0xFF);          // off the surface: nothing kept
    QCOMPARE(canvas.Record().Size(), size_t(2));
    const quint64 before = canvas.Record().Generation();
    canvas.SetBackColour(0x00FF00);
    QVERIFY(canvas.Record().Empty());
    QCOMPARE(canvas.Record().Background(), QRgb(0xFF00FF00));
    QVERIFY(canvas.Record().Generation() != before);
    canvas.Print(QStringLiteral("x"));
    canvas.Clear();
    QVERIFY(canvas.Record().Empty());
}

// A copy, as a worker draws from, keeps the operations, texts and fonts of
// when it was taken, drawn as the record then drew, whatever the record
// keeps next or a fill forgets.
void tst_drawingrecord::aCopyStaysAsItWasTaken()
{
    ImageCanvas canvas;
    RunAll(canvas, {Shapes});
    const QImage twice = DrawingReplay::Scaled(canvas.Image(), canvas.Record(), 2);
    const std::shared_ptr<const DrawingRecord> copy = canvas.Record().Copy();
    QCOMPARE(copy->Size(), canvas.Record().Size());
    QCOMPARE(copy->Generation(), canvas.Record().Generation());
    const std::size_t size = copy->Size();
    canvas.SetFontSize(30);
    canvas.Print(QStringLiteral("after the copy"));
    canvas.Circle(100, 100, 50, 0xFF);
    QCOMPARE(copy->Size(), size);
    canvas.SetBackColour(0x00FF00);
    QVERIFY(canvas.Record().Empty());
    QCOMPARE(copy->Size(), size);
    const Drawn::Operation second = copy->At(size - 5);
    const auto* text = std::get_if<Drawn::Text>(&second);
    QVERIFY(text);
    QCOMPARE(text->text.toString(), QStringLiteral("second"));
    QImage image = DrawingReplay::Blank(twice.size(), copy->Background());
    QPainter painter(&image);
    DrawingReplay::Fill(painter, *copy, 2);
    // In slices, as the worker draws, the same as at once.
    for (std::size_t at = 0; at < copy->Size(); at += 3)
        DrawingReplay::Draw(painter, *copy, 2, at, at + 3);
    painter.end();
    QCOMPARE(image, twice);
}

void tst_drawingrecord::scaledPictureIsTheDrawingFiner_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("2x") << 2;
    QTest::newRow("3x") << 3;
    QTest::newRow("4x") << 4;
}

void tst_drawingrecord::scaledPictureIsTheDrawingFiner()
{
    QFETCH(int, scale);
    ImageCanvas canvas;
    RunAll(canvas, {Shapes});
    const QImage scaled = DrawingReplay::Scaled(canvas.Image(), canvas.Record(), scale);
    QCOMPARE(scaled.size(), canvas.Image().size() * scale);
    QCOMPARE(scaled.logicalDpiX(), 96);
    // Brought back to 1x it is the picture, but for the edges of shapes:
    // the channels differ by under 4 of 255 on average, and by more than a
    // quarter of their range on under 2 % of the pixels.
    const Distance d = Compare(Reduced(scaled, scale), canvas.Image());
    QVERIFY2(d.mean < 4 && d.farShare < 0.02, qPrintable(QStringLiteral("%1 %2").arg(d.mean).arg(d.farShare)));
    // The shapes are drawn finer, not enlarged: a circle's edge has shades.
    QVERIFY(scaled != canvas.Image().scaled(scaled.size()));
    QCOMPARE(DrawingReplay::Scaled(canvas.Image(), canvas.Record(), 1), canvas.Image());
}

void tst_drawingrecord::linesAtScale2AreDrawnAtThatResolution_data()
{
    QTest::addColumn<QPoint>("end");   // from the corner, where a run's pen starts
    QTest::newRow("diagonal") << QPoint(120, 120);
    QTest::newRow("shallow") << QPoint(300, 70);
    QTest::newRow("steep") << QPoint(45, 200);
}

// Two pixels wide across the line's longer axis, and a diagonal steps one
// pixel of the scale at a time: no column repeats its neighbour's pixels.
void tst_drawingrecord::linesAtScale2AreDrawnAtThatResolution()
{
    QFETCH(QPoint, end);
    ImageCanvas canvas;
    RunAll(canvas, {QStringLiteral("#BEGIN\r\nBkColour=clWhite;\r\nDrawLine(%1,%2);\r\n").arg(end.x()).arg(end.y())});
    QVERIFY(canvas.Record().Whole());
    QCOMPARE(DrawingReplay::Scaled(canvas.Image(), canvas.Record(), 1), canvas.Image());
    const QImage twice = DrawingReplay::Scaled(canvas.Image(), canvas.Record(), 2);
    const bool xMajor = end.x() >= end.y();
    const int along = 2 * (xMajor ? end.x() : end.y());
    auto inked = [&](int a, int c) {
        return QColor(xMajor ? twice.pixel(a, c) : twice.pixel(c, a)) == QColor(Qt::black);
    };
    const int across = xMajor ? twice.height() : twice.width();
    int previousFirst = -1;
    for (int a = 2; a < along - 2; ++a) {
        QList<int> ink;
        for (int c = 0; c < across; ++c)
            if (inked(a, c))
                ink.append(c);
        QVERIFY2(ink.size() == 2 && ink[1] == ink[0] + 1, qPrintable(QStringLiteral("at %1: %2 pixels").arg(a).arg(ink.size())));
        if (end.x() == end.y() && previousFirst >= 0)
            QCOMPARE(ink[0], previousFirst + 1);
        previousFirst = ink[0];
    }
    // Past its end nothing is drawn.
    for (int c = 0; c < across; ++c)
        QVERIFY(!inked(along + 1, c));
}

// At a scale such as 125 % dots and lines are whole pixels of the target:
// no shade between the pen's colour and the background.
void tst_drawingrecord::dotsAndLinesStaySharpAtAFractionalScale()
{
    ImageCanvas canvas;
    RunAll(canvas, {QStringLiteral("#BEGIN\r\nBkColour=clWhite;\r\nPlot(1515,1515);\r\nPlot(3000,45);\r\n"
                                   "DrawLine(300,70);\r\nDrawLine(100,250);\r\n")});
    const double scale = 1.25;
    QImage image = DrawingReplay::Blank(QSize(623, 327), canvas.Record().Background());
    QPainter painter(&image);
    DrawingReplay::Fill(painter, canvas.Record(), scale);
    DrawingReplay::Draw(painter, canvas.Record(), scale);
    painter.end();
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y) & 0xFFFFFF;
            QVERIFY2(p == 0xFFFFFF || p == 0, qPrintable(QStringLiteral("%1,%2: %3").arg(x).arg(y).arg(p, 6, 16)));
            inked += p == 0;
        }
    QVERIFY(inked > 300);
}

void tst_drawingrecord::svgHoldsEachCircleAndText()
{
    ImageCanvas canvas;
    RunAll(canvas, {Shapes});
    const QByteArray svg = DrawingSvg(canvas.Image(), canvas.Record());
    bool wellFormed = false;
    QCOMPARE(CountElements(svg, QStringLiteral("ellipse"), wellFormed) + CountElements(svg, QStringLiteral("circle"), wellFormed), 3);
    QVERIFY(wellFormed);
    QCOMPARE(CountElements(svg, QStringLiteral("text"), wellFormed), 2);
    QVERIFY(svg.contains("Rings and lines"));

    QSvgRenderer renderer(svg);
    QVERIFY(renderer.isValid());
    QCOMPARE(renderer.viewBoxF(), QRectF(0, 0, 498, 261));
    QImage rendered(canvas.Image().size(), QImage::Format_RGB32);
    rendered.fill(Qt::black);
    QPainter painter(&rendered);
    renderer.render(&painter);
    painter.end();
    const Distance d = Compare(rendered, canvas.Image());
    QVERIFY2(d.mean < 6 && d.farShare < 0.03, qPrintable(QStringLiteral("%1 %2").arg(d.mean).arg(d.farShare)));
}

void tst_drawingrecord::svgDrawsThePictureAsTheGeneratorDid_data()
{
    QTest::addColumn<QString>("program");
    const QDir examples(QStringLiteral(QZ_SOURCE_DIR "/examples"));
    for (const QString& name : examples.entryList({QStringLiteral("*.qz")}, QDir::Files, QDir::Name))
        QTest::newRow(qPrintable(name)) << ReadProgram(examples.filePath(name));
    QTest::newRow("shapes") << Shapes;
    QTest::newRow("lines leaving the surface") << QStringLiteral(
        "#BEGIN\r\nTextColour=clBlue;\r\nDrawLine(-50,300);\r\nDrawLine(600,-20);\r\nDrawLine(480,250);\r\n");
    QTest::newRow("big text in a corner") << QStringLiteral(
        "#BEGIN\r\nBkColour=clBlack;\r\nTextColour=clYellow;\r\nMode(40);\r\nCurrentX=6000;\r\n"
        "CurrentY=3000;\r\nTextOut(Corner & <more>);\r\n");
}

// Drawn at 1x, the written SVG and the generator's are each the canvas's
// picture within the same bounds.
void tst_drawingrecord::svgDrawsThePictureAsTheGeneratorDid()
{
    QFETCH(QString, program);
    ImageCanvas canvas;
    RunAll(canvas, {program});
    QVERIFY(canvas.Record().Whole());
    const QByteArray svg = DrawingSvg(canvas.Image(), canvas.Record());
    QVERIFY(QSvgRenderer(svg).isValid());
    const Distance written = Compare(Rendered(svg), canvas.Image());
    const Distance generated = Compare(Rendered(GeneratorSvg(canvas.Record())), canvas.Image());
    QVERIFY2(written.mean < 6 && written.farShare < 0.03,
             qPrintable(QStringLiteral("%1 %2").arg(written.mean).arg(written.farShare)));
    QVERIFY2(generated.mean < 6 && generated.farShare < 0.03,
             qPrintable(QStringLiteral("%1 %2").arg(generated.mean).arg(generated.farShare)));
}

// No piece is much over the piece size, and together they are the document.
void tst_drawingrecord::svgIsHandedOnInPieces()
{
    ImageCanvas canvas;
    for (int i = 0; i < 20000; ++i)
        canvas.Circle(float(i % 7000), float(i % 3800), 300, 0xFF);
    QByteArray joined;
    int pieces = 0;
    qsizetype largest = 0;
    QVERIFY(WriteDrawingSvg(canvas.Image(), canvas.Record(), [&](QByteArrayView piece) {
        joined.append(piece);
        largest = std::max(largest, piece.size());
        ++pieces;
        return true;
    }));
    QVERIFY2(pieces > 10, qPrintable(QString::number(pieces)));
    QVERIFY(largest < SvgPieceBytes + 4096);
    QCOMPARE(joined, DrawingSvg(canvas.Image(), canvas.Record()));
    bool wellFormed = false;
    QCOMPARE(CountElements(joined, QStringLiteral("circle"), wellFormed), 20000);
    QVERIFY(wellFormed);
}

void tst_drawingrecord::svgEndsWhereTheSinkFails()
{
    ImageCanvas canvas;
    for (int i = 0; i < 20000; ++i)
        canvas.SetPoint(float(i % 7000), 300, 0xFF);
    int calls = 0;
    QVERIFY(!WriteDrawingSvg(canvas.Image(), canvas.Record(), [&](QByteArrayView) { return ++calls < 2; }));
    QCOMPARE(calls, 2);
}

// Markup characters, characters XML cannot carry and a character outside
// the basic plane, each in a text of its own.
void tst_drawingrecord::svgTextsAreWellFormedWhateverTheyHold()
{
    ImageCanvas canvas;
    const QStringList texts{QStringLiteral("a < b & \"c\" > d"), QStringLiteral("bell \x07 nul ") + QChar(0),
                            QStringLiteral("half ") + QChar(0xD800) + QStringLiteral(" pair \U0001F600"),
                            QStringLiteral("tab\tend")};
    for (const QString& text : texts) {
        canvas.SetCurrentY(canvas.CurrentY() + 300);
        canvas.Print(text);
    }
    const QByteArray svg = DrawingSvg(canvas.Image(), canvas.Record());
    QXmlStreamReader reader(svg);
    QStringList read;
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"text")
            read.append(reader.readElementText());
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
    QCOMPARE(read.size(), texts.size());
    QCOMPARE(read[0], texts[0]);
    QCOMPARE(read[1], QStringLiteral("bell \uFFFD nul \uFFFD"));
    QCOMPARE(read[2], QStringLiteral("half \uFFFD pair \U0001F600"));
    QCOMPARE(read[3], texts[3]);
}

void tst_drawingrecord::pastTheBoundCopiesAreThePictureEnlarged()
{
    ImageCanvas canvas;
    canvas.SetBackColour(0xFFFFFF);
    for (std::size_t i = 0; i <= DrawingRecord::MaxOperations; ++i)
        canvas.SetPoint(float(i % 498) * 15, float(i / 498 % 261) * 15, 0xFF);
    const DrawingRecord& record = canvas.Record();
    QVERIFY(!record.Whole());
    QVERIFY(record.Empty());
    QCOMPARE(record.LimitReason(), QStringLiteral("the drawing holds more than 1000000 operations"));
    const QImage scaled = DrawingReplay::Scaled(canvas.Image(), record, 2);
    QCOMPARE(scaled, canvas.Image().scaled(996, 522));
    const QByteArray svg = DrawingSvg(canvas.Image(), record);
    QVERIFY(svg.contains("<image"));
    // The picture itself, as a viewer draws it.
    const Distance d = Compare(Rendered(svg), canvas.Image());
    QVERIFY2(d.mean < 1 && d.farShare < 0.001, qPrintable(QStringLiteral("%1 %2").arg(d.mean).arg(d.farShare)));
    // Until the next fill, which starts a whole record again.
    canvas.Clear();
    QVERIFY(canvas.Record().Whole());
    QVERIFY(canvas.Record().LimitReason().isEmpty());
}

void tst_drawingrecord::hugeTextsAreKeptAsTheirVisiblePart()
{
    ImageCanvas canvas;
    canvas.Print(QString(5'000'000, u'W'));
    QVERIFY(canvas.Record().Whole());
    const Drawn::Operation first = canvas.Record().At(0);
    const auto& text = std::get<Drawn::Text>(first);
    QVERIFY(text.text.size() < 2000);

    // A text laid out whole (it reorders) counts its size against the bound.
    DrawingRecord record;
    record.Restart(0xFFFFFFFF);
    const QString reordering(60'000'000, u'\x05D0');
    const QFont font;
    record.Add(Drawn::Text{QPointF(0, 10), reordering, &font, 0xFF000000});
    QVERIFY(!record.Whole());
    QCOMPARE(record.LimitReason(), QStringLiteral("the drawing's operations need more than 96 MB"));
}

QTEST_MAIN(tst_drawingrecord)
#include "tst_drawingrecord.moc"
