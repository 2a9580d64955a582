// The canvas at 100 %: the view shows the canvas's picture pixel for pixel.

#include "shell/canvas/CanvasView.h"
#include "shell/common/ZoomValue.h"
#include "statements/ImageCanvas.h"

#include <QApplication>
#include <QTest>

// Draws a circle, a word and a point on an ImageCanvas, then compares a grab of the CanvasView
// showing it with the canvas's own image.
class tst_canvasview : public QObject {
    Q_OBJECT

private slots:
    void showsThePicturePixelForPixel();
};

void tst_canvasview::showsThePicturePixelForPixel()
{
    ImageCanvas canvas;
    const ZoomValue zoom;
    CanvasView view(canvas, zoom, nullptr);
    view.resize(498, 261);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // A grab has device pixels, so its size matches the picture's only at ratio 1.
    QCOMPARE(view.devicePixelRatioF(), 1.0);
    canvas.Circle(3735, 1957, 1500, 0xFF0000);
    canvas.Print(QStringLiteral("Hello"));
    canvas.SetPoint(300, 300, 0xFF);
    view.update();
    // QImage equality includes the format, hence the conversion.
    QCOMPARE(view.grab().toImage().convertToFormat(QImage::Format_RGB32), canvas.Image());
}

QTEST_MAIN(tst_canvasview)
#include "tst_canvasview.moc"
