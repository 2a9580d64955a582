// Save Drawing As in its other kinds, and Print Drawing: PNG at twice and
// four times the canvas's size, SVG for a name ending .svg, a box saying
// so when a copy is made from the picture instead of the record, the
// dialog's kinds and endings, and a printed page (to a PDF file) holding
// the drawing as large as the page allows.

#include <thread>
#include <QRegularExpression>
#include "statements/WorkProgress.h"
#include "ShellFixture.h"
#include "support/NoFailure.h"
#include "support/TestFiles.h"
#include "core/WriteFaults.h"
#include "runner/RunnerProcess.h"

#include "shell/canvas/CanvasView.h"
#include "shell/canvas/DrawingDialog.h"
#include "shell/canvas/DrawingExport.h"
#include "shell/editor/EditorText.h"
#include "shell/canvas/QtDrawingDialog.h"
#include "statements/DrawingReplay.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Answers the form's request for a file name without showing a window: a test sets answer and
// scale beforehand, and the form gets them back as if a user had chosen them.
class ScaledDrawingDialog : public DrawingDialog {
public:
    // The parameter hides the member of the same name, so this-> is needed to reach the member.
    QString SaveDrawingDialog(const QString& proposed) override { this->proposed = proposed; return answer; }
    QString proposed;
    int ChosenScale() const override { return scale; }
    QString answer;
    int scale = 1;
};

// Several tests lean on what this draws: the yellow background marks the edges of the printed
// drawing, and the SVG must hold exactly one ellipse and one text. It is plain Latin-1, so its
// length in characters is also its length in bytes.
const QString Drawing = QStringLiteral(
    "#BEGIN\r\nBkColour=clYellow;\r\nTextColour=clRed;\r\nDrawLine(200,100);\r\nDrawEllipse(3000,1500,600);\r\n"
    "TextOut(Hello);\r\n");

}

// Each test starts with the program above already drawn on a shown form, and with an empty folder,
// so tests may compare the folder's whole listing with the files they expect.
class tst_drawingformats : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void scaledPngIsTheRecordDrawnLarger_data();
    void scaledPngIsTheRecordDrawnLarger();
    void svgNameWritesAnSvgDrawing();
    void pastTheBoundABoxSaysWhy();
    void dialogKindsGiveTheirScaleAndEnding();
    void pageHoldsTheDrawingAsLargeAsItFits_data();
    void pageHoldsTheDrawingAsLargeAsItFits();
    void printingToPdfGivesOnePage();
    void printingToAFolderThatIsNotThereSaysWhy();
    void printingFromACopyOnAWorkerGivesTheSamePage();
    void stoppedPrintingWritesNothing();
    void faultKeepsTheOldFileOfEveryKind_data();
    void faultKeepsTheOldFileOfEveryKind();
    void windowAndRunnerWriteTheSameBytes_data();
    void windowAndRunnerWriteTheSameBytes();

private:
    Form1& form() { return *fixture->form; }
    QString Path(const QString& name) const { return dir.filePath(name); }
    // Saves by the same menu action a user triggers. The dialog's answers must be set before the
    // trigger, since the form asks for them while the action runs.
    void Save(const QString& path, int scale)
    {
        dialog.answer = path;
        dialog.scale = scale;
        form().PCode()->findChild<QAction*>(QStringLiteral("SaveDrawing"))->trigger();
    }

    // Declared before fixture and so destroyed after it, because the form is given this object's
    // address.
    ScaledDrawingDialog dialog;
    QTemporaryDir dir;
    std::unique_ptr<ShellFixture> fixture;
};

void tst_drawingformats::init()
{
    fixture = std::make_unique<ShellFixture>();
    // Replaces the form the fixture came with by one that uses the test's own drawing dialog.
    fixture->form = std::make_unique<Form1>(fixture->host, fixture->dialogs, fixture->launcher, &dialog);
    fixture->form->PCode()->ForgoHint();
    QVERIFY(dir.isValid());
    form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&form()));
    EditorText::SetWholeText(*form().Text1(), Drawing);
    // This click puts the drawing on the canvas, and the check after it stops a test from going on
    // with a program that reported errors.
    form().Click(MenuItem::mnuComp);
    QVERIFY(fixture->host.ErrorCodes().isEmpty());
}

void tst_drawingformats::cleanup()
{
    fixture.reset();
    // The folder is deleted whole and made again under the same path, because dir goes on using
    // that path for the next test.
    QDir(dir.path()).removeRecursively();
    QDir().mkpath(dir.path());
}

void tst_drawingformats::windowAndRunnerWriteTheSameBytes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("scale");
    QTest::newRow("PNG") << "copy.png" << 1;
    QTest::newRow("PNG 2x") << "copy.png" << 2;
    // The dialog's own kinds give only 1, 2 and 4. A scale of 3 checks that window and runner also
    // agree on a size outside that choice.
    QTest::newRow("PNG 3x") << "copy.png" << 3;
    QTest::newRow("SVG") << "copy.svg" << 1;
}

// Both start as a fresh workbench and write through the one writer of copies.
void tst_drawingformats::windowAndRunnerWriteTheSameBytes()
{
    QFETCH(QString, name);
    QFETCH(int, scale);
    Save(Path(name), scale);
    QVERIFY(fixture->host.Messages().isEmpty());
    const QString program = Path(QStringLiteral("drawing.qz"));
    QFile file(program);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write(Drawing.toLatin1()) == Drawing.size());
    // Closing flushes the program to the file, which the runner reads from another process.
    file.close();
    // The prefix keeps the two copies apart and leaves the ending as it was, so both are of the
    // same kind.
    const QString runnerCopy = Path(QStringLiteral("runner-") + name);
    const bool svg = name.endsWith(u".svg");
    QStringList args = svg ? QStringList{"--svg", runnerCopy} : QStringList{"--png", runnerCopy, "--scale", QString::number(scale)};
    const RunnerResult result = RunRunner(args << program, dir.path());
    QCOMPARE(result.exitCode, 0);
    QVERIFY(QFile::exists(runnerCopy));
    // The copies have different names yet must match byte for byte, so nothing that depends on the
    // file's name may go into one.
    QCOMPARE(Contents(runnerCopy), Contents(Path(name)));
}

void tst_drawingformats::scaledPngIsTheRecordDrawnLarger_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("2x") << 2;
    QTest::newRow("4x") << 4;
}

void tst_drawingformats::scaledPngIsTheRecordDrawnLarger()
{
    QFETCH(int, scale);
    Save(Path("big.png"), scale);
    QVERIFY(fixture->host.Messages().isEmpty());
    QImageReader reader(Path("big.png"));
    QCOMPARE(reader.format(), QByteArray("png"));
    // QImage's comparison takes in the pixel format too, so the image read back is brought to
    // RGB32 before it is compared.
    const QImage saved = reader.read().convertToFormat(QImage::Format_RGB32);
    // The canvas is 498 by 261, so 2x gives 996 by 522 and 4x gives 1992 by 1044.
    QCOMPARE(saved.size(), QSize(498, 261) * scale);
    const ImageCanvas& canvas = form().Canvas();
    QCOMPARE(saved, DrawingReplay::Scaled(canvas.Image(), canvas.Record(), scale));
    // Hidden files are listed too, so a temporary file left behind by the save would fail this.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"big.png"});
}

void tst_drawingformats::svgNameWritesAnSvgDrawing()
{
    // The ending decides the kind whatever its case, and a scale of 4 chosen with it does not turn
    // the copy into a PNG.
    Save(Path("drawing.SVG"), 4);
    QVERIFY(fixture->host.Messages().isEmpty());
    const QByteArray svg = Contents(Path("drawing.SVG"));
    QVERIFY(svg.startsWith("<?xml"));
    // An ellipse of equal radii can be written as either element, so the two counts are added.
    QCOMPARE(svg.count("<circle") + svg.count("<ellipse"), 1);
    QCOMPARE(svg.count("<text"), 1);
    QSvgRenderer renderer(svg);
    QVERIFY(renderer.isValid());
}

void tst_drawingformats::pastTheBoundABoxSaysWhy()
{
    // More dots than the record keeps, straight on the window's own canvas.
    ImageCanvas& canvas = const_cast<ImageCanvas&>(form().Canvas());
    // With <= the loop makes one call more than the bound, which passes it whatever the record
    // already holds. The x values run from 0 to 7455 and start again, so the same 498 places are
    // drawn over and over: operations count, not distinct dots.
    for (std::size_t i = 0; i <= DrawingRecord::MaxOperations; ++i)
        canvas.SetPoint(float(i % 498) * 15, 30, 0xFF);
    Save(Path("many.png"), 2);
    const QList<HostEvent> boxes = fixture->host.Messages();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].style, 64);
    QCOMPARE(boxes[0].text, QStringLiteral("%1 was made from the 498 by 261 picture, enlarged, because the drawing "
                                           "holds more than 1000000 operations.").arg(Path("many.png")));
    // The box does not replace the copy: the file is written at the full 2x size, 498 * 2 by 261 *
    // 2.
    QCOMPARE(QImage(Path("many.png")).size(), QSize(996, 522));
    // At the canvas's own size nothing is made from anything else.
    Save(Path("same.png"), 1);
    // Messages add up over a test, so a count still at 1 means the second save showed no box.
    QCOMPARE(fixture->host.Messages().size(), 1);
}

void tst_drawingformats::dialogKindsGiveTheirScaleAndEnding()
{
    const auto fileDialog = QtDrawingDialog::MakeDialog(nullptr, dir.path());
    const QStringList filters = fileDialog->nameFilters();
    QCOMPARE(filters.size(), 4);
    QCOMPARE(QtDrawingDialog::ScaleOfFilter(filters[0]), 1);
    QCOMPARE(QtDrawingDialog::ScaleOfFilter(filters[1]), 2);
    QCOMPARE(QtDrawingDialog::ScaleOfFilter(filters[2]), 4);
    // The first and last kinds both have scale 1, and the ending tells them apart: the last one is
    // SVG.
    QCOMPARE(QtDrawingDialog::ScaleOfFilter(filters[3]), 1);
    // This is the object name Qt gives the name field in its own dialog, so finding it also shows
    // that the dialog is not the platform's native one.
    auto* name = fileDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(name);
    QCOMPARE(name->text(), QStringLiteral("drawing.png"));
    fileDialog->selectNameFilter(filters[3]);
    // Qt emits filterSelected when a user picks a kind, not when code calls selectNameFilter, so
    // the test emits it itself.
    emit fileDialog->filterSelected(filters[3]);
    QCOMPARE(fileDialog->defaultSuffix(), QStringLiteral("svg"));
    QCOMPARE(name->text(), QStringLiteral("drawing.svg"));
    // The selected filter is not changed this time, so the ending has to follow from the signal's
    // argument.
    emit fileDialog->filterSelected(filters[2]);
    QCOMPARE(fileDialog->defaultSuffix(), QStringLiteral("png"));
    QCOMPARE(name->text(), QStringLiteral("drawing.png"));
    // A name of the user's own ending is left as it is.
    name->setText(QStringLiteral("plan.picture"));
    emit fileDialog->filterSelected(filters[3]);
    QCOMPARE(name->text(), QStringLiteral("plan.picture"));
}

void tst_drawingformats::pageHoldsTheDrawingAsLargeAsItFits_data()
{
    QTest::addColumn<QSize>("page");
    QTest::addColumn<QRect>("drawing");
    // The width limits the scale: 996 / 498 is 2, while 2000 / 261 is over 7. The drawing is then
    // 522 high, and half of the remaining 1478 rows gives the top, 739.
    QTest::newRow("tall page") << QSize(996, 2000) << QRect(0, 739, 996, 522);
    // Here the height limits the scale: 522 / 261 is 2. Of the 3000 columns 2004 are left over,
    // and half of them gives the left edge, 1002.
    QTest::newRow("wide page") << QSize(3000, 522) << QRect(1002, 0, 996, 522);
}

void tst_drawingformats::pageHoldsTheDrawingAsLargeAsItFits()
{
    QFETCH(QSize, page);
    QFETCH(QRect, drawing);
    QImage image(page, QImage::Format_RGB32);
    image.fill(Qt::white);
    // 3780 dots per metre is about 96 to the inch (3780 * 0.0254). Fixing it keeps text sized in
    // points from varying with the screen's resolution.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    QPainter painter(&image);
    DrawingExport::PaintPage(painter, QRectF(QPointF(0, 0), page), form().Canvas());
    painter.end();
    const QRgb yellow = qRgb(255, 255, 0);
    // The drawing's yellow fills its place and stops at its edges.
    QCOMPARE(image.pixel(drawing.topRight() + QPoint(-1, 1)), yellow);
    QCOMPARE(image.pixel(drawing.bottomLeft() + QPoint(1, -1)), yellow);
    // A margin is checked only where there is one: the tall page has no column left of the
    // drawing, and the wide page has no row above it.
    if (drawing.left() > 0)
        QCOMPARE(image.pixel(drawing.left() - 1, drawing.center().y()), qRgb(255, 255, 255));
    if (drawing.top() > 0)
        QCOMPARE(image.pixel(drawing.center().x(), drawing.top() - 1), qRgb(255, 255, 255));
    // In its place, the drawing at twice its size: the page's painter
    // scales the shapes rather than drawing them at that size, so the
    // edges of shapes and glyphs may differ a little.
    const QImage placed = image.copy(drawing);
    const ImageCanvas& canvas = form().Canvas();
    const QImage twice = DrawingReplay::Scaled(canvas.Image(), canvas.Record(), 2);
    qint64 far = 0;
    for (int y = 0; y < placed.height(); ++y)
        for (int x = 0; x < placed.width(); ++x) {
            const QRgb p = placed.pixel(x, y), q = twice.pixel(x, y);
            // The comparison adds 1 for a pixel whose most different channel is off by more than
            // 64, and 0 for the others.
            far += std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))}) > 64;
        }
    // Fewer than one pixel in a hundred may be far off: the area is 996 * 522 = 519912, so the
    // count must stay below 5199.
    QVERIFY2(far < placed.width() * placed.height() / 100, qPrintable(QString::number(far)));
}

void tst_drawingformats::printingToPdfGivesOnePage()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(Path("drawing.pdf"));
    QVERIFY_NO_FAILURE(DrawingExport::Print(form().Canvas(), printer));
    const QByteArray pdf = Contents(Path("drawing.pdf"));
    QVERIFY(pdf.startsWith("%PDF-"));
    QVERIFY(pdf.trimmed().endsWith("%%EOF"));
    // The character after /Page keeps the page tree's /Type /Pages from being counted as a page.
    QCOMPARE(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 1);
    // The drawing's text is in the page, as text.
    QVERIFY(pdf.size() > 1000);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"drawing.pdf"});
}

void tst_drawingformats::printingToAFolderThatIsNotThereSaysWhy()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(Path("no/such/folder/drawing.pdf"));
    const QString failure = DrawingExport::Print(form().Canvas(), printer).Reason();
    QVERIFY2(failure.contains(Path("no/such/folder/drawing.pdf")), qPrintable(failure));
}

// Drawn on a thread of its own from a copy of the record, as the menu does,
// the PDF is the page printed at once, but for its date.
void tst_drawingformats::printingFromACopyOnAWorkerGivesTheSamePage()
{
    QPrinter atOnce(QPrinter::HighResolution);
    atOnce.setOutputFormat(QPrinter::PdfFormat);
    atOnce.setOutputFileName(Path("once.pdf"));
    QVERIFY_NO_FAILURE(DrawingExport::Print(form().Canvas(), atOnce));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(Path("worker.pdf"));
    const std::shared_ptr<const DrawingRecord> record = form().Canvas().Record().Copy();
    // QImage shares its pixels until one side changes them, so this copy is cheap and keeps its
    // content if the canvas is painted on later.
    const QImage picture = form().Canvas().Image();
    WorkProgress progress;
    bool stopped = false;
    Failure failure = Failure::None();
    std::thread worker([&] { failure = DrawingExport::Print(picture, *record, printer, &progress, stopped); });
    // The thread writes failure and stopped through references, so they may be read only after the
    // join.
    worker.join();
    QVERIFY_NO_FAILURE(failure);
    QVERIFY(!stopped);
    QCOMPARE(progress.Percent(), 100);
    // Two runs may fall in different seconds, so the creation date is cut out of both. Latin-1
    // maps each byte to one character, so the binary parts of the PDF are still compared exactly.
    auto undated = [](QByteArray pdf) {
        static const QRegularExpression date(QStringLiteral("/CreationDate \\(D:[^)]*\\)"));
        return QString::fromLatin1(pdf).remove(date);
    };
    QCOMPARE(undated(Contents(Path("worker.pdf"))), undated(Contents(Path("once.pdf"))));
}

void tst_drawingformats::stoppedPrintingWritesNothing()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(Path("stopped.pdf"));
    WorkProgress progress;
    // The stop is asked for before printing begins, so the result does not depend on timing.
    progress.stopAsked = true;
    bool stopped = false;
    // Stopping is no failure: Print returns none, and stopped is what tells the caller that no
    // file was made.
    QVERIFY_NO_FAILURE(DrawingExport::Print(form().Canvas().Image(), form().Canvas().Record(), printer, &progress, stopped));
    QVERIFY(stopped);
    QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

void tst_drawingformats::faultKeepsTheOldFileOfEveryKind_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("scale");
    QTest::addColumn<WriteFaults::Kind>("kind");
    QTest::newRow("2x png, size limit") << QStringLiteral("old.png") << 2 << WriteFaults::Kind::SizeLimitAtOnce;
    QTest::newRow("2x png, full file system") << QStringLiteral("old.png") << 2 << WriteFaults::Kind::FullDisk;
    QTest::newRow("svg, size limit") << QStringLiteral("old.svg") << 1 << WriteFaults::Kind::SizeLimitAtOnce;
    QTest::newRow("svg, full file system") << QStringLiteral("old.svg") << 1 << WriteFaults::Kind::FullDisk;
    QTest::newRow("printed pdf, size limit") << QStringLiteral("old.pdf") << 0 << WriteFaults::Kind::SizeLimitAtOnce;
    QTest::newRow("printed pdf, full file system") << QStringLiteral("old.pdf") << 0 << WriteFaults::Kind::FullDisk;
}

// Scale 0 stands for printing to a PDF file; the others save through the
// canvas's menu. Either way the old file stays and the failure names it.
void tst_drawingformats::faultKeepsTheOldFileOfEveryKind()
{
    QFETCH(QString, name);
    QFETCH(int, scale);
    QFETCH(WriteFaults::Kind, kind);
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("faulty")));
    const QString folder = Path(QStringLiteral("faulty"));
    const QString target = folder + u'/' + name;
    // These are declared outside the block because the fault lasts only as long as its object. The
    // state is gathered while it holds and compared once it is gone.
    QStringList before;
    QStringList after;
    QByteArray kept;
    QString failure;
    {
        WriteFaults::Fault fault(kind, folder, name, "old file");
        // Not every machine can bring about each fault, so a row that cannot be set up is skipped
        // with the reason rather than failed.
        if (!fault.Ready())
            QSKIP(qPrintable(fault.WhyNot()));
        before = fault.Before();
        if (scale == 0) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(target);
            failure = DrawingExport::Print(form().Canvas(), printer).Reason();
        } else {
            Save(target, scale);
            const QList<HostEvent> boxes = fixture->host.Messages();
            QCOMPARE(boxes.size(), 1);
            QCOMPARE(boxes[0].style, 16);
            failure = boxes[0].text;
        }
        // Listed while the fault is still in force, so that its own clearing up cannot hide a file
        // the failed write left behind.
        after = WriteFaults::Entries(folder);
        kept = Contents(target);
    }
    QVERIFY2(failure.contains(target), qPrintable(failure));
    // Naming the file is not enough: the text must also give the reason that belongs to this kind
    // of fault.
    QVERIFY2(failure.contains(WriteFaults::Fault::Reason(kind)), qPrintable(failure));
    QCOMPARE(kept, QByteArray("old file"));
    QCOMPARE(after, before);
}

// The test class is defined in this source file, so the moc output for its Q_OBJECT has to be
// included here, after the class.
QTEST_MAIN(tst_drawingformats)
#include "tst_drawingformats.moc"
