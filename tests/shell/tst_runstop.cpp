// Run and Stop: the source comes back character for character, the canvas
// shows the drawing and Stop clears it, the second run starts white on the
// last back colour, and the drawing is on the screen before a program waits.

#include "ShellFixture.h"

#include "shell/canvas/CanvasView.h"
#include "shell/editor/EditCommand.h"
#include "shell/editor/EditorText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTest>

namespace {
// QRgb values are laid out as 0xAARRGGBB, and the alpha must be FF because pixel() returns it for
// opaque pixels. The canvas's own ForeColour and BackColour hold the red and blue bytes the other
// way round, so Blue here is 0xFF0000 there.
constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Green = 0xFF00FF00;
constexpr QRgb Blue = 0xFF0000FF;
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Grey = 0xFFC0C0C0;  // the canvas's design back colour

// Counts PCode's paints and remembers what the image held at the last one.
class PaintWatch : public QObject {
public:
    // Filters see an event before the watched widget does. The watch keeps only a reference to the
    // canvas, so the form must outlive it.
    PaintWatch(CanvasView& view, const ImageCanvas& canvas) : canvas(canvas) { view.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The pixel is read from the image, not from the widget, at the moment the view is about
        // to paint it. A paint that comes too early therefore records the old colour.
        if (event->type() == QEvent::Paint) {
            ++paints;
            painted = canvas.Image().pixel(200, 200);
        }
        // False passes the event on; true would swallow it and the view would never paint.
        return false;
    }
    int paints = 0;
    QRgb painted = 0;

private:
    const ImageCanvas& canvas;
};
}

// Every test function and data row works on a fresh form, built in init() and dropped in
// cleanup(), so colours, saved source and recorded host events never leak between them. Run and
// Stop go through the menu's Click, and Source reads the editor in either mode.
class tst_RunStop : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { fixture.reset(); }

    void roundTrip_data();
    void roundTrip();
    void lineBreaksComeBackAsTheEditorHoldsThem();
    void errorStillEndsInRunMode();
    void canvasShowsTheDrawingAndStopClearsIt();
    void secondRunStartsWhiteOnTheLastBackColour();
    void firstRunDrawsWithTheDesignColours();
    void drawingIsOnScreenBeforeBoxesAndPauses();
    void outOfTurnNeverLosesTheSource();
    void editCommandsInRunModeActOnTheEmptyEditor();
    void pasteInRunModeIsOverwrittenByStop();

private:
    Form1& form() { return *fixture->form; }
    void SetSource(const QString& text) { EditorText::SetWholeText(*form().Text1(), text); }
    QString Source() { return EditorText::WholeText(*form().Text1()); }
    void Run() { form().Click(MenuItem::mnuComp); }
    void Stop() { form().Click(MenuItem::mnuStopComp); }
    std::unique_ptr<ShellFixture> fixture;
};

void tst_RunStop::init()
{
    fixture = std::make_unique<ShellFixture>();
    form().show();
    // A failed check in init() makes Qt Test skip the test function, so no test runs against a
    // window that is not on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(&form()));
}

void tst_RunStop::roundTrip_data()
{
    QTest::addColumn<QString>("source");
    QTest::newRow("sample") << QStringLiteral("#BEGIN\r\n\tShowMessage(\"Simple Hello World Test In QZ++\");\r\nEND.\r\n");
    QTest::newRow("error: no #BEGIN") << QStringLiteral("Beep;\r\nPlot(1,2);\r\n");
    QTest::newRow("error that ends the run") << QStringLiteral("#BEGIN\r\nTextOut(x)\r\nBeep;\r\n");
    QTest::newRow("error a handler reports") << QStringLiteral("#BEGIN\r\nPlot(1;\r\nBeep;\r\n");
    QTest::newRow("text after the last break") << QStringLiteral("#BEGIN\r\nBeep;\r\nafter the last break");
    // A null QString compares equal to an empty one, so this row holds whichever of the two the
    // editor returns.
    QTest::newRow("empty editor") << QString();
    QTest::newRow("breaks only") << QStringLiteral("\r\n\r\n");
    QTest::newRow("blanks and tabs") << QStringLiteral("  #BEGIN  \r\n\t\tBeep;\t \r\n   ");
    // QTextDocument's toPlainText turns a no-break space into a blank and U+2028 into a line feed.
    // This row and the next fail if the source is ever read that way.
    QTest::newRow("no-break space") << QStringLiteral("#BEGIN\r\nTextOut(a\u00A0b);\r\n");
    QTest::newRow("line separator inside a line") << QStringLiteral("a\u2028b\r\n");
}

void tst_RunStop::roundTrip()
{
    QFETCH(QString, source);
    SetSource(source);
    // Checked before Run, so that a later difference can only come from Run or Stop and not from
    // the editor itself.
    QCOMPARE(Source(), source);
    Run();
    // Run moves the text from the editor to SavedSource and Stop moves it back, so at any time
    // exactly one of the two holds it.
    QCOMPARE(form().SavedSource(), source);
    QCOMPARE(Source(), QString());
    QVERIFY(form().Text1()->isHidden());
    QVERIFY(!form().PCode()->isHidden());
    Stop();
    QCOMPARE(Source(), source);
    QCOMPARE(form().SavedSource(), QString());
    QVERIFY(!form().Text1()->isHidden());
    QVERIFY(form().PCode()->isHidden());
}

void tst_RunStop::lineBreaksComeBackAsTheEditorHoldsThem()
{
    // One lone CR, one lone LF and one CR LF: each counts as a single break and comes back as CR
    // LF, so the text grows from 8 to 10 characters.
    SetSource(QStringLiteral("a\rb\nc\r\nd"));
    QCOMPARE(Source(), QStringLiteral("a\r\nb\r\nc\r\nd"));
    Run();
    Stop();
    QCOMPARE(Source(), QStringLiteral("a\r\nb\r\nc\r\nd"));
}

void tst_RunStop::errorStillEndsInRunMode()
{
    SetSource(QStringLiteral("Beep;\r\n"));
    Run();
    // The program has no #BEGIN, so an error must be recorded, yet the view and the buttons stand
    // as after a good run and Stop is still needed to get back.
    QVERIFY(!fixture->host.ErrorCodes().isEmpty());
    QVERIFY(!form().PCode()->isHidden());
    QVERIFY(form().Button(10)->isEnabled());
    QVERIFY(!form().Button(9)->isEnabled());
}

void tst_RunStop::canvasShowsTheDrawingAndStopClearsIt()
{
    SetSource(QStringLiteral("#BEGIN\r\nBkColour=clRed;\r\nTextColour=clBlue;\r\nDrawLine(100,100);\r\n"));
    Run();
    // The line goes from the pen's start at 0,0 to 100,100 and so crosses 50,50, while 400,200
    // lies well off it and shows the back colour.
    QCOMPARE(form().Canvas().Image().pixel(50, 50), Blue);
    QCOMPARE(form().Canvas().Image().pixel(400, 200), Red);
    // grab() renders the widget through its own painting, which proves the view shows the image.
    // Its size is in device pixels, so the expected 498 by 261 needs a screen scale of 1.
    const QImage screen = form().PCode()->grab().toImage();
    QCOMPARE(screen.size(), QSize(498, 261));
    QCOMPARE(screen.pixel(50, 50), Blue);
    QCOMPARE(screen.pixel(400, 200), Red);
    Stop();
    QCOMPARE(form().Canvas().Image().pixel(50, 50), Red);  // cleared, to the back colour it keeps
    QCOMPARE(form().Canvas().PenX(), 0);
}

void tst_RunStop::secondRunStartsWhiteOnTheLastBackColour()
{
    SetSource(QStringLiteral("#BEGIN\r\nBkColour=clBlue;\r\nTextColour=clYellow;\r\nTextOut(first);\r\n"));
    Run();
    Stop();
    // Stop resets the text colour from yellow to white but leaves the back colour. The u suffix
    // matters because QCOMPARE wants both sides to have the same type.
    QCOMPARE(form().Canvas().ForeColour(), 0xFFFFFFu);
    QCOMPARE(form().Canvas().BackColour(), 0xFF0000u);
    QCOMPARE(form().Canvas().Image().pixel(10, 5), Blue);
    // This program sets no colours, so what it prints shows what Stop left behind.
    SetSource(QStringLiteral("#BEGIN\r\nMode(16);\r\nTextOut(WWWW);\r\n"));
    Run();
    const QImage image = form().Canvas().Image();
    bool white = false;
    // Which pixels a letter covers depends on the font, so the top left 80 by 30 pixels are
    // searched until one is pure white.
    for (int y = 0; y < 30 && !white; ++y)
        for (int x = 0; x < 80 && !white; ++x)
            white = image.pixel(x, y) == White;
    QVERIFY2(white, "the second run prints in white");
    QCOMPARE(image.pixel(400, 200), Blue);
}

void tst_RunStop::firstRunDrawsWithTheDesignColours()
{
    SetSource(QStringLiteral("#BEGIN\r\nBeep;\r\n"));
    Run();
    // No Stop has come before, so the text colour is still the design value and not white. Beep
    // draws nothing, which leaves the bare back colour in the grab.
    QCOMPARE(form().Canvas().ForeColour(), 0x80000012u);
    QCOMPARE(form().PCode()->grab().toImage().pixel(200, 200), Grey);
}

void tst_RunStop::drawingIsOnScreenBeforeBoxesAndPauses()
{
    PaintWatch watch(*form().PCode(), form().Canvas());
    QList<QRgb> onScreenWhenWaiting;
    fixture->host.SetListener([&](const HostEvent& event) {
        // The listener runs while the program is about to wait. Without a paint it notes 0, which
        // matches neither colour, as both have alpha FF.
        if (event.kind == HostEvent::Message || event.kind == HostEvent::Delay)
            onScreenWhenWaiting.append(watch.paints ? watch.painted : 0);
    });
    SetSource(QStringLiteral("#BEGIN\r\nBkColour=clRed;\r\nShowMessage(look);\r\nBkColour=clGreen;\r\nDelay=1;\r\n"));
    Run();
    // A view that lagged behind would give Red twice. The outer parentheses keep the macro from
    // splitting its arguments at the comma in the braces.
    QCOMPARE(onScreenWhenWaiting, (QList<QRgb>{Red, Green}));
}

void tst_RunStop::outOfTurnNeverLosesTheSource()
{
    const QString source = QStringLiteral("#BEGIN\r\nBeep;\r\n");
    SetSource(source);
    // Nothing is saved yet, so a Stop that restored regardless would empty the editor.
    Stop();  // Stop Compile in edit mode
    QCOMPARE(Source(), source);
    Run();
    // The editor is empty now, so saving again would replace the source with nothing. The single
    // Beep shows that the program did not run twice.
    Run();  // Compile in run mode
    QCOMPARE(form().SavedSource(), source);
    QCOMPARE(fixture->host.Count(HostEvent::Beep), 1);
    Stop();
    QCOMPARE(Source(), source);
}

void tst_RunStop::editCommandsInRunModeActOnTheEmptyEditor()
{
    Run();
    // Drops what the run itself recorded, so the Beep and the message checked below belong to
    // Find.
    fixture->host.Clear();
    QClipboard& clipboard = *QGuiApplication::clipboard();
    clipboard.setText(QStringLiteral("held"));
    form().Click(MenuItem::mnuCopy);
    QCOMPARE(clipboard.text(), QString());
    // Copy has just emptied the clipboard, so it is filled again; otherwise the check on Cut would
    // pass even if Cut did nothing.
    clipboard.setText(QStringLiteral("held"));
    form().Click(MenuItem::mnuCut);
    QCOMPARE(clipboard.text(), QString());
    form().Click(MenuItem::mnuAll);
    QCOMPARE(EditorText::SelStart(*form().Text1()), 0);
    QCOMPARE(EditorText::SelLength(*form().Text1()), 0);
    fixture->host.QueueText(QStringLiteral("BEGIN"));
    form().Click(MenuItem::mnuFindTxt);
    QCOMPARE(fixture->host.Count(HostEvent::Beep), 1);
    // value(0) yields a default event when the list is empty, so a missing message fails the
    // comparison instead of stopping the program. The spelling must match the shell's text letter
    // for letter.
    QCOMPARE(fixture->host.Messages().value(0).text, QStringLiteral("Serach text \"BEGIN\" was not found"));
}

void tst_RunStop::pasteInRunModeIsOverwrittenByStop()
{
    // The fixture's starting text serves as the source here. The paste lands in the hidden editor,
    // and Stop replaces it rather than adding to it.
    const QString source = Source();
    Run();
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted while running"));
    form().Click(MenuItem::mnuPaste);
    QCOMPARE(Source(), QStringLiteral("pasted while running"));
    Stop();
    QCOMPARE(Source(), source);
}

QTEST_MAIN(tst_RunStop)
#include "tst_runstop.moc"
