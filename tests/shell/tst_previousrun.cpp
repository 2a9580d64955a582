// Show Previous Run: the run before faintly under the canvas's drawing and
// the last run under the preview's, the changed pixels outlined, the lines
// changed named; never in the drawing that is saved, copied, printed or
// described.

#include "ShellFixture.h"
#include "shell/canvas/CanvasControls.h"
#include "shell/canvas/CanvasView.h"
#include "shell/canvas/DrawingExport.h"
#include "shell/editor/EditorText.h"
#include "shell/preview/CanvasGhost.h"
#include "shell/preview/GhostPicture.h"
#include "shell/preview/LineChanges.h"
#include "shell/preview/LivePreview.h"
#include "shell/preview/PreviewPane.h"
#include "shell/preview/PreviewTexts.h"

#include <QAction>
#include <QApplication>
#include <QPainter>
#include <QStandardPaths>
#include <QTest>

namespace {
const QString First = QStringLiteral("#BEGIN\r\nDrawEllipse(2000,1900,600);\r\nPlot(300,300);\r\nEND.\r\n");
const QString Second = QStringLiteral("#BEGIN\r\nDrawEllipse(5000,1900,600);\r\nPlot(300,300);\r\nEND.\r\n");

// QImage's comparison takes the format into account, so images from different sources are brought
// to one format first; then only their colours decide.
QImage Rgb(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }

// Paints the canvas through the export's own page painting, so that whatever it would add to a
// page shows up in a comparison of two such pages.
QImage Page(const ImageCanvas& canvas)
{
    QImage page(600, 400, QImage::Format_RGB32);
    // A new QImage's pixels are uninitialised; without the fill two pages could differ where
    // nothing was painted.
    page.fill(Qt::white);
    QPainter painter(&page);
    DrawingExport::PaintPage(painter, QRectF(page.rect()), canvas);
    return page;
}
}

// The tests share no state: those that need a window build their own ShellFixture, so a run left
// open or a ghost left on in one cannot reach the next.
class tst_PreviousRun : public QObject {
    Q_OBJECT

private slots:
    void overlayIsFaintAndOutlined();
    void changedLines_data();
    void changedLines();
    void offAtStartAndAfterOneRun();
    void secondRunShowsTheFirstUnderIt();
    void neverInTheExportedDrawing();
    void previewShowsTheLastRunUnderIt();

private:
    static void RunTwice(Form1& form, bool ghost);
};

// Where the current picture shows its background, the previous pixel at
// Faint strength; the changed pixels ringed by dark and light dots; the
// rest clear.
void tst_PreviousRun::overlayIsFaintAndOutlined()
{
    QImage previous(20, 10, QImage::Format_RGB32);
    previous.fill(qRgb(255, 255, 255));
    QImage current = previous;
    // One change of each kind: at 5, 5 something was there and is gone, at 12, 5 something is new.
    // Each counts as one changed pixel, hence 2.
    previous.setPixel(5, 5, qRgb(0, 0, 255));
    current.setPixel(12, 5, qRgb(255, 0, 0));
    const QImage overlay = GhostPicture::Overlay(previous, current, qRgb(255, 255, 255));
    QCOMPARE(GhostPicture::ChangedPixels(previous, current), 2);
    const QRgb faint = overlay.pixel(5, 5);
    QCOMPARE(qAlpha(faint), 255);
    // Blue mixed with the white background keeps blue at 255 while red rises from 0 towards 255.
    // The faintness is in the colour, as the pixel itself is opaque.
    QVERIFY(qBlue(faint) == 255 && qRed(faint) > 100 && qRed(faint) < 255);
    // The new pixel stays the current picture's own.
    QCOMPARE(qAlpha(overlay.pixel(12, 5)), 0);
    for (const QPoint ring : {QPoint(4, 5), QPoint(6, 5), QPoint(5, 4), QPoint(5, 6), QPoint(11, 5), QPoint(12, 6)}) {
        // The alpha is masked off so that the colour alone is compared with pure black or white;
        // the opacity has its own check below.
        const QRgb dot = overlay.pixel(ring) & 0xFFFFFF;
        QVERIFY2(dot == 0 || dot == 0xFFFFFF, qPrintable(QStringLiteral("%1,%2").arg(ring.x()).arg(ring.y())));
        QCOMPARE(qAlpha(overlay.pixel(ring)), 255);
    }
    QCOMPARE(qAlpha(overlay.pixel(0, 0)), 0);
    // Between the two changes, 3 pixels from one and 4 from the other: the rings must not reach
    // this far.
    QCOMPARE(qAlpha(overlay.pixel(8, 5)), 0);
}

// Line numbers count from 1 in the newer text. removedBefore is 0 when nothing was only taken out.
void tst_PreviousRun::changedLines_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QList<int>>("lines");
    QTest::addColumn<int>("removedBefore");
    QTest::addColumn<QString>("text");
    QTest::newRow("one line") << "a\r\nb\r\nc\r\n" << "a\r\nB\r\nc\r\n" << QList<int>{2} << 0
                              << "Changed since the previous run: line 2";
    QTest::newRow("two apart") << "a\r\nb\r\nc\r\nd\r\n" << "A\r\nb\r\nc\r\nD\r\n" << QList<int>{1, 4} << 0
                               << "Changed since the previous run: lines 1, 4";
    QTest::newRow("added") << "a\r\nc\r\n" << "a\r\nb\r\nb2\r\nc\r\n" << QList<int>{2, 3} << 0
                           << "Changed since the previous run: lines 2-3";
    QTest::newRow("taken out") << "a\r\nb\r\nc\r\n" << "a\r\nc\r\n" << QList<int>{} << 2
                               << "Changed since the previous run: lines taken out before line 2";
    QTest::newRow("the same") << "a\r\nb\r\n" << "a\r\nb\r\n" << QList<int>{} << 0 << PreviewTexts::Unchanged;
}

void tst_PreviousRun::changedLines()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QList<int>, lines);
    QFETCH(int, removedBefore);
    QFETCH(QString, text);
    const LineChanges changes = ChangedLines(before, after);
    QCOMPARE(changes.lines, lines);
    QCOMPARE(changes.removedBefore, removedBefore);
    QCOMPARE(ChangesText(changes), text);
}

// Leaves the form in the second run, since Stop hides the ghost; only the first run is stopped, so
// that the text can be replaced and run again.
void tst_PreviousRun::RunTwice(Form1& form, bool ghost)
{
    form.Preview().SetGhostOn(ghost);
    for (const QString& program : {First, Second}) {
        form.Text1()->ReplaceText(program);
        form.Click(MenuItem::mnuComp);
        if (program == First)
            form.Click(MenuItem::mnuStopComp);
    }
}

void tst_PreviousRun::offAtStartAndAfterOneRun()
{
    ShellFixture fixture;
    QVERIFY(!fixture.form->Preview().GhostOn());
    fixture.form->Text1()->ReplaceText(First);
    fixture.form->Item(MenuItem::mnuPreviousRun)->trigger();
    QVERIFY(fixture.form->Item(MenuItem::mnuPreviousRun)->isChecked());
    QVERIFY(fixture.form->Preview().GhostOn());
    // The form is never shown here, so isVisible would be false whatever the ghost did; isHidden
    // tells whether the ghost itself was hidden.
    fixture.form->Click(MenuItem::mnuComp);
    // One run: nothing before it to show.
    QVERIFY(fixture.form->Preview().Ghost()->isHidden());
}

void tst_PreviousRun::secondRunShowsTheFirstUnderIt()
{
    ShellFixture fixture;
    Form1& form = *fixture.form;
    // A child widget counts as visible only when its window is shown, which the isVisible checks
    // below rely on.
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    RunTwice(form, true);
    CanvasGhost& ghost = *form.Preview().Ghost();
    QVERIFY(ghost.isVisible());
    // The first circle, gone, shows faintly where the second left the background.
    const QImage overlay = ghost.Overlay();
    // The right edge of the first circle: 2000 / 15 + 40 = 173 and 1900 / 15 = 126, well clear of
    // the second circle, which starts at 293.
    QCOMPARE(qAlpha(overlay.pixel(2000 / 15 + 40, 1900 / 15)), 255);
    // Beside the dot at 20, 20, which both runs drew alike: the overlay stays clear.
    QCOMPARE(qAlpha(overlay.pixel(300 / 15 + 1, 300 / 15)), 0);
    QCOMPARE(form.PCode()->Controls()->Strip(), QStringLiteral("Changed since the previous run: line 2"));
    // On the screen, not in the canvas's picture.
    const QImage screen = Rgb(form.PCode()->grab().toImage());
    QVERIFY(screen != Rgb(form.Canvas().Image()));
    // Off again: gone.
    form.Preview().SetGhostOn(false);
    QVERIFY(ghost.isHidden());
    QVERIFY(form.PCode()->Controls()->Strip().isEmpty());
    // Stop takes it away too.
    form.Preview().SetGhostOn(true);
    // Switching it on again within the same run brings the ghost back without a new run.
    QVERIFY(ghost.isVisible());
    form.Click(MenuItem::mnuStopComp);
    QVERIFY(ghost.isHidden());
}

void tst_PreviousRun::neverInTheExportedDrawing()
{
    ShellFixture with;
    ShellFixture without;
    RunTwice(*with.form, true);
    RunTwice(*without.form, false);
    QVERIFY(with.form->Preview().Ghost()->isVisible() || !with.form->isVisible());
    // Proves that there is a ghost to leave out; without it the comparisons below would hold
    // trivially. The form is not shown, so visibility alone cannot tell.
    QVERIFY(!with.form->Preview().Ghost()->Overlay().isNull());
    QCOMPARE(Rgb(with.form->Canvas().Image()), Rgb(without.form->Canvas().Image()));
    QCOMPARE(Page(with.form->Canvas()), Page(without.form->Canvas()));
    QCOMPARE(with.form->PCode()->accessibleDescription(), without.form->PCode()->accessibleDescription());
}

void tst_PreviousRun::previewShowsTheLastRunUnderIt()
{
    ShellFixture fixture;
    Form1& form = *fixture.form;
    LivePreview& preview = form.Preview();
    preview.SetOn(true);
    preview.SetGhostOn(true);
    form.Text1()->ReplaceText(First);
    form.Click(MenuItem::mnuComp);
    form.Click(MenuItem::mnuStopComp);
    // Taken before the edit, so that the wait below can tell the picture of the new text from one
    // shown earlier.
    const quint64 before = preview.Pane()->PicturesShown();
    form.Text1()->ReplaceText(Second);
    // Not pending and not running could also hold before the edit is taken up; the higher count
    // shows that a new picture has arrived.
    QTRY_VERIFY_WITH_TIMEOUT(!preview.Pending() && !preview.Running() && preview.Pane()->PicturesShown() > before, 20000);
    QVERIFY(preview.Pane()->GhostShown());
    QCOMPARE(preview.Pane()->NoteLine(), QStringLiteral("Changed since the previous run: line 2"));
    // The preview's picture stays the drawing alone; what the pane shows holds the ghost.
    const QImage alone = Rgb(preview.Pane()->Picture().image);
    QVERIFY(preview.Pane()->ShownAt1x() != alone);
    form.Click(MenuItem::mnuComp);
    // Running the same text for real must give exactly the picture the preview showed.
    QCOMPARE(alone, Rgb(form.Canvas().Image()));
    // During the run on view, the pane keeps its drawing without a ghost.
    QVERIFY(!preview.Pane()->GhostShown());
    QVERIFY(preview.Pane()->NoteLine().isEmpty());
    QCOMPARE(Rgb(preview.Pane()->Picture().image), alone);
}

int main(int argc, char** argv)
{
    // Set before the application and its windows exist, so that the paths QStandardPaths gives out
    // are the test locations from the start, not the user's own.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    tst_PreviousRun test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_previousrun.moc"
