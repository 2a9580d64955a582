// A start on a screen of two device pixels to a pixel (QT_SCALE_FACTOR=2,
// set before the application starts, on a 1920 by 1080 offscreen screen):
// the desktop's scale applies, so the window opens at 100 % as its own
// 500 by 301 client, twice as many device pixels, with the canvas the
// record drawn at scale 2, as the 200 % zoom draws it on a plain screen.

#include "ShellFixture.h"
#include "support/OffscreenScreens.h"

#include "shell/canvas/CanvasView.h"
#include "shell/editor/EditorText.h"
#include "statements/DrawingReplay.h"

#include <QApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

class tst_Zoom2x : public QObject {
    Q_OBJECT

private slots:
    void theDesktopsScaleAppliesAtStart();
    void theScreenHoldsTheZoomInItsOwnPixels();
};

void tst_Zoom2x::theDesktopsScaleAppliesAtStart()
{
    ShellFixture fixture;
    Form1& form = *fixture.form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.devicePixelRatio(), 2.0);
    QCOMPARE(form.ZoomPercent(), 100);
    QVERIFY(form.Item(MenuItem::mnuZoom100)->isChecked());
    QCOMPARE(form.centralWidget()->size(), QSize(500, 301));
    EditorText::SetWholeText(*form.Text1(), QStringLiteral("#BEGIN\r\nBkColour=clWhite;\r\nDrawLine(300,200);\r\n"
                                                          "DrawEllipse(3000,2000,900);\r\nTextOut(Big);\r\n"));
    form.Click(MenuItem::mnuComp);
    QImage shown = form.PCode()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    shown.setDevicePixelRatio(1);
    QCOMPARE(shown.size(), QSize(996, 522));
    QCOMPARE(shown, DrawingReplay::Scaled(form.Canvas().Image(), form.Canvas().Record(), 2));
}

// 960 by 540 of the screen's own pixels: 150 % is the largest that fits.
void tst_Zoom2x::theScreenHoldsTheZoomInItsOwnPixels()
{
    ShellFixture fixture;
    Form1& form = *fixture.form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.screen()->availableGeometry().size(), QSize(960, 540));
    form.SetZoom(200);
    QCOMPARE(form.ZoomPercent(), 150);
    QVERIFY(!form.Item(MenuItem::mnuZoom200)->isEnabled());
    QVERIFY(form.screen()->availableGeometry().contains(form.frameGeometry()));
}

int main(int argc, char** argv)
{
    qputenv("QT_SCALE_FACTOR", "2");
    QTemporaryDir folder;
    const QByteArray screens = R"({"screens": [{"name": "wide", "x": 0, "y": 0, "width": 1920, "height": 1080}]})";
    if (!UseOffscreenScreens(folder, screens))
        return 2;
    QApplication app(argc, argv);
    tst_Zoom2x test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_zoom2x.moc"
