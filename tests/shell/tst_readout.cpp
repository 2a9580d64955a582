// The coordinate readout over the canvas: the point under the mouse in
// twips (Plot, DrawEllipse, CurrentX, CurrentY) and in pixels (DrawLine),
// shown while the mouse moves over the canvas and gone when it leaves.

#include "ShellFixture.h"

#include "shell/CanvasView.h"

#include <QTest>
#include <QToolTip>

class tst_Readout : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { fixture.reset(); }

    void readoutNamesBothUnits_data();
    void readoutNamesBothUnits();
    void movingOverTheCanvasShowsThePoint_data();
    void movingOverTheCanvasShowsThePoint();
    void leavingOrStoppingHidesIt();

private:
    Form1& form() { return *fixture->form; }
    std::unique_ptr<ShellFixture> fixture;
};

void tst_Readout::init()
{
    fixture = std::make_unique<ShellFixture>();
    form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&form()));
    form().Click(MenuItem::mnuComp);
    QVERIFY(!form().PCode->isHidden());
}

void tst_Readout::readoutNamesBothUnits_data()
{
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QString>("readout");
    QTest::newRow("top left") << QPoint(0, 0)
        << "x 0, y 0 twips (Plot, DrawEllipse, CurrentX, CurrentY)\nx 0, y 0 pixels (DrawLine)";
    QTest::newRow("one pixel in") << QPoint(1, 1)
        << "x 15, y 15 twips (Plot, DrawEllipse, CurrentX, CurrentY)\nx 1, y 1 pixels (DrawLine)";
    QTest::newRow("100, 50") << QPoint(100, 50)
        << "x 1500, y 750 twips (Plot, DrawEllipse, CurrentX, CurrentY)\nx 100, y 50 pixels (DrawLine)";
    QTest::newRow("bottom right") << QPoint(497, 260)
        << "x 7455, y 3900 twips (Plot, DrawEllipse, CurrentX, CurrentY)\nx 497, y 260 pixels (DrawLine)";
}

void tst_Readout::readoutNamesBothUnits()
{
    QFETCH(QPoint, pixel);
    QFETCH(QString, readout);
    QCOMPARE(CanvasView::Readout(pixel), readout);
}

void tst_Readout::movingOverTheCanvasShowsThePoint_data()
{
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<int>("twipsX");
    QTest::addColumn<int>("twipsY");
    QTest::newRow("near the corner") << QPoint(2, 3) << 30 << 45;
    QTest::newRow("middle") << QPoint(249, 130) << 3735 << 1950;
    QTest::newRow("far corner") << QPoint(497, 260) << 7455 << 3900;
}

// The move comes through the window, as the desktop delivers it: the
// canvas sees it only because it follows the mouse without a button down.
void tst_Readout::movingOverTheCanvasShowsThePoint()
{
    QFETCH(QPoint, pixel);
    QFETCH(int, twipsX);
    QFETCH(int, twipsY);
    QCOMPARE(form().PCode->ShownReadout(), QString());
    QTest::mouseMove(form().PCode, pixel);
    const QString shown = form().PCode->ShownReadout();
    QVERIFY2(shown.startsWith(QStringLiteral("x %1, y %2 twips").arg(twipsX).arg(twipsY)), qPrintable(shown));
    QVERIFY2(shown.contains(QStringLiteral("x %1, y %2 pixels").arg(pixel.x()).arg(pixel.y())), qPrintable(shown));
    QCOMPARE(shown, CanvasView::Readout(pixel));
    QCOMPARE(QToolTip::text(), shown);
}

void tst_Readout::leavingOrStoppingHidesIt()
{
    QTest::mouseMove(form().PCode, QPoint(10, 10));
    QVERIFY(!form().PCode->ShownReadout().isEmpty());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(form().PCode, &leave);
    QCOMPARE(form().PCode->ShownReadout(), QString());
    QTest::mouseMove(form().PCode, QPoint(20, 20));
    QVERIFY(!form().PCode->ShownReadout().isEmpty());
    form().Click(MenuItem::mnuStopComp);
    QCOMPARE(form().PCode->ShownReadout(), QString());
}

QTEST_MAIN(tst_Readout)
#include "tst_readout.moc"
