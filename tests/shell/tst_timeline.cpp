// After a run the canvas steps back through it: the timeline's picture of
// step k is the drawing as it stood then, the strip names its line, keys
// move it; the readout names the line that painted a pixel, a double-click
// goes to that line; none of it reaches a copy of the drawing.

#include "ShellFixture.h"

#include "shell/canvas/CanvasControls.h"
#include "shell/canvas/CanvasView.h"
#include "shell/editor/EditorText.h"
#include "shell/run/RunConductor.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QSlider>
#include <QTest>

namespace {
// Fills in the middle, two strokes of one colour, overdraw, a circle, a text.
const QString Program = QStringLiteral(
    "#BEGIN\r\n"                        // 1
    "BkColour=clYellow;\r\n"            // 2  step 1
    "DrawLine(200,100);\r\n"            // 3  step 2
    "Cls;\r\n"                          // 4  step 3
    "DrawLine(100,50);\r\n"             // 5  step 4: from the corner
    "DrawLine(100,150);\r\n"            // 6  step 5: on down, the same colour
    "TextColour=clRed;\r\n"             // 7  step 6
    "DrawEllipse(3000,1500,600);\r\n"   // 8  step 7
    "Plot(1500,1500);\r\n"              // 9  step 8: on the second stroke
    "Plot(1500,1500);\r\n"              // 10 step 9: the same point over again
    "CurrentX=3000;\r\n"                // 11 step 10
    "CurrentY=3000;\r\n"                // 12 step 11
    "TextOut(Hello);\r\n");             // 13 step 12

// The canvas of a fresh workbench as it stood after step k of program.
QImage FreshRunTo(int k, const QString& program = Program)
{
    RecordingHost host;
    ImageCanvas canvas;
    RunSession session(canvas, host);
    session.SetStepListener([&](const RunStep& step) {
        if (step.n > k)
            session.StopAsked().Ask();
    });
    session.Run(program);
    return canvas.Image();
}

// The same after a run of Program and its Stop, as the window has them.
QImage RunToAfterProgram(int k, const QString& program)
{
    RecordingHost host;
    ImageCanvas canvas;
    RunSession session(canvas, host);
    session.Run(Program);
    session.Stop();
    session.SetStepListener([&](const RunStep& step) {
        if (step.n > k)
            session.StopAsked().Ask();
    });
    session.Run(program);
    return canvas.Image();
}

// Far more operations than the pictures kept along a run are apart, and
// than a step draws on the window's thread: points, lines, circles, texts
// and two fills.
QString LongProgram()
{
    QString text = QStringLiteral("#BEGIN\r\n");
    for (int i = 0; i < 6000; ++i) {
        if (i == 2000)
            text += QStringLiteral("Cls;\r\n");
        else if (i == 4000)
            text += QStringLiteral("BkColour=clWhite;\r\n");
        else if (i % 4 == 0)
            text += QStringLiteral("DrawEllipse(%1,%2,%3);\r\n").arg(i * 37 % 7470).arg(i * 11 % 3915).arg(150 + i % 900);
        else if (i % 4 == 1)
            text += QStringLiteral("DrawLine(%1,%2);\r\n").arg(i * 31 % 498).arg(i * 17 % 261);
        else if (i % 4 == 2)
            text += QStringLiteral("CurrentX=%1;CurrentY=%2;TextOut(s%3);\r\n").arg(i * 7 % 7000).arg(i * 13 % 3800).arg(i);
        else
            text += QStringLiteral("Plot(%1,%2);\r\n").arg(i * 41 % 7470).arg(i * 23 % 3915);
    }
    return text;
}
}

class tst_Timeline : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { fixture.reset(); }

    void stepKShowsTheDrawingAsItStoodThen_data();
    void stepKShowsTheDrawingAsItStoodThen();
    void keysMoveTheTimelineAndTheStripNamesTheLine();
    void theTimelineShowsNearTheFootOnly();
    void readoutNamesTheLineThatPaintedThePixel_data();
    void readoutNamesTheLineThatPaintedThePixel();
    void doubleClickGoesToTheLine();
    void doubleClickDuringARunStopsItFirst();
    void copiesHoldTheWholeDrawingAlone();
    void longRunStepsShowTheirOwnPictures_data();
    void longRunStepsShowTheirOwnPictures();
    void aHeldKeyShowsEachStep_data();
    void aHeldKeyShowsEachStep();
    void longRunNamesTheLinesOnceItsOwnersAreMade();

private:
    // Both shortcuts reach through the fixture, so they hold only between init and cleanup.
    Form1& form() { return *fixture->form; }
    CanvasView& view() { return *form().PCode(); }
    // Compile returns only once the run is over, so callers can check its outcome on the next
    // line.
    void Run(const QString& source)
    {
        EditorText::SetWholeText(*form().Text1(), source);
        form().Click(MenuItem::mnuComp);
    }
    std::unique_ptr<ShellFixture> fixture;
};

void tst_Timeline::init()
{
    // Qt Test calls init before each data row too, so no row sees the step, strip or notice
    // another one left.
    fixture = std::make_unique<ShellFixture>();
    form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&form()));
    Run(Program);
    QVERIFY(fixture->host.ErrorCodes().isEmpty());
}

void tst_Timeline::stepKShowsTheDrawingAsItStoodThen_data()
{
    QTest::addColumn<int>("k");
    // Thirteen rows for twelve steps: row 0 is the canvas before anything ran.
    for (int k = 0; k <= 12; ++k)
        QTest::addRow("after step %d", k) << k;
}

void tst_Timeline::stepKShowsTheDrawingAsItStoodThen()
{
    QFETCH(int, k);
    QCOMPARE(view().Controls()->Steps(), 12);
    view().ShowStep(k);
    // The controls over it aside, the view shows the picture of step k.
    view().Controls()->ShowTimeline(false);
    view().Controls()->HideStrip();
    // Images of different formats never compare equal, hence the conversion. The comparison takes
    // in the size as well, so the view must be exactly as large as the canvas.
    const QImage shown = view().grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown, FreshRunTo(k));
    // The last step is the drawing itself, not a picture of the past, and is reported as -1.
    QCOMPARE(view().ShownStep(), k == 12 ? -1 : k);
}

void tst_Timeline::keysMoveTheTimelineAndTheStripNamesTheLine()
{
    CanvasControls& controls = *view().Controls();
    QVERIFY(!controls.TimelineShown());
    // The first key both brings the timeline up and moves it, here to step 0, which has no line to
    // name.
    QTest::keyClick(&view(), Qt::Key_Home);
    QVERIFY(controls.TimelineShown());
    QCOMPARE(controls.Step(), 0);
    QCOMPARE(controls.Strip(), QStringLiteral("before the first step"));
    QTest::keyClick(&view(), Qt::Key_Right);
    QTest::keyClick(&view(), Qt::Key_Right);
    QCOMPARE(controls.Step(), 2);
    QCOMPARE(controls.Strip(), QStringLiteral("line 3 \u00B7 DrawLine(200,100);"));
    QTest::keyClick(&view(), Qt::Key_End);
    QCOMPARE(view().ShownStep(), -1);
    QCOMPARE(controls.Strip(), QString());
    QTest::keyClick(&view(), Qt::Key_Left);
    QCOMPARE(controls.Step(), 11);
    QCOMPARE(controls.Strip(), QStringLiteral("line 12 \u00B7 CurrentY=3000;"));
    // The slider, dragged, does the same.
    controls.Timeline()->setValue(4);
    QCOMPARE(view().ShownStep(), 4);
    QCOMPARE(controls.Strip(), QStringLiteral("line 5 \u00B7 DrawLine(100,50);"));
    QCOMPARE(controls.Timeline()->accessibleName(), QStringLiteral("Steps of the run"));
}

void tst_Timeline::theTimelineShowsNearTheFootOnly()
{
    CanvasControls& controls = *view().Controls();
    QTest::mouseMove(&view(), QPoint(200, 100));
    QVERIFY(!controls.TimelineShown());
    QTest::mouseMove(&view(), QPoint(200, view().height() - 5));
    QVERIFY(controls.TimelineShown());
    QTest::mouseMove(&view(), QPoint(200, 100));
    QVERIFY(!controls.TimelineShown());
    // The next run starts with it hidden.
    form().Click(MenuItem::mnuStopComp);
    // Home goes to the view between the two runs; whatever it leaves showing, the new run must end
    // with the timeline hidden.
    QTest::keyClick(&view(), Qt::Key_Home);
    Run(Program);
    QVERIFY(!controls.TimelineShown());
}

void tst_Timeline::readoutNamesTheLineThatPaintedThePixel_data()
{
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<int>("line");
    QTest::newRow("the first stroke") << QPoint(50, 25) << 5;
    QTest::newRow("the second stroke, same colour") << QPoint(100, 120) << 6;
    QTest::newRow("the circle's outline") << QPoint(240, 100) << 8;
    QTest::newRow("a point over the stroke, drawn twice") << QPoint(100, 100) << 10;
    QTest::newRow("the background after Cls") << QPoint(400, 30) << 4;
    QTest::newRow("off the canvas") << QPoint(600, 30) << 0;
}

void tst_Timeline::readoutNamesTheLineThatPaintedThePixel()
{
    QFETCH(QPoint, pixel);
    QFETCH(int, line);
    QCOMPARE(view().LineAt(pixel), line);
    const QString readout = view().ReadoutWithLine(pixel);
    QVERIFY(readout.startsWith(CanvasView::Readout(pixel)));
    QCOMPARE(readout.endsWith(QStringLiteral(" \u00B7 line %1").arg(line)), line > 0);
}

void tst_Timeline::doubleClickGoesToTheLine()
{
    QTest::mouseDClick(&view(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 25));
    QVERIFY(form().Text1()->isVisible());
    QCOMPARE(EditorText::WholeText(*form().Text1()), Program);
    QCOMPARE(form().Text1()->textCursor().blockNumber(), 4);
    QCOMPARE(form().Text1()->ErrorLine(), 4);
    // Marked in the jump's blue, which no error's red is.
    QVERIFY(form().Text1()->JumpMarked());
    const EditorColours colours = EditorColours::ForPalette(form().Text1()->palette());
    const QList<QTextEdit::ExtraSelection> marks = form().Text1()->extraSelections();
    QVERIFY(!marks.isEmpty());
    QCOMPARE(marks.first().format.background().color(), colours.jumpLine);
    QVERIFY(colours.jumpLine != colours.errorLine);
    QVERIFY(colours.jumpLine.blue() > colours.jumpLine.red());
}

void tst_Timeline::doubleClickDuringARunStopsItFirst()
{
    form().Click(MenuItem::mnuStopComp);
    bool clicked = false;
    fixture->host.SetListener([&](const HostEvent& event) {
        // The click comes from inside the run, at the first Beep; the flag keeps a second Beep
        // from clicking again, so that a run that failed to stop shows up in the count.
        if (event.kind == HostEvent::Beep && !clicked) {
            clicked = true;
            QTest::mouseDClick(&view(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 25));
        }
    });
    const QString program = QStringLiteral("#BEGIN\r\nDrawLine(100,50);\r\nBeep;\r\nBeep;\r\n");
    Run(program);
    QVERIFY(clicked);
    QCOMPARE(fixture->host.Count(HostEvent::Beep), 1);
    QVERIFY(form().Text1()->isVisible());
    QCOMPARE(EditorText::WholeText(*form().Text1()), program);
    QCOMPARE(form().Text1()->textCursor().blockNumber(), 1);
    QCOMPARE(form().Text1()->ErrorLine(), 1);
}

void tst_Timeline::copiesHoldTheWholeDrawingAlone()
{
    // An earlier step, its strip and a notice are all put on view, so that a copy taken from the
    // view instead of the canvas would differ.
    view().ShowStep(3);
    view().SetNotice(QStringLiteral("a notice"));
    QVERIFY(!view().Controls()->Strip().isEmpty());
    view().findChild<QAction*>(QStringLiteral("CopyDrawing"))->trigger();
    const QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(copied, form().Canvas().Image());
    // The fresh run is an independent check: it would also catch ShowStep having changed the
    // canvas's own image, which the comparison before it cannot.
    QCOMPARE(copied, FreshRunTo(12));
}

void tst_Timeline::longRunStepsShowTheirOwnPictures_data()
{
    QTest::addColumn<int>("k");
    // Steps are 1 a statement, but a TextOut line has three.
    for (const int k : {0, 1, 1500, 2000, 2001, 2002, 4500, 7000, 8500})
        QTest::addRow("after step %d", k) << k;
    QTest::newRow("one before the last") << -1;
}

void tst_Timeline::longRunStepsShowTheirOwnPictures()
{
    QFETCH(int, k);
    form().Click(MenuItem::mnuStopComp);
    const QString program = LongProgram();
    Run(program);
    QVERIFY(fixture->host.ErrorCodes().isEmpty());
    if (k < 0)
        k = view().Controls()->Steps() - 1;
    QVERIFY(k < view().Controls()->Steps());
    view().ShowStep(k);
    QTRY_VERIFY(view().StepPictureShown());
    QCOMPARE(view().ShownStep(), k);
    view().Controls()->ShowTimeline(false);
    view().Controls()->HideStrip();
    const QImage shown = view().grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown, RunToAfterProgram(k, program));
}

void tst_Timeline::aHeldKeyShowsEachStep_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Left, from the end") << int(Qt::Key_Left);
    QTest::newRow("Right, from the start") << int(Qt::Key_Right);
}

void tst_Timeline::aHeldKeyShowsEachStep()
{
    QFETCH(int, key);
    form().Click(MenuItem::mnuStopComp);
    const QString program = LongProgram();
    Run(program);
    const int last = view().Controls()->Steps();
    const int by = key == Qt::Key_Left ? -1 : 1;
    const int from = key == Qt::Key_Left ? last - 1 : 0;
    view().ShowStep(from);
    QTRY_VERIFY(view().StepPictureShown());
    // Key repeats, each waited for: every step on the way shows its own.
    for (int i = 1; i <= 600; ++i) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
        QCoreApplication::sendEvent(&view(), &press);
        QCOMPARE(view().ShownStep(), from + by * i);
        QTRY_VERIFY(view().StepPictureShown());
        if (i % 150 == 0) {
            view().Controls()->ShowTimeline(false);
            view().Controls()->HideStrip();
            QCOMPARE(view().grab().toImage().convertToFormat(QImage::Format_RGB32),
                     RunToAfterProgram(from + by * i, program));
        }
    }
}

void tst_Timeline::longRunNamesTheLinesOnceItsOwnersAreMade()
{
    form().Click(MenuItem::mnuStopComp);
    Run(LongProgram());
    QTRY_VERIFY(view().LinesKnown());
    // The program's last statement, on line 6001, is a point, drawn last
    // on its pixels: they name that line.
    const QPoint pixel(5999 * 41 % 7470 / 15, 5999 * 23 % 3915 / 15);
    QCOMPARE(view().LineAt(pixel), 6001);
    QVERIFY(view().ReadoutWithLine(pixel).contains(QStringLiteral("6001")));
}

QTEST_MAIN(tst_Timeline)
#include "tst_timeline.moc"
