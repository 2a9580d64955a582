// The window's newer parts at their edges: a zoom in run mode leaves the
// editor as a zoom in the editor does; Try it runs beside the help window,
// from a fresh start's state, and puts the pupil's state back at Stop; the
// strip never covers what the step it names drew; the aim takes the
// nearest stroke; the strip's words for a long line are those of the
// whole line cut; the first run's hint comes and goes; a large desktop font
// cuts none of the canvas's controls.

#include "ShellFixture.h"

#include "host/HostConstants.h"
#include "host/widgets/BoxForms.h"
#include "shell/canvas/CanvasControls.h"
#include "shell/canvas/CanvasView.h"
#include "shell/canvas/StripWords.h"
#include "shell/editor/EditorText.h"
#include "shell/editor/LineNumberGutter.h"
#include "shell/help/ExampleTrial.h"
#include "shell/help/HelpWindow.h"
#include "shell/run/RunConductor.h"
#include "shell/common/ShellTexts.h"
#include "statements/CanvasDesign.h"
#include "statements/RunHistory.h"
#include "support/OffscreenScreens.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSlider>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

namespace {
QString Example(const QString& name)
{
    QFile file(QStringLiteral(QZ_SOURCE_DIR "/examples/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(file.readAll());
}

// The pixels of the canvas that step changed, in its own pixels.
QList<QPoint> Changed(const QImage& before, const QImage& after)
{
    QList<QPoint> changed;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                changed.append(QPoint(x, y));
    return changed;
}

// The canvas of a fresh workbench as it stood after step k of source.
QImage FreshRunTo(const QString& source, int k)
{
    RecordingHost host;
    ImageCanvas canvas;
    RunSession session(canvas, host);
    session.SetStepListener([&](const RunStep& step) {
        if (step.n > k)
            session.StopAsked().Ask();
    });
    session.Run(source);
    return canvas.Image();
}

bool Covers(const QRect& viewRect, const QList<QPoint>& pixels, int zoom)
{
    if (viewRect.isEmpty())
        return false;
    for (const QPoint& p : pixels)
        if (viewRect.intersects(QRect(p * zoom / 100, QSize(1, 1) * zoom / 100)))
            return true;
    return false;
}
}

class tst_OverlayEdges : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { fixture.reset(); }

    void aZoomInRunModeLeavesTheEditorAsInEditMode_data();
    void aZoomInRunModeLeavesTheEditorAsInEditMode();
    void tryItRunsBesideTheHelpWindowFromAFreshStart();
    void theStripNeverCoversWhatItsStepDrew_data();
    void theStripNeverCoversWhatItsStepDrew();
    void theAimTakesTheNearestStroke_data();
    void theAimTakesTheNearestStroke();
    void theStripsWordsForALongLineAreThoseOfTheWholeLine_data();
    void theStripsWordsForALongLineAreThoseOfTheWholeLine();
    void theFirstRunShowsTheTimelineWithAHint();
    void aStepBackIsAsCrispAsTheWholeDrawing_data();
    void aStepBackIsAsCrispAsTheWholeDrawing();
    void aProgramsBoxIconFollowsTheZoom_data();
    void aProgramsBoxIconFollowsTheZoom();
    void aLargeFontCutsNoneOfTheControls_data();
    void aLargeFontCutsNoneOfTheControls();

private:
    Form1& form() { return *fixture->form; }
    void Run(const QString& source)
    {
        EditorText::SetWholeText(*form().Text1(), source);
        form().Click(MenuItem::mnuComp);
    }
    std::unique_ptr<ShellFixture> fixture;
};

void tst_OverlayEdges::init()
{
    fixture = std::make_unique<ShellFixture>();
    form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&form()));
}

void tst_OverlayEdges::aZoomInRunModeLeavesTheEditorAsInEditMode_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<bool>("duringTheRun");
    QTest::newRow("250 % after the run") << 250 << false;
    QTest::newRow("200 % during a watched run") << 200 << true;
    QTest::newRow("back to 100 % after the run") << 100 << false;
}

// The same text zoomed in the editor, and zoomed in run mode then stopped:
// the editor's geometry, its document's font, its gutter's rows and width.
void tst_OverlayEdges::aZoomInRunModeLeavesTheEditorAsInEditMode()
{
    QFETCH(int, percent);
    QFETCH(bool, duringTheRun);
    const QString source = QStringLiteral("#BEGIN\r\nPlot(300,300);\r\n\tTextOut(Hi);\r\nEND.\r\n");
    const int from = percent == 100 ? 250 : 100;
    form().SetZoom(from);
    EditorText::SetWholeText(*form().Text1(), source);
    form().SetZoom(percent);
    QApplication::processEvents();
    SourceEditor& editor = *form().Text1();
    const QRect geometry = editor.geometry();
    const QFont font = editor.document()->defaultFont();
    const qreal tabs = editor.document()->defaultTextOption().tabStopDistance();
    const int gutterWidth = editor.Gutter()->width();
    const QList<GutterRow> rows = editor.GutterRows(0, editor.viewport()->height());

    form().SetZoom(from);
    if (duringTheRun) {
        form().Conductor().SetWait([&](int) {
            for (int i = 0; i < 6 && form().ZoomPercent() != percent; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Plus, Qt::ControlModifier);
        });
        form().Click(MenuItem::mnuWatch);
    } else {
        form().Click(MenuItem::mnuComp);
        form().SetZoom(percent);
    }
    QCOMPARE(form().ZoomPercent(), percent);
    form().Click(MenuItem::mnuStopComp);
    QApplication::processEvents();
    QCOMPARE(EditorText::WholeText(editor), source);
    QCOMPARE(editor.geometry(), geometry);
    QCOMPARE(editor.document()->defaultFont(), font);
    QCOMPARE(editor.document()->defaultTextOption().tabStopDistance(), tabs);
    QCOMPARE(editor.Gutter()->width(), gutterWidth);
    QCOMPARE(editor.GutterRows(0, editor.viewport()->height()), rows);
    form().SetZoom(100);
}

// With the help window over the main window, Try it moves it aside (or
// down), raises the main window and runs the example on a fresh start's
// canvas; Stop brings the help window back and the pupil's colours and
// "#BEGIN" with it.
void tst_OverlayEdges::tryItRunsBesideTheHelpWindowFromAFreshStart()
{
    Run(QStringLiteral("#BEGIN\r\nBkColour=clAqua;\r\nTextColour=clRed;\r\n"));
    form().Click(MenuItem::mnuStopComp);
    const Colour pupilBack = form().Canvas().BackColour();
    const Colour pupilDraw = form().Session().Statements().DrawColour();
    form().Click(MenuItem::mnuKeyHelp);
    HelpWindow* help = form().HelpWindowShown();
    QVERIFY(help);
    QVERIFY(QTest::qWaitForWindowExposed(help));
    help->CentreOver(form());
    const QRect helpPlace = help->geometry();
    QVERIFY(help->frameGeometry().intersects(form().frameGeometry()));

    Colour backDuring = 0, drawDuring = 1;
    bool besideDuring = false;
    fixture->host.SetListener([&](const HostEvent&) {
        backDuring = form().Canvas().BackColour();
        drawDuring = form().Session().Statements().DrawColour();
        besideDuring = help->isMinimized() || !help->frameGeometry().intersects(form().frameGeometry());
    });
    // The guide's first example with a box: the box is where it is looked at.
    const QStringList programs = help->ExamplePrograms();
    qsizetype boxed = -1;
    for (qsizetype i = 0; i < programs.size() && boxed < 0; ++i)
        if (programs[i].contains(QStringLiteral("ShowMessage")) && !programs[i].contains(QStringLiteral("BkColour")))
            boxed = i;
    QVERIFY(boxed >= 0);
    emit help->TryIt(programs[boxed]);
    QVERIFY(form().Item(MenuItem::mnuStopComp)->isEnabled());
    QCOMPARE(backDuring, CanvasDesign::BackColour);
    QCOMPARE(drawDuring, Colour(0));
    QVERIFY(besideDuring);
    QVERIFY(help->SteppedAside());
    QTRY_COMPARE(QApplication::activeWindow(), &form());

    form().Click(MenuItem::mnuStopComp);
    QVERIFY(!help->SteppedAside());
    QVERIFY(!help->isMinimized());
    QCOMPARE(help->geometry(), helpPlace);
    QCOMPARE(form().Canvas().BackColour(), pupilBack);
    QCOMPARE(form().Session().Statements().DrawColour(), pupilDraw);
    QVERIFY(form().Session().Driver().ProgramStarted());
}

void tst_OverlayEdges::theStripNeverCoversWhatItsStepDrew_data()
{
    QTest::addColumn<int>("percent");
    QTest::newRow("100 %") << 100;
    QTest::newRow("200 %") << 200;
}

// Every step of the house example on the timeline, and each step of it
// watched: the strip and the speed stand clear of the pixels the step
// drew (those before it, while watching), fills aside.
void tst_OverlayEdges::theStripNeverCoversWhatItsStepDrew()
{
    QFETCH(int, percent);
    form().SetZoom(percent);
    const QString house = Example(QStringLiteral("house.qz"));
    QVERIFY(!house.isEmpty());
    CanvasView& view = *form().PCode();
    CanvasControls& controls = *view.Controls();
    int watched = 0;
    QImage before;
    form().Conductor().SetWait([&](int) {
        // What the window shows now against what it showed at the last wait.
        const QImage now = form().Canvas().Image();
        if (!before.isNull()) {
            const QList<QPoint> drawn = Changed(before, now);
            if (drawn.size() < now.width() * now.height() / 2) {
                QVERIFY2(!Covers(controls.StripRect(), drawn, percent), qPrintable(controls.Strip()));
                QVERIFY2(!Covers(controls.SpeedRect(), drawn, percent), qPrintable(controls.Strip()));
            }
        }
        before = now;
        ++watched;
    });
    EditorText::SetWholeText(*form().Text1(), house);
    form().Click(MenuItem::mnuWatch);
    QVERIFY(watched > 10);

    form().Click(MenuItem::mnuStopComp);

    // On the timeline of a fresh workbench's run.
    fixture = std::make_unique<ShellFixture>();
    form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&form()));
    form().SetZoom(percent);
    CanvasView& fresh = *form().PCode();
    Run(house);
    const int steps = fresh.Controls()->Steps();
    QVERIFY(steps > 10);
    int checked = 0;
    QImage previous = FreshRunTo(house, 0);
    for (int k = 1; k < steps; ++k) {
        const QImage picture = FreshRunTo(house, k);
        const QList<QPoint> drawn = Changed(previous, picture);
        previous = picture;
        fresh.ShowStep(k);
        QCOMPARE(fresh.ShownStep(), k);
        if (drawn.isEmpty() || drawn.size() > CanvasDesign::PixelWidth * CanvasDesign::PixelHeight / 2)
            continue;
        ++checked;
        QVERIFY2(!Covers(fresh.Controls()->StripRect(), drawn, percent),
                 qPrintable(QStringLiteral("step %1: %2").arg(k).arg(fresh.Controls()->Strip())));
    }
    QVERIFY(checked > 5);
    form().SetZoom(100);
}

void tst_OverlayEdges::theAimTakesTheNearestStroke_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<QPoint>("pixel");    // of the canvas
    QTest::addColumn<QPoint>("offset");   // from its middle, in the view's pixels
    QTest::addColumn<int>("line");
    // A circle of radius 40 round 200, 100 (line 4); a line along y = 200
    // from x 20 to 120 (line 6); a dot at 300, 50 (7); a text from 350, 130
    // (10); the background's line 2.
    for (const int percent : {100, 200}) {
        const auto row = [percent](const char* name) -> QTestData& {
            return QTest::addRow("%s at %d %%", name, percent);
        };
        row("on the circle") << percent << QPoint(240, 100) << QPoint(0, 0) << 4;
        row("off the circle, outside") << percent << QPoint(240, 100) << QPoint(3, 0) << 4;
        row("off the circle, inside") << percent << QPoint(239, 100) << QPoint(-3, 0) << 4;
        row("far inside the circle") << percent << QPoint(200, 100) << QPoint(0, 0) << 2;
        row("just above the line") << percent << QPoint(60, 200) << QPoint(0, -3) << 6;
        row("beyond the line's end") << percent << QPoint(130, 200) << QPoint(0, 0) << 2;
        row("beside the dot") << percent << QPoint(301, 51) << QPoint(3, 0) << 7;
        row("by the text") << percent << QPoint(352, 137) << QPoint(0, 0) << 10;
        row("bare background") << percent << QPoint(450, 240) << QPoint(0, 0) << 2;
        row("too far off the circle") << percent << QPoint(240, 100) << QPoint(6, 0) << 2;
    }
}

// The line the readout names and a double-click goes to: the nearest
// stroke's within 3 pixels of the view at its zoom, else the background's.
void tst_OverlayEdges::theAimTakesTheNearestStroke()
{
    QFETCH(int, percent);
    QFETCH(QPoint, pixel);
    QFETCH(QPoint, offset);
    QFETCH(int, line);
    form().SetZoom(percent);
    Run(QStringLiteral("#BEGIN\r\n"                           // 1
                       "BkColour=clWhite;\r\n"                // 2
                       "TextColour=clBlack;\r\n"              // 3
                       "DrawEllipse(3000,1500,600);\r\n"      // 4 round 200, 100
                       "DrawLine(20,200);\r\n"                // 5 from the corner
                       "DrawLine(120,200);\r\n"               // 6 along y = 200
                       "Plot(4500,750);\r\n"                  // 7 at 300, 50
                       "CurrentX=5250;\r\n"                   // 8
                       "CurrentY=1950;\r\n"                   // 9
                       "TextOut(Here);\r\n"));                // 10 from 350, 130
    CanvasView& view = *form().PCode();
    const QPointF point = (QPointF(pixel) + QPointF(0.5, 0.5)) * percent / 100.0 + QPointF(offset);
    QCOMPARE(view.LineNear(point), line);
    form().SetZoom(100);
}

void tst_OverlayEdges::theStripsWordsForALongLineAreThoseOfTheWholeLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::newRow("short") << QStringLiteral("TextOut(Hello!);") << 400;
    QTest::newRow("a million characters") << QStringLiteral("TextOut(") + QString(1'000'000, u'x') + u')' << 400;
    QTest::newRow("a million, narrow") << QStringLiteral("DrawLine(") + QString(1'000'000, u'7') << 40;
    QTest::newRow("words and surrogates") << QString(20'000, u'a').replace(u'a', QStringLiteral("\U0001F600 ab ")) << 300;
    QTest::newRow("direction marks past the cut") << QString(5000, u'w') + QChar(0x202E) + QString(5000, u'z') << 200;
}

void tst_OverlayEdges::theStripsWordsForALongLineAreThoseOfTheWholeLine()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    const QFontMetrics metrics(form().PCode()->font());
    const QString whole = metrics.elidedText(ShellTexts::StripText(12, text), Qt::ElideRight, width);
    QCOMPARE(StripWords::Of(metrics, 12, text, width), whole);
}

// The first run that can be stepped through shows the timeline and the
// hint for a moment, then neither; the next run shows none.
void tst_OverlayEdges::theFirstRunShowsTheTimelineWithAHint()
{
    fixture = std::make_unique<ShellFixture>(true);
    form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&form()));
    CanvasView& view = *form().PCode();
    // Its going is waited for, not its three seconds.
    view.SetHintTime(0);
    const QImage drawing = [&] {
        Run(QStringLiteral("#BEGIN\r\nPlot(300,300);\r\nDrawEllipse(3000,2000,600);\r\n"));
        return form().Canvas().Image();
    }();
    QVERIFY(view.HintShown());
    QVERIFY(view.Controls()->TimelineShown());
    QCOMPARE(view.Controls()->Strip(), ShellTexts::TimelineHint);
    // The drawing itself holds none of it.
    QCOMPARE(form().Canvas().Image(), drawing);
    QTRY_VERIFY(!view.HintShown());
    QVERIFY(!view.Controls()->TimelineShown());
    QCOMPARE(view.Controls()->Strip(), QString());
    form().Click(MenuItem::mnuStopComp);
    Run(QStringLiteral("#BEGIN\r\nPlot(300,300);\r\n"));
    QVERIFY(!view.HintShown());
    QVERIFY(!view.Controls()->TimelineShown());
}

void tst_OverlayEdges::aStepBackIsAsCrispAsTheWholeDrawing_data()
{
    QTest::addColumn<int>("percent");
    for (const int percent : {100, 200, 300})
        QTest::addRow("%d %%", percent) << percent;
}

// The last step draws nothing: the step before it shows the very picture
// End shows, at the zoom's own resolution, not the canvas's enlarged.
void tst_OverlayEdges::aStepBackIsAsCrispAsTheWholeDrawing()
{
    QFETCH(int, percent);
    form().SetZoom(percent);
    Run(QStringLiteral("#BEGIN\r\nTextColour=clBlue;\r\nDrawEllipse(3000,2000,900);\r\nTextOut(Crisp);\r\n"
                       "DrawLine(300,200);\r\nTextColour=clRed;\r\n"));
    CanvasView& view = *form().PCode();
    const int last = view.Controls()->Steps();
    view.ShowStep(last);
    QTRY_VERIFY(view.Settled());
    view.Controls()->ShowTimeline(false);
    const QImage whole = view.grab().toImage();
    view.ShowStep(last - 1);
    QTRY_VERIFY(view.StepPictureShown() && view.Settled());
    view.Controls()->ShowTimeline(false);
    view.Controls()->HideStrip();
    QCOMPARE(view.grab().toImage(), whole);
    form().SetZoom(100);
}

void tst_OverlayEdges::aProgramsBoxIconFollowsTheZoom_data()
{
    QTest::addColumn<int>("percent");
    for (const int percent : {150, 250, 300})
        QTest::addRow("%d %%", percent) << percent;
}

// The box's icon is the style's size for it at the zoom, drawn that large.
void tst_OverlayEdges::aProgramsBoxIconFollowsTheZoom()
{
    QFETCH(int, percent);
    form().SetZoom(percent);
    QCOMPARE(form().ZoomPercent(), percent);
    const auto box = BoxForms::MessageBox(QStringLiteral("Hello"), MsgStyle::Information, QString(), &form());
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    const int wanted = box->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, box.get());
    QVERIFY(wanted >= 32 * percent / 100 - 1);
    const auto* icon = box->findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
    QVERIFY(icon);
    const QPixmap shown = icon->pixmap();
    QCOMPARE(qRound(shown.width() / shown.devicePixelRatio()), wanted);
    box->hide();
    form().SetZoom(100);
}

void tst_OverlayEdges::aLargeFontCutsNoneOfTheControls_data()
{
    QTest::addColumn<double>("points");   // the desktop's font; 0 for its own
    QTest::addColumn<int>("percent");
    QTest::newRow("a 20 pt font") << 20.0 << 100;
    QTest::newRow("300 %") << 0.0 << 300;
    QTest::newRow("a 14 pt font at 200 %") << 14.0 << 200;
}

// The speed, the strip, the notice and the readout, the menus' items and
// the Examples' titles: each as wide as its words.
void tst_OverlayEdges::aLargeFontCutsNoneOfTheControls()
{
    QFETCH(double, points);
    QFETCH(int, percent);
    const QFont own = QApplication::font();
    if (points > 0) {
        QFont large = own;
        large.setPointSizeF(points);
        QApplication::setFont(large);
    }
    fixture = std::make_unique<ShellFixture>();
    form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&form()));
    form().SetZoom(percent);
    QCOMPARE(form().ZoomPercent(), percent);
    CanvasView& view = *form().PCode();
    CanvasControls& controls = *view.Controls();
    const auto whole = [](const QLabel* label) {
        return label && !label->text().contains(QChar(0x2026))
               && label->contentsRect().width() >= label->fontMetrics().boundingRect(label->contentsRect(), label->wordWrap() ? Qt::TextWordWrap : 0, label->text()).width();
    };
    QStringList cut;
    form().Conductor().SetWait([&](int) {
        QApplication::processEvents();
        for (const char* name : {"Strip"})
            if (!whole(view.findChild<QLabel*>(QString::fromLatin1(name))))
                cut << view.findChild<QLabel*>(QString::fromLatin1(name))->text();
        const auto* speedWords = controls.SpeedSlider()->parentWidget()->findChild<QLabel*>();
        if (!whole(speedWords))
            cut << speedWords->text();
        if (controls.StripRect().intersects(controls.SpeedRect()))
            cut << QStringLiteral("the strip under the speed");
    });
    EditorText::SetWholeText(*form().Text1(), QStringLiteral("#BEGIN\r\nPlot(3000,3000);\r\nTextOut(Hello!);\r\n"));
    form().Click(MenuItem::mnuWatch);
    view.SetNotice(ShellTexts::StoppedAt(3));
    if (!whole(view.findChild<QLabel*>(QStringLiteral("Notice"))))
        cut << view.Notice();
    QTest::mouseMove(&view, QPoint(view.width() * 9 / 10, view.height() / 2));
    QTRY_VERIFY(!view.ShownReadout().isEmpty());
    if (!whole(view.findChild<QLabel*>(QStringLiteral("Readout"))) || !view.rect().contains(view.ReadoutRect()))
        cut << view.ShownReadout();
    form().Click(MenuItem::mnuStopComp);
    // Each item holds its words, its key and the room for its check and
    // icon on either side, which the style's drawing takes from it.
    for (QMenu* menu : form().menuBar()->findChildren<QMenu*>()) {
        menu->popup(QPoint(0, 0));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        const QFontMetrics metrics = menu->fontMetrics();
        const int icon = menu->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, menu);
        for (QAction* action : menu->actions()) {
            if (action->isSeparator() || action->text().isEmpty())
                continue;
            const QString words = QString(action->text()).remove(u'&');
            const int needed = metrics.horizontalAdvance(words) + metrics.horizontalAdvance(action->shortcut().toString()) + 2 * icon;
            if (menu->actionGeometry(action).width() < needed)
                cut << words;
        }
        menu->hide();
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'|')));
    fixture.reset();
    QApplication::setFont(own);
}

// A screen that holds every size.
int main(int argc, char** argv)
{
    QTemporaryDir folder;
    if (!UseOffscreenScreens(folder, R"({"screens": [{"name": "wide", "x": 0, "y": 0, "width": 1920, "height": 1080}]})"))
        return 2;
    QApplication app(argc, argv);
    tst_OverlayEdges test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_overlayedges.moc"
