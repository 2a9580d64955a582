// The live preview beside the editor: what it draws against what Compile
// draws, newer texts first, what it counts and never carries out, and the
// window's size with it.

#include "ShellFixture.h"
#include "core/GuideExamples.h"
#include "engine/RunSession.h"
#include "files/ExampleCatalogue.h"
#include "shell/canvas/CanvasView.h"
#include "shell/editor/EditorText.h"
#include "shell/preview/LivePreview.h"
#include "shell/preview/PreviewPane.h"
#include "shell/preview/PreviewRun.h"
#include "shell/preview/PreviewTexts.h"
#include "shell/preview/PreviewWorker.h"
#include "shell/common/ClientLayout.h"
#include "shell/window/Zoom.h"
#include "statements/ImageCanvas.h"
#include "support/OffscreenScreens.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QDir Source(QStringLiteral(QZ_SOURCE_DIR));

QString Read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(file.readAll());
}

QImage Rgb(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

// A program that leaves every colour and the "#BEGIN" flag changed for the
// run after it.
const QString Setup = QStringLiteral("#BEGIN\r\nBkColour=clYellow;\r\nTextColour=clMagenta;\r\nMode(16);\r\nEND.\r\n");
}

class tst_LivePreview : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        fixture = std::make_unique<ShellFixture>();
        // The pictures are waited for as they come; the pause itself is not.
        preview().SetPause(0);
    }
    void cleanup() { fixture.reset(); }

    void offAtStart();
    void previewIsCompilesPicture_data();
    void previewIsCompilesPicture();
    void newerTextAbandonsOlderRun();
    void errorMidProgramShowsTheDrawingSoFar();
    void boxesBeepsAndPausesAreCountedNotCarriedOut();
    void countsLineReads_data();
    void countsLineReads();
    void geometryAtEachZoom_data();
    void geometryAtEachZoom();
    void runModeKeepsThePreviewAndTheWindowSize();

private:
    Form1& form() { return *fixture->form; }
    LivePreview& preview() { return form().Preview(); }
    // The text in the editor, the preview's picture once it is in.
    bool TypeAndWait(const QString& text);
    bool WaitForPicture(quint64 before);
    std::unique_ptr<ShellFixture> fixture;
};

bool tst_LivePreview::WaitForPicture(quint64 before)
{
    PreviewPane& pane = *preview().Pane();
    return QTest::qWaitFor([&] { return !preview().Pending() && !preview().Running() && pane.PicturesShown() > before; },
                           20000);
}

bool tst_LivePreview::TypeAndWait(const QString& text)
{
    const quint64 before = preview().Pane()->PicturesShown();
    form().Text1()->ReplaceText(text);
    return WaitForPicture(before);
}

void tst_LivePreview::offAtStart()
{
    QVERIFY(!preview().On());
    QVERIFY(!preview().GhostOn());
    QVERIFY(!form().Item(MenuItem::mnuLivePreview)->isChecked());
    QVERIFY(!form().Item(MenuItem::mnuPreviousRun)->isChecked());
    QVERIFY(preview().Pane()->isHidden());
    QCOMPARE(form().centralWidget()->size(), QSize(500, 301));
    // In the further menu, before its list of keys.
    const QList<QAction*> tools = form().menuBar()->findChild<QMenu*>(QStringLiteral("mnuTools"))->actions();
    QVERIFY(tools.contains(form().Item(MenuItem::mnuLivePreview)));
    QVERIFY(tools.indexOf(form().Item(MenuItem::mnuPreviousRun)) < tools.indexOf(form().Item(MenuItem::mnuKeys)));
    form().Text1()->ReplaceText(QStringLiteral("#BEGIN\r\nBeep;\r\n"));
    QVERIFY(!preview().Pending());
    QVERIFY(!preview().Running());
}

void tst_LivePreview::previewIsCompilesPicture_data()
{
    QTest::addColumn<QString>("program");
    const QDir examples(Source.filePath(QStringLiteral("examples")));
    for (const QString& name : examples.entryList({QStringLiteral("*.qz")}, QDir::Files, QDir::Name))
        QTest::newRow(qPrintable(QStringLiteral("example ") + name)) << Read(examples.filePath(name));
    const QDir golden(Source.filePath(QStringLiteral("tests/golden")));
    for (const QString& name : golden.entryList({QStringLiteral("*.qz")}, QDir::Files, QDir::Name))
        QTest::newRow(qPrintable(QStringLiteral("golden ") + name)) << Read(golden.filePath(name));
    for (const GuideExample& example : GuideExamples::Read(Read(Source.filePath(QStringLiteral("Help.txt")))).examples)
        QTest::newRow(qPrintable(QStringLiteral("guide line %1: %2").arg(example.line).arg(example.title)))
            << GuideExamples::Source(example.program);
}

// In a fresh workbench, then after a run that changed the colours, the
// font and the "#BEGIN" flag: the preview is the next Compile's picture,
// pixel for pixel, and draws at the zoom what the canvas draws there.
void tst_LivePreview::previewIsCompilesPicture()
{
    QFETCH(QString, program);
    preview().SetOn(true);
    for (int round = 0; round < 2; ++round) {
        if (round == 1) {
            form().Text1()->ReplaceText(Setup);
            form().Click(MenuItem::mnuComp);
            form().Click(MenuItem::mnuStopComp);
        }
        QVERIFY(TypeAndWait(program));
        const QImage shown = Rgb(preview().Pane()->Picture().image);
        form().Click(MenuItem::mnuComp);
        QCOMPARE(shown, Rgb(form().Canvas().Image()));
        form().Click(MenuItem::mnuStopComp);
    }
}

void tst_LivePreview::newerTextAbandonsOlderRun()
{
    // Abandoned before its first step: no picture at all.
    std::atomic<bool> abandon{true};
    const PreviewPicture none = RunPreview(QStringLiteral("#BEGIN\r\nDrawEllipse(3000,1500,600);\r\n"), {}, 1, &abandon);
    QVERIFY(none.abandoned);
    QVERIFY(none.image.isNull());

    // A long text, then a short one at once: only the short one is handed on.
    QString longText = QStringLiteral("#BEGIN\r\n");
    for (int i = 0; i < 40000; ++i)
        longText += QStringLiteral("DrawEllipse(%1,1900,%2);\r\n").arg(i % 7000).arg(i % 900);
    const QString shortText = QStringLiteral("#BEGIN\r\nBkColour=clRed;\r\n");
    QList<PreviewPicture> handed;
    PreviewWorker worker([&](PreviewPicture picture, quint64) { handed.append(std::move(picture)); }, nullptr);
    worker.Start(longText, {}, 1);
    const quint64 newest = worker.Start(shortText, {}, 1);
    QCOMPARE(worker.Newest(), newest);
    QTRY_VERIFY_WITH_TIMEOUT(!worker.Running(), 20000);
    QCOMPARE(handed.size(), 1);
    QCOMPARE(Rgb(handed[0].image).pixel(10, 10), qRgb(255, 0, 0));
    // Forgotten: nothing comes back.
    worker.Start(shortText, {}, 1);
    worker.Forget();
    QTRY_VERIFY_WITH_TIMEOUT(!worker.Running(), 20000);
    QCOMPARE(handed.size(), 1);
}

void tst_LivePreview::errorMidProgramShowsTheDrawingSoFar()
{
    preview().SetOn(true);
    const QString program = QStringLiteral("#BEGIN\r\nDrawEllipse(3735,1957,900);\r\nPlot(100 100);\r\nDrawEllipse(1000,1000,300);\r\nTextOut(Hi)\r\nBeep;\r\n");
    QVERIFY(TypeAndWait(program));
    const PreviewPicture& picture = preview().Pane()->Picture();
    QVERIFY(picture.stoppedByError);
    QCOMPARE(picture.stopLine, 5);
    QCOMPARE(picture.errorLine, 3);
    QCOMPARE(picture.counts.beeps, 0);
    QCOMPARE(preview().Pane()->NoteLine(), PreviewTexts::StopsAt(5, QStringLiteral("Expected ; not found At Line 5")));
    const QImage shown = Rgb(picture.image);
    form().Click(MenuItem::mnuComp);
    QCOMPARE(shown, Rgb(form().Canvas().Image()));
}

// The window's own host hears nothing of the preview's runs.
void tst_LivePreview::boxesBeepsAndPausesAreCountedNotCarriedOut()
{
    preview().SetOn(true);
    fixture->host.Clear();
    const QString program = QStringLiteral(
        "#BEGIN\r\nShowMessage(Hi);\r\nBeep;\r\nDelay=13;\r\nMode(11);\r\nTextColour=clPink;\r\nBeep;\r\nDelay=2;\r\nEND.\r\n");
    QVERIFY(TypeAndWait(program));
    const PreviewPicture& picture = preview().Pane()->Picture();
    QCOMPARE(picture.counts, (PreviewCounts{3, 2, 1500}));
    QCOMPARE(preview().Pane()->CountsLine(), PreviewTexts::Counts(3, 2, 1500));
    QVERIFY2(fixture->host.Events().isEmpty(), qPrintable(QString::number(fixture->host.Events().size())));
    // An error's own box is the error's, not one of the program's.
    QVERIFY(TypeAndWait(QStringLiteral("#BEGIN\r\nBeep\r\n")));
    QCOMPARE(preview().Pane()->Picture().counts, (PreviewCounts{0, 0, 0}));
    QVERIFY(fixture->host.Events().isEmpty());
}

void tst_LivePreview::countsLineReads_data()
{
    QTest::addColumn<qint64>("boxes");
    QTest::addColumn<qint64>("beeps");
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("text");
    QTest::newRow("the example") << qint64(2) << qint64(1) << qint64(1300) << QStringLiteral("2 boxes \u00b7 1 beep \u00b7 pauses 1.3 s");
    QTest::newRow("none") << qint64(0) << qint64(0) << qint64(0) << QStringLiteral("0 boxes \u00b7 0 beeps \u00b7 pauses 0 s");
    QTest::newRow("one box, whole seconds") << qint64(1) << qint64(3) << qint64(32700) << QStringLiteral("1 box \u00b7 3 beeps \u00b7 pauses 32.7 s");
    QTest::newRow("two seconds") << qint64(5) << qint64(0) << qint64(2000) << QStringLiteral("5 boxes \u00b7 0 beeps \u00b7 pauses 2 s");
}

void tst_LivePreview::countsLineReads()
{
    QFETCH(qint64, boxes);
    QFETCH(qint64, beeps);
    QFETCH(qint64, ms);
    QFETCH(QString, text);
    QCOMPARE(PreviewTexts::Counts(boxes, beeps, ms), text);
}

void tst_LivePreview::geometryAtEachZoom_data()
{
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("held");
    // The screen is 1920 by 1080: at 200 % and more the window with the
    // preview is too wide, and 150 % is the largest that it holds.
    QTest::newRow("100") << 100 << 100;
    QTest::newRow("125") << 125 << 125;
    QTest::newRow("150") << 150 << 150;
    QTest::newRow("200") << 200 << 150;
    QTest::newRow("300") << 300 << 150;
}

void tst_LivePreview::geometryAtEachZoom()
{
    QFETCH(int, asked);
    QFETCH(int, held);
    using ClientLayout::Pixels;
    form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&form()));
    form().SetZoom(asked);
    QCOMPARE(form().ZoomPercent(), asked);
    QCOMPARE(form().centralWidget()->width(), Pixels(ClientLayout::Width, asked));
    form().Item(MenuItem::mnuLivePreview)->trigger();
    QVERIFY(preview().On());
    QCOMPARE(form().ZoomPercent(), held);
    QCOMPARE(form().centralWidget()->size(),
             QSize(Pixels(ClientLayout::Width + CanvasDesign::Width, held), Pixels(ClientLayout::Height, held)));
    const PreviewPane& pane = *preview().Pane();
    QVERIFY(pane.isVisible());
    QCOMPARE(pane.geometry().left(), Pixels(ClientLayout::Width, held));
    QCOMPARE(pane.geometry().right() + 1, form().centralWidget()->width());
    QCOMPARE(pane.CanvasRect().size(), QSize(Pixels(CanvasDesign::Width, held), Pixels(CanvasDesign::Height, held)));
    QVERIFY(pane.CanvasRect().bottom() < pane.height());
    // The editor and the canvas keep their places.
    QCOMPARE(form().Text1()->geometry(), ClientLayout::PixelRect(ClientLayout::EditorLeft, ClientLayout::EditorTop,
                                                              ClientLayout::EditorWidth, ClientLayout::EditorHeight, held));
    QVERIFY(form().frameGeometry().width() <= form().screen()->availableGeometry().width());
    const QString caption = form().Item(MenuItem::mnuLivePreview)->text();
    QVERIFY(form().Item(MenuItem::mnuLivePreview)->isChecked());
    QCOMPARE(caption.contains(QStringLiteral("largest size")), held < asked);
    // The preview draws at the zoom on view.
    QVERIFY(WaitForPicture(0) || pane.PicturesShown() > 0);
    QTRY_COMPARE(pane.Picture().ratio, pane.Ratio());
    // Off: the design's width at the zoom first asked, where it fits.
    form().Item(MenuItem::mnuLivePreview)->trigger();
    QVERIFY(!preview().On());
    QVERIFY(pane.isHidden());
    QCOMPARE(form().ZoomPercent(), asked);
    QCOMPARE(form().centralWidget()->width(), Pixels(ClientLayout::Width, asked));
    QCOMPARE(form().Item(MenuItem::mnuLivePreview)->text(), QStringLiteral("Li&ve Preview"));
    QVERIFY(!form().Item(MenuItem::mnuLivePreview)->isChecked());
}

// Compile puts the canvas in the editor's place as ever; the window keeps
// its size and the pane the drawing from before the run.
void tst_LivePreview::runModeKeepsThePreviewAndTheWindowSize()
{
    preview().SetOn(true);
    QVERIFY(TypeAndWait(QStringLiteral("#BEGIN\r\nBkColour=clBlue;\r\n")));
    const QImage before = Rgb(preview().Pane()->Picture().image);
    const QSize size = form().centralWidget()->size();
    const quint64 shown = preview().Pane()->PicturesShown();
    form().Click(MenuItem::mnuComp);
    QVERIFY(form().PCode()->isVisible() || !form().isVisible());
    QCOMPARE(form().centralWidget()->size(), size);
    QVERIFY(!preview().Pending());
    QVERIFY(!preview().Running());
    QCOMPARE(preview().Pane()->PicturesShown(), shown);
    QCOMPARE(Rgb(preview().Pane()->Picture().image), before);
    // Stop: the next Compile starts on the blue canvas, and the preview says so.
    form().Click(MenuItem::mnuStopComp);
    QVERIFY(WaitForPicture(shown));
    QVERIFY(TypeAndWait(QStringLiteral("#BEGIN\r\nBeep;\r\n")));
    QCOMPARE(Rgb(preview().Pane()->Picture().image).pixel(5, 5), qRgb(0, 0, 255));
}

int main(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir folder;
    const QByteArray screens = R"({"screens": [{"name": "wide", "x": 0, "y": 0, "width": 1920, "height": 1080}]})";
    if (!UseOffscreenScreens(folder, screens))
        return 2;
    QApplication app(argc, argv);
    tst_LivePreview test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_livepreview.moc"
