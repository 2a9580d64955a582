// The canvas on a screen of two device pixels to a pixel (QT_SCALE_FACTOR=2,
// set before the application starts): circles and texts are drawn at the
// screen's resolution with smooth edges, not as doubled pixels, and a
// drawing that grows between paints is drawn on, not started again.

#include "shell/canvas/CanvasView.h"
#include "shell/common/ZoomValue.h"
#include "statements/DrawingReplay.h"
#include "statements/ImageCanvas.h"

#include <QApplication>
#include <QTest>

namespace {
const QRgb White = 0xFFFFFFFF;
const QRgb Blue = 0xFF0000FF;

// Pixels that are neither the background nor the pen: the shades of an
// anti-aliased edge.
int Shades(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            n += p != White && p != Blue;
        }
    return n;
}

QImage Shown(CanvasView& view)
{
    view.update();
    QImage image = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(1);    // compared pixel by pixel
    return image;
}
}

class tst_canvasview2x : public QObject {
    Q_OBJECT

private slots:
    void init();
    void circlesAreDrawnAtTheScreensResolution();
    void aGrowingDrawingIsDrawnOn();
    void pastTheBoundTheViewShowsThePicture();

private:
    const ZoomValue zoom;
    std::unique_ptr<ImageCanvas> canvas;
    std::unique_ptr<CanvasView> view;
};

void tst_canvasview2x::init()
{
    canvas = std::make_unique<ImageCanvas>();
    canvas->SetBackColour(0xFFFFFF);
    view = std::make_unique<CanvasView>(*canvas, zoom, nullptr);
    view->resize(498, 261);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    QCOMPARE(view->devicePixelRatioF(), 2.0);
}

void tst_canvasview2x::circlesAreDrawnAtTheScreensResolution()
{
    canvas->Circle(3735, 1957, 1500, 0xFF0000);
    const QImage shown = Shown(*view);
    QCOMPARE(shown.size(), QSize(996, 522));
    const QImage doubled = canvas->Image().scaled(996, 522).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(Shades(doubled), 0);
    // Smooth edges all round the ring, and the ring where the picture has it.
    QVERIFY2(Shades(shown) > 400, qPrintable(QString::number(Shades(shown))));
    QCOMPARE(shown.pixel(2 * 249 + 1, 2 * (130 - 100) + 1), Blue);
    QCOMPARE(shown, DrawingReplay::Scaled(canvas->Image(), canvas->Record(), 2));
}

void tst_canvasview2x::aGrowingDrawingIsDrawnOn()
{
    canvas->Circle(1500, 1500, 600, 0xFF0000);
    Shown(*view);
    canvas->Print(QStringLiteral("later"));
    canvas->SetPoint(6000, 3000, 0xFF0000);
    QCOMPARE(Shown(*view), DrawingReplay::Scaled(canvas->Image(), canvas->Record(), 2));
    canvas->SetBackColour(0x00FF00);     // a fill starts the drawing again
    canvas->Circle(3000, 1500, 300, 0xFF);
    QCOMPARE(Shown(*view), DrawingReplay::Scaled(canvas->Image(), canvas->Record(), 2));
}

void tst_canvasview2x::pastTheBoundTheViewShowsThePicture()
{
    for (std::size_t i = 0; i <= DrawingRecord::MaxOperations; ++i)
        canvas->SetPoint(float(i % 498) * 15, float(i / 498 % 261) * 15, 0xFF);
    QVERIFY(!canvas->Record().Whole());
    QCOMPARE(Shown(*view), canvas->Image().scaled(996, 522));
}

int main(int argc, char** argv)
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    tst_canvasview2x test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_canvasview2x.moc"
