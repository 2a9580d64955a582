// The coordinate readout over the canvas: one short line with the point
// under the mouse in twips (Plot, DrawEllipse, CurrentX, CurrentY) and in
// pixels (DrawLine), shown once the mouse rests, following it from then
// on, always inside the canvas and so inside the window, gone when the
// mouse leaves, and switched off from the canvas's menu.

#include "ShellFixture.h"

#include "shell/canvas/CanvasView.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QTest>

class tst_Readout : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { fixture.reset(); }

    void readoutIsOneShortLine_data();
    void readoutIsOneShortLine();
    void restingShowsThePoint();
    void followsTheMouseOnceShown();
    void staysInsideTheCanvasAtItsCorners_data();
    void staysInsideTheCanvasAtItsCorners();
    void leavingOrStoppingHidesIt();
    void showCoordinatesSwitchesItOff();
    void hidesWhileAMenuOrADialogIsOpen_data();
    void hidesWhileAMenuOrADialogIsOpen();

private:
    Form1& form() { return *fixture->form; }
    // Moves to pixel and waits for the readout that the rest brings.
    void RestAt(QPoint pixel);
    std::unique_ptr<ShellFixture> fixture;
};

void tst_Readout::init()
{
    fixture = std::make_unique<ShellFixture>();
    // The readout is waited for as it comes; the rest itself is not.
    form().PCode()->SetRest(0);
    form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&form()));
    form().Click(MenuItem::mnuComp);
    QVERIFY(!form().PCode()->isHidden());
}

void tst_Readout::RestAt(QPoint pixel)
{
    QTest::mouseMove(form().PCode(), pixel);
    QTRY_VERIFY(!form().PCode()->ShownReadout().isEmpty());
}

void tst_Readout::readoutIsOneShortLine_data()
{
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QString>("readout");
    QTest::newRow("top left") << QPoint(0, 0) << QString::fromUtf8("x 0, y 0 twips · 0, 0 px");
    QTest::newRow("one pixel in") << QPoint(1, 1) << QString::fromUtf8("x 15, y 15 twips · 1, 1 px");
    QTest::newRow("101, 100") << QPoint(101, 100) << QString::fromUtf8("x 1515, y 1500 twips · 101, 100 px");
    QTest::newRow("bottom right") << QPoint(497, 260) << QString::fromUtf8("x 7455, y 3900 twips · 497, 260 px");
}

void tst_Readout::readoutIsOneShortLine()
{
    QFETCH(QPoint, pixel);
    QFETCH(QString, readout);
    QCOMPARE(CanvasView::Readout(pixel), readout);
}

// A move alone shows nothing: only a rest of half a second does.
void tst_Readout::restingShowsThePoint()
{
    CanvasView& view = *form().PCode();
    QTest::mouseMove(&view, QPoint(101, 100));
    QCOMPARE(view.ShownReadout(), QString());
    QVERIFY(view.RestTimer().isActive());
    QCOMPARE(CanvasView::RestMs, 500);
    QTRY_COMPARE(view.ShownReadout(), QString::fromUtf8("x 1515, y 1500 twips · 101, 100 px"));
}

void tst_Readout::followsTheMouseOnceShown()
{
    CanvasView& view = *form().PCode();
    RestAt(QPoint(50, 40));
    const QRect before = view.ReadoutRect();
    QTest::mouseMove(&view, QPoint(120, 90));
    QCOMPARE(view.ShownReadout(), CanvasView::Readout(QPoint(120, 90)));
    QCOMPARE(view.ReadoutRect().topLeft(), before.topLeft() + QPoint(70, 50));
}

void tst_Readout::staysInsideTheCanvasAtItsCorners_data()
{
    QTest::addColumn<QPoint>("pixel");
    QTest::newRow("top left") << QPoint(0, 0);
    QTest::newRow("top right") << QPoint(497, 0);
    QTest::newRow("bottom left") << QPoint(0, 260);
    QTest::newRow("bottom right") << QPoint(497, 260);
    QTest::newRow("middle") << QPoint(249, 130);
}

// Narrow, one line high, wholly inside the canvas and the window, and
// never under the mouse, which would hide what it points at.
void tst_Readout::staysInsideTheCanvasAtItsCorners()
{
    QFETCH(QPoint, pixel);
    CanvasView& view = *form().PCode();
    RestAt(pixel);
    const QRect shown = view.ReadoutRect();
    QVERIFY2(view.rect().contains(shown), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())));
    const QRect inWindow(view.mapTo(&form(), shown.topLeft()), shown.size());
    QVERIFY(form().rect().contains(inWindow));
    QVERIFY2(shown.width() <= 240, qPrintable(QString::number(shown.width())));
    QVERIFY(shown.height() < 2 * view.fontMetrics().height());
    QVERIFY(!shown.contains(pixel));
}

void tst_Readout::leavingOrStoppingHidesIt()
{
    RestAt(QPoint(10, 10));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(form().PCode(), &leave);
    QCOMPARE(form().PCode()->ShownReadout(), QString());
    QVERIFY(!form().PCode()->RestTimer().isActive());
    RestAt(QPoint(20, 20));
    form().Click(MenuItem::mnuStopComp);
    QCOMPARE(form().PCode()->ShownReadout(), QString());
}

// Off, it stays off for the rest of the workbench's run: through Stop and
// the next Compile.
void tst_Readout::showCoordinatesSwitchesItOff()
{
    CanvasView& view = *form().PCode();
    RestAt(QPoint(30, 30));
    QAction* item = form().ShowCoordinatesItem();
    QCOMPARE(item->text(), QStringLiteral("Show C&oordinates"));
    item->trigger();
    QVERIFY(!item->isChecked());
    QCOMPARE(view.ShownReadout(), QString());
    form().Click(MenuItem::mnuStopComp);
    form().Click(MenuItem::mnuComp);
    QTest::mouseMove(&view, QPoint(60, 60));
    QVERIFY(!view.RestTimer().isActive());
    QCOMPARE(view.ShownReadout(), QString());
    item->trigger();
    RestAt(QPoint(70, 70));
}

void tst_Readout::hidesWhileAMenuOrADialogIsOpen_data()
{
    QTest::addColumn<bool>("dialog");
    QTest::newRow("the canvas's menu") << false;
    QTest::newRow("a modal dialog") << true;
}

// Nothing open over the window is drawn on by the readout; once it has
// gone, a rest of the mouse brings the readout back.
void tst_Readout::hidesWhileAMenuOrADialogIsOpen()
{
    QFETCH(bool, dialog);
    CanvasView& view = *form().PCode();
    RestAt(QPoint(40, 40));
    QString whileOpen = QStringLiteral("(not asked)");
    bool restingWhileOpen = true;
    std::unique_ptr<QWidget> open;
    if (dialog) {
        auto box = std::make_unique<QDialog>(&form());
        box->setModal(true);
        open = std::move(box);
    } else {
        auto menu = std::make_unique<QMenu>(&form());
        menu->addActions(view.actions());
        menu->popup(view.mapToGlobal(QPoint(40, 40)));
        open = std::move(menu);
    }
    open->show();
    QTRY_VERIFY(open->isVisible());
    whileOpen = view.ShownReadout();
    QTest::mouseMove(&view, QPoint(50, 50));
    // A rest that would bring it runs out.
    QTRY_VERIFY(!view.RestTimer().isActive());
    restingWhileOpen = !view.ShownReadout().isEmpty();
    open->hide();
    open.reset();
    QCOMPARE(whileOpen, QString());
    QVERIFY(!restingWhileOpen);
    QTest::mouseMove(&view, QPoint(60, 60));
    RestAt(QPoint(61, 61));
}

QTEST_MAIN(tst_Readout)
#include "tst_readout.moc"
