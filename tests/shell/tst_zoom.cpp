// The Tools menu's sizes: the whole window at each zoom against the layout
// times the factor, the canvas drawn from its record at the zoom, 100 %
// pixel for pixel as the window starts, nothing kept from one start to
// the next, and a size the screen cannot hold giving way to one it can.
// It runs on an offscreen desktop of two screens: 1920 by 1080 and, right
// of it, 800 by 600.

#include "ShellFixture.h"
#include "support/OffscreenScreens.h"

#include "shell/canvas/CanvasControls.h"
#include "shell/canvas/CanvasView.h"
#include "shell/common/ClientLayout.h"
#include "shell/editor/EditorText.h"
#include "shell/window/ImageList1.h"
#include "shell/window/LineControl.h"
#include "shell/window/Zoom.h"
#include "statements/DrawingReplay.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QThreadPool>
#include <QSlider>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QLabel>
#include <QTest>
#include <QToolBar>

namespace {
// A line, a circle and a text. The record is short enough for the zoomed view to be compared right
// after SetZoom, without waiting for a worker; a longer program here would need such a wait.
const QString Drawing = QStringLiteral(
    "#BEGIN\r\n"
    "BkColour=White;\r\n"
    "DrawLine(10,10,300,200);\r\n"
    "DrawEllipse(3000,2000,900);\r\n"
    "TextOut(\"Zoom\");\r\n"
    "END.\r\n");

// More operations than the view draws at a paint: n circles, each with a
// text, in the canvas's twips from offset.
QString Large(int n, int offset)
{
    QString text = QStringLiteral("#BEGIN\r\nBkColour=clWhite;\r\nTextColour=clBlue;\r\n");
    // The remainders keep the circles within the drawing as i grows. With offset 300 and i = 68
    // the centre is 300 + 2516 = 2816 across and 300 + 3604 % 3600 = 304 down, with 60 + 68 = 128
    // as the third number. Another offset moves everything and so gives a different picture of the
    // same length.
    for (int i = 0; i < n; ++i)
        text += QStringLiteral("DrawEllipse(%1,%2,%3);\r\nCurrentX=%1;\r\nCurrentY=%2;\r\nTextOut(text %4);\r\n")
                    .arg(offset + i * 37 % 7000).arg(offset + i * 53 % 3600).arg(60 + i % 400).arg(i);
    return text + QStringLiteral("END.\r\n");
}

QImage Grabbed(QWidget& widget)
{
    // QImage compares unequal when the formats differ, so each grab is brought to one format
    // without alpha.
    QImage image = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(1);
    return image;
}

// The name is the one given to the second screen in main(); null means that the screens described
// there are not in use.
QScreen* Small()
{
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == u"small")
            return screen;
    return nullptr;
}
}

class tst_Zoom : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { fixture.reset(); }

    void sizesStepInTheTablesOrder();
    void fittingTakesTheLargestThatFits_data();
    void fittingTakesTheLargestThatFits();
    void everyPlaceIsTheLayoutTimesTheFactor_data();
    void everyPlaceIsTheLayoutTimesTheFactor();
    void keysStepThroughTheSizes();
    void backAt100TheWindowIsAsItStarted();
    void theCanvasIsTheRecordDrawnAtTheZoom();
    void aLargeDrawingIsDrawnOffTheWindowsThread();
    void aRedrawForAnotherSizeIsDropped();
    void aRedrawForAnotherDrawingIsDropped_data();
    void aRedrawForAnotherDrawingIsDropped();
    void at100ALargeDrawingIsTheCanvasPixelForPixel();
    void theCanvasControlsFollowTheView();
    void theReadoutNamesTheProgramsPixels();
    void aSizeTooLargeForTheScreenGivesWay();
    void nothingIsKeptForTheNextStart();

private:
    Form1& form() { return *fixture->form; }
    // Kept apart from init() so that a test can first move the form to another screen.
    void Show();
    void RunLarge(int offset);
    std::unique_ptr<ShellFixture> fixture;
};

void tst_Zoom::init()
{
    fixture = std::make_unique<ShellFixture>();
}

void tst_Zoom::Show()
{
    form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&form()));
}

void tst_Zoom::sizesStepInTheTablesOrder()
{
    // Stepping goes from entry to entry of the table, so 150 is followed by 200, and at either end
    // the size stays as it is.
    QCOMPARE(Zoom::Larger(100), 125);
    QCOMPARE(Zoom::Larger(150), 200);
    QCOMPARE(Zoom::Larger(300), 300);
    QCOMPARE(Zoom::Smaller(300), 250);
    QCOMPARE(Zoom::Smaller(125), 100);
    QCOMPARE(Zoom::Smaller(100), 100);
}

void tst_Zoom::fittingTakesTheLargestThatFits_data()
{
    QTest::addColumn<int>("asked");
    QTest::addColumn<QSize>("available");
    QTest::addColumn<int>("fitting");
    // A window of 500 by 350 at 100 %.
    QTest::newRow("all fit") << 300 << QSize(1920, 1050) << 300;
    // 200 % needs exactly 1000 by 700, and a size that fills the space to the last pixel counts as
    // fitting.
    QTest::newRow("exactly fits") << 200 << QSize(1000, 700) << 200;
    // With 999 pixels across, 200 % is out, and the next size down needs 750 by 525.
    QTest::newRow("one pixel short") << 200 << QSize(999, 700) << 150;
    // 300 % needs 1500 by 1050. The width is there but the height is not, so 250 % with 1250 by
    // 875 is taken.
    QTest::newRow("height decides") << 300 << QSize(1920, 1000) << 250;
    // A larger size would fit, but the answer never goes above what was asked.
    QTest::newRow("below what is asked") << 125 << QSize(1920, 1080) << 125;
    // 100 % is the floor, even when the window does not fit at that size either.
    QTest::newRow("none fits") << 200 << QSize(400, 300) << 100;
}

void tst_Zoom::fittingTakesTheLargestThatFits()
{
    QFETCH(int, asked);
    QFETCH(QSize, available);
    QFETCH(int, fitting);
    QCOMPARE(Zoom::Fitting(asked, QSize(500, 350), 100, available), fitting);
    // The same window measured at 200 %.
    QCOMPARE(Zoom::Fitting(asked, QSize(1000, 700), 200, available), fitting);
}

void tst_Zoom::everyPlaceIsTheLayoutTimesTheFactor_data()
{
    QTest::addColumn<int>("percent");
    // The rows come from the table itself, so a size added there is tested without a change here.
    for (const int percent : Zoom::Percents)
        QTest::addRow("%d %%", percent) << percent;
}

void tst_Zoom::everyPlaceIsTheLayoutTimesTheFactor()
{
    QFETCH(int, percent);
    using namespace ClientLayout;
    Show();
    // These three depend on the style and the desktop's font, so they are measured before zooming
    // and used as the base for the comparisons below.
    const int menuAt100 = form().menuBar()->height();
    const int barAt100 = form().Text1()->verticalScrollBar()->width();
    const double pointsAt100 = QApplication::font().pointSizeF();
    form().SetZoom(percent);
    QCOMPARE(form().ZoomPercent(), percent);
    QApplication::processEvents();
    auto px = [percent](int twips) { return Pixels(twips, percent); };
    QCOMPARE(form().centralWidget()->size(), QSize(px(Width), px(Height)));
    QCOMPARE(form().Toolbar1()->geometry(), QRect(0, 0, px(Width), px(ToolbarHeight)));
    // Multiplying before dividing keeps the fraction until the end: 18 pixels at 150 % are 2700 /
    // 100 = 27.
    QCOMPARE(form().Toolbar1()->iconSize(), ImageList1::PictureSize * percent / 100);
    QCOMPARE(form().Text1()->geometry(), PixelRect(EditorLeft, EditorTop, EditorWidth, EditorHeight, percent));
    QCOMPARE(form().PCode()->geometry(), QRect(px(EditorLeft), px(EditorTop), px(EditorWidth), px(EditorHeight)));
    QCOMPARE(form().Line1()[0]->From(), QPoint(px(RuleLeft), px(RuleDarkY)));
    QCOMPARE(form().Line1()[1]->To(), QPoint(px(Width - 1), px(RuleLightY)));
    QCOMPARE(form().Text1()->font().pointSizeF(), EditorPoints * percent / 100);
    QCOMPARE(QApplication::font().pointSizeF(), pointsAt100 * percent / 100);
    // The style's own parts follow within a tolerance.
    const double factor = percent / 100.0;
    const int menu = form().menuBar()->height();
    // The bar's height follows its font and the style's rounding, so a band is allowed: a bar of
    // 20 pixels may measure from 32 to 50 at 200 %.
    QVERIFY2(menu >= menuAt100 * factor * 0.8 && menu <= menuAt100 * factor * 1.25, qPrintable(QString::number(menu)));
    const int bar = form().Text1()->verticalScrollBar()->width();
    QVERIFY2(std::abs(bar - barAt100 * factor) <= 2, qPrintable(QString::number(bar)));
    // The window holds its client under its menu bar, and the screen holds it.
    QCOMPARE(form().size(), QSize(px(Width), px(Height) + menu));
    QVERIFY(form().screen()->availableGeometry().contains(form().frameGeometry()));
}

void tst_Zoom::keysStepThroughTheSizes()
{
    Show();
    form().activateWindow();
    // Shortcuts of a window work only while it is active.
    QVERIFY(QTest::qWaitForWindowActive(&form()));
    for (const int expected : {125, 150, 200}) {
        QTest::keyClick(form().Text1(), Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(form().ZoomPercent(), expected);
    }
    // On many keyboards plus is Shift with the equals key, so Ctrl with the bare equals key must
    // zoom in as well.
    QTest::keyClick(form().Text1(), Qt::Key_Equal, Qt::ControlModifier);
    QCOMPARE(form().ZoomPercent(), 250);
    QTest::keyClick(form().Text1(), Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(form().ZoomPercent(), 200);
    QVERIFY(form().Item(MenuItem::mnuZoom200)->isChecked());
    QTest::keyClick(form().Text1(), Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(form().ZoomPercent(), 100);
    QCOMPARE(form().centralWidget()->size(), QSize(500, 301));
    QVERIFY(form().Item(MenuItem::mnuZoom100)->isChecked());
    // The size left behind must lose its mark, so that the menu shows a single current size.
    QVERIFY(!form().Item(MenuItem::mnuZoom200)->isChecked());
}

// Going by way of the largest size would show any rounding that stays behind in fonts, places or
// the style on the way back.
void tst_Zoom::backAt100TheWindowIsAsItStarted()
{
    Show();
    const QImage before = Grabbed(form());
    const QSize size = form().size();
    form().SetZoom(300);
    QCOMPARE(form().ZoomPercent(), 300);
    form().SetZoom(100);
    QApplication::processEvents();
    QCOMPARE(form().size(), size);
    QCOMPARE(Grabbed(form()), before);
}

void tst_Zoom::theCanvasIsTheRecordDrawnAtTheZoom()
{
    Show();
    EditorText::SetWholeText(*form().Text1(), Drawing);
    form().Click(MenuItem::mnuComp);
    QVERIFY(!form().PCode()->isHidden());
    const QImage atStart = Grabbed(*form().PCode());
    // At 100 % the view shows the canvas's image unchanged, which makes this the base for the
    // comparisons after zooming.
    QCOMPARE(atStart, form().Canvas().Image());
    form().SetZoom(200);
    // Zooming changes the view only; the image that the program draws on keeps its size.
    QCOMPARE(form().Canvas().Image().size(), QSize(498, 261));
    // The expected picture is the record drawn again at twice the size, so a view that merely
    // stretched its pixels would fail here.
    const QImage twice = DrawingReplay::Scaled(form().Canvas().Image(), form().Canvas().Record(), 2);
    QCOMPARE(Grabbed(*form().PCode()), twice);
    form().SetZoom(100);
    QCOMPARE(Grabbed(*form().PCode()), atStart);
}

void tst_Zoom::RunLarge(int offset)
{
    EditorText::SetWholeText(*form().Text1(), Large(200, offset));
    form().Click(MenuItem::mnuComp);
    QVERIFY(!form().PCode()->isHidden());
    QVERIFY(form().Canvas().Record().Whole());
    // The premise of the tests that use this: with a shorter record the view would draw at once
    // and no worker would be involved. If the limit is raised past this record, the program must
    // grow too.
    QVERIFY(form().Canvas().Record().Size() > CanvasView::InlineOperations);
}

// Until the worker's picture comes, the view shows the one already there
// at the new size; then the record drawn at the zoom, and the readout and
// double-click still name the program's pixels.
void tst_Zoom::aLargeDrawingIsDrawnOffTheWindowsThread()
{
    Show();
    RunLarge(300);
    CanvasView& view = *form().PCode();
    // Watching starts before the zoom, so that no picture can come in uncounted.
    QSignalSpy taken(&view, &CanvasView::FinePictureTaken);
    form().SetZoom(200);
    // The grab paints the view at the new size without running the event loop, so the worker's
    // picture cannot have been taken yet: 498 by 261 doubled is 996 by 522.
    const QImage meanwhile = Grabbed(view);
    QCOMPARE(meanwhile.size(), QSize(996, 522));
    QVERIFY(!view.Settled());
    QCOMPARE(view.CanvasPixel(QPoint(201, 101)), QPoint(100, 50));
    QTRY_VERIFY(view.Settled());
    QCOMPARE(taken.size(), 1);
    QCOMPARE(taken[0][0].toDouble(), 2.0);
    // The signal carries the factor and the generation of the record that was drawn, which ties
    // the picture to this drawing and not to an earlier one.
    QCOMPARE(taken[0][1].toULongLong(), form().Canvas().Record().Generation());
    const QImage twice = DrawingReplay::Scaled(form().Canvas().Image(), form().Canvas().Record(), 2);
    QCOMPARE(Grabbed(view), twice);
    QVERIFY(Grabbed(view) != meanwhile);
    QTest::mouseMove(&view, QPoint(401, 201));
    const QString readout = CanvasView::Readout(QPoint(200, 100));
    // Only the beginning is compared, since the readout over a drawing may go on after the place.
    // View pixel 401, 201 at 200 % is canvas pixel 200, 100.
    QTRY_COMPARE(view.ShownReadout().left(readout.size()), readout);
}

// Zoomed twice before the first picture is whole: only the second is shown.
void tst_Zoom::aRedrawForAnotherSizeIsDropped()
{
    Show();
    RunLarge(300);
    CanvasView& view = *form().PCode();
    QSignalSpy taken(&view, &CanvasView::FinePictureTaken);
    form().SetZoom(200);
    // Painting here sets off the redraw for 200 % before the size changes again; without it there
    // would be no first picture to drop.
    Grabbed(view);
    form().SetZoom(300);
    Grabbed(view);
    QTRY_VERIFY(view.Settled());
    // Whatever the first worker still does, its picture goes nowhere.
    QThreadPool::globalInstance()->waitForDone();
    // Waiting for the pool ends the workers' part, and running the events then delivers whatever
    // they left for this thread. Counting sooner could miss a late picture.
    QCoreApplication::processEvents();
    QCOMPARE(taken.size(), 1);
    QCOMPARE(taken[0][0].toDouble(), 3.0);
    QCOMPARE(Grabbed(view), DrawingReplay::Scaled(form().Canvas().Image(), form().Canvas().Record(), 3));
}

void tst_Zoom::aRedrawForAnotherDrawingIsDropped_data()
{
    // The drawing changes in two ways: by a new run while the canvas stays up, or by Stop and a
    // fresh compile through the menu.
    QTest::addColumn<bool>("stopFirst");
    QTest::newRow("a run between") << false;
    QTest::newRow("stopped, then a run") << true;
}

// A drawing that changes while its picture is drawn at the zoom: the
// picture of the old drawing is never shown.
void tst_Zoom::aRedrawForAnotherDrawingIsDropped()
{
    QFETCH(bool, stopFirst);
    Show();
    RunLarge(300);
    CanvasView& view = *form().PCode();
    form().SetZoom(200);
    Grabbed(view);
    QVERIFY(!view.Settled());
    const quint64 old = form().Canvas().Record().Generation();
    // No events have run since the grab, so the old picture, if it were wrongly taken, would still
    // be counted by this spy.
    QSignalSpy taken(&view, &CanvasView::FinePictureTaken);
    if (stopFirst)
        form().Click(MenuItem::mnuStopComp);
    else
        form().Session().Run(Large(200, 900));
    if (stopFirst)
        RunLarge(900);
    // Without a new generation the old and new pictures could not be told apart, and the check
    // below would prove nothing.
    QVERIFY(form().Canvas().Record().Generation() != old);
    view.update();
    QTRY_VERIFY(view.Settled());
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    // How many pictures come is left open; what counts is that each one belongs to the drawing now
    // on the canvas.
    for (const QList<QVariant>& picture : taken)
        QCOMPARE(picture[1].toULongLong(), form().Canvas().Record().Generation());
    QCOMPARE(Grabbed(view), DrawingReplay::Scaled(form().Canvas().Image(), form().Canvas().Record(), 2));
}

// At 100 % the canvas's own image is on view, however long its record.
void tst_Zoom::at100ALargeDrawingIsTheCanvasPixelForPixel()
{
    Show();
    RunLarge(300);
    CanvasView& view = *form().PCode();
    QSignalSpy taken(&view, &CanvasView::FinePictureTaken);
    // Settled at once, without a wait: at 100 % there is no finer picture to come.
    QVERIFY(view.Settled());
    QCOMPARE(Grabbed(view), form().Canvas().Image());
    // A redraw for 300 % is started and left behind by going back to 100 %; its picture must not
    // replace the canvas's own image afterwards.
    form().SetZoom(300);
    Grabbed(view);
    form().SetZoom(100);
    QCOMPARE(Grabbed(view), form().Canvas().Image());
    QVERIFY(view.Settled());
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QCOMPARE(taken.size(), 0);
}

// The strip, the speed and the timeline stand by the view's size.
void tst_Zoom::theCanvasControlsFollowTheView()
{
    Show();
    form().SetZoom(200);
    form().Click(MenuItem::mnuComp);
    CanvasView& view = *form().PCode();
    CanvasControls& controls = *view.Controls();
    controls.ShowTimeline(true);
    const QRect timeline = controls.Timeline()->geometry();
    QCOMPARE(timeline.width(), view.width());
    // bottom() is the last row inside the rectangle, so it is one less than the view's height.
    QCOMPARE(timeline.bottom(), view.height() - 1);
    controls.ShowSpeed(true);
    const QWidget& speed = *controls.SpeedSlider()->parentWidget();
    QCOMPARE(speed.geometry().right(), view.width() - 1);
    // As wide as its words at the zoom's font need, never a fixed width.
    QCOMPARE(speed.width(), controls.SpeedWidth());
    const auto* words = speed.findChild<QLabel*>();
    QVERIFY(words);
    // The words change with the speed, so each speed is tried: a width that suits one of them
    // could cut off another.
    for (const int s : CanvasControls::Speeds) {
        controls.SetSpeed(s);
        QApplication::processEvents();
        QVERIFY2(words->width() >= words->fontMetrics().horizontalAdvance(words->text()), qPrintable(words->text()));
    }
}

void tst_Zoom::theReadoutNamesTheProgramsPixels()
{
    Show();
    form().Click(MenuItem::mnuComp);
    form().SetZoom(200);
    QApplication::processEvents();
    CanvasView& view = *form().PCode();
    QCOMPARE(view.CanvasPixel(QPoint(201, 101)), QPoint(100, 50));
    // The view's last pixel at 200 % must give the last canvas pixel, 995 / 2 = 497 and 521 / 2 =
    // 260, and not one outside the 498 by 261 image.
    QCOMPARE(view.CanvasPixel(QPoint(995, 521)), QPoint(497, 260));
    QTest::mouseMove(&view, QPoint(201, 101));
    QTRY_COMPARE(view.ShownReadout(), CanvasView::Readout(QPoint(100, 50)));
    // Programs count in twips, 15 to a pixel: pixel 100 across is 1500. The place is that of the
    // program at 100 %, whatever the zoom.
    QVERIFY(view.ShownReadout().contains(QStringLiteral("1500")));
}

void tst_Zoom::aSizeTooLargeForTheScreenGivesWay()
{
    QScreen* small = Small();
    QVERIFY(small);
    QCOMPARE(small->availableGeometry().size(), QSize(800, 600));
    // The form is put on the small screen before it is shown, so that it opens there and that
    // screen's space sets the limit.
    form().setScreen(small);
    form().move(small->geometry().topLeft());
    Show();
    QCOMPARE(form().screen(), small);
    form().Click(MenuItem::mnuZoom300);
    // 200 % needs 1000 pixels across and the screen has 800, while 150 % needs 750, so 150 is the
    // largest that fits.
    QCOMPARE(form().ZoomPercent(), 150);
    QVERIFY(small->availableGeometry().contains(form().frameGeometry()));
    QVERIFY(form().Item(MenuItem::mnuZoom150)->isChecked());
    for (const MenuItem item : {MenuItem::mnuZoom200, MenuItem::mnuZoom250, MenuItem::mnuZoom300}) {
        QVERIFY(!form().Item(item)->isEnabled());
        // A disabled size says why in its own caption, while a size that fits keeps the plain one.
        QVERIFY(form().Item(item)->text().endsWith(QStringLiteral("(larger than the screen)")));
    }
    QCOMPARE(form().Item(MenuItem::mnuZoom125)->text(), QStringLiteral("125 %"));
    // Zoom In goes no further than what fits.
    form().Click(MenuItem::mnuZoomIn);
    QCOMPARE(form().ZoomPercent(), 150);
}

void tst_Zoom::nothingIsKeptForTheNextStart()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Hidden entries are listed too, since settings are often kept under names that begin with a
    // dot.
    auto entries = [](const QString& folder) {
        return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    };
    const QStringList configBefore = entries(config), dataBefore = entries(data);
    Show();
    form().SetZoom(250);
    // The window is closed for good before the folders are read again, so anything written at its
    // end would be found.
    fixture.reset();
    QCOMPARE(entries(config), configBefore);
    QCOMPARE(entries(data), dataBefore);
    // A second fixture in the same process stands for the next start, so a zoom kept in memory
    // would show as well as one kept on disk.
    fixture = std::make_unique<ShellFixture>();
    QCOMPARE(form().ZoomPercent(), 100);
    QCOMPARE(form().centralWidget()->size(), QSize(500, 301));
    QVERIFY(form().Item(MenuItem::mnuZoom100)->isChecked());
}

// Written out in place of QTEST_MAIN because the screens have to be set up before QApplication is
// made, which is when Qt loads its platform plugin.
int main(int argc, char** argv)
{
    // Sends the standard locations to Qt's test folders, so the tests do not touch the user's own
    // settings.
    QStandardPaths::setTestModeEnabled(true);
    // Declared before the application, so the folder is removed only after the application is
    // gone.
    QTemporaryDir folder;
    // The second screen starts at x 1920, where the first one ends, so the two do not overlap.
    // Small() looks for its name, and the tests count on both sizes.
    const QByteArray screens = R"({"screens": [{"name": "wide", "x": 0, "y": 0, "width": 1920, "height": 1080},
                                              {"name": "small", "x": 1920, "y": 0, "width": 800, "height": 600}]})";
    // Without these screens the sizes expected above would not hold, so no test is run.
    if (!UseOffscreenScreens(folder, screens))
        return 2;
    QApplication app(argc, argv);
    tst_Zoom test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_zoom.moc"
