// Numbers one drags in the editor: which numbers, in which units, within
// which range, and a whole drag as one undo step.

#include "ShellFixture.h"
#include "engine/KeywordFinder.h"
#include "engine/Keywords.h"
#include "shell/editor/EditorText.h"
#include "shell/preview/LivePreview.h"
#include "shell/preview/NumberDrag.h"
#include "shell/preview/NumberScrub.h"

#include <QAction>
#include <QApplication>
#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>

// Checks the dragging of numbers from two sides. Rows of plain strings go straight to NumberScrub,
// which finds the number at a place in a line and works out where a move in pixels takes it; the
// other tests send mouse and key events to the editor of a real form and read the text back. Each
// data function fills the table its namesake fetches by column name, so the names and types in the
// two must agree. The editor tests put their statement on the second line, below #BEGIN, where
// Drag expects it.
class tst_NumberDrag : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init and cleanup around every data row, not just every function, so text, undo
    // history and a half-made drag cannot pass from one row to the next.
    void init() { fixture = std::make_unique<ShellFixture>(); }
    void cleanup() { fixture.reset(); }

    void numberAt_data();
    void numberAt();
    void movedKeepsTheRange_data();
    void movedKeepsTheRange();
    void ctrlDragIsOneUndoStep_data();
    void ctrlDragIsOneUndoStep();
    void plainDragSelectsAsEver();
    void keysNudgeTheNumberAtTheCaret_data();
    void keysNudgeTheNumberAtTheCaret();
    void previewFollowsEachMove();

private:
    Form1& form() { return *fixture->form; }
    // Drags from the character at column of line 2 by each of moves, in turn.
    void Drag(int column, const QList<int>& moves, Qt::KeyboardModifiers modifiers);
    // Owns the window under test. It is set only between init and cleanup, so form() must not be
    // called from a data function or a constructor.
    std::unique_ptr<ShellFixture> fixture;
};

void tst_NumberDrag::numberAt_data()
{
    QTest::addColumn<QString>("line");
    // An index into the line from 0. In "Plot(100,50);" the digits of 100 stand at 5 to 7, so 6 is
    // inside the number and 8, the comma, is just after it.
    QTest::addColumn<int>("place");
    QTest::addColumn<bool>("found");
    QTest::addColumn<qlonglong>("value");
    // How much the value changes for one pixel of mouse travel: 15 where the statement counts in
    // twips, 1 where it counts in pixels or tenths.
    QTest::addColumn<int>("units");
    QTest::addColumn<qlonglong>("low");
    QTest::addColumn<qlonglong>("high");
    using L = qlonglong;
    QTest::newRow("Plot x, twips") << "Plot(100,50);" << 6 << true << L(100) << 15 << L(-16777216) << L(16777216);
    // The two arguments of one statement have different ranges: x goes to 2^24 either way, y only
    // as far as a signed 16-bit number.
    QTest::newRow("Plot y, 16-bit") << "Plot(100, 50);" << 10 << true << L(50) << 15 << L(-32768) << L(32767);
    QTest::newRow("just after the number") << "Plot(100,50);" << 8 << true << L(100) << 15 << L(-16777216) << L(16777216);
    QTest::newRow("a negative number") << "Plot(-100,50);" << 7 << true << L(-100) << 15 << L(-16777216) << L(16777216);
    QTest::newRow("DrawLine, pixels") << "DrawLine(20,40);" << 10 << true << L(20) << 1 << L(-2147483648LL) << L(2147483647LL);
    QTest::newRow("DrawLine y") << "DrawLine(20,40);" << 13 << true << L(40) << 1 << L(-32768) << L(32767);
    QTest::newRow("DrawEllipse centre") << "DrawEllipse(3735,1957,1200);" << 13 << true << L(3735) << 15 << L(-16777216) << L(16777216);
    // A centre may be negative but a radius may not, so the lowest value depends on which argument
    // the place falls in.
    QTest::newRow("DrawEllipse radius") << "DrawEllipse(3735,1957,1200);" << 23 << true << L(1200) << 15 << L(0) << L(16777216);
    QTest::newRow("CurrentX") << "CurrentX=300;" << 10 << true << L(300) << 15 << L(-32768) << L(32767);
    QTest::newRow("CurrentY, blanks") << "CurrentY= 300 ;" << 11 << true << L(300) << 15 << L(-32768) << L(32767);
    QTest::newRow("Delay, tenths") << "Delay=13;" << 6 << true << L(13) << 1 << L(0) << L(327);
    // Delay ends at 327 in the row above. Here the number already stands at 400, so the top
    // becomes 400 while the bottom stays 0.
    QTest::newRow("a start beyond the range widens it") << "Delay=400;" << 6 << true << L(400) << 1 << L(0) << L(400);
    QTest::newRow("indented") << "\tPlot(7,8);" << 6 << true << L(7) << 15 << L(-16777216) << L(16777216);
    // Never inside text, remarks or titles, nor part of a word or a decimal.
    QTest::newRow("TextOut's text") << "TextOut(Plot 100,50);" << 14 << false << L(0) << 0 << L(0) << L(0);
    QTest::newRow("ShowMessage's text") << "ShowMessage(DrawLine(5,6));" << 21 << false << L(0) << 0 << L(0) << L(0);
    QTest::newRow("TextOut after =") << "TextOut(CurrentX=5);" << 17 << false << L(0) << 0 << L(0) << L(0);
    QTest::newRow("a remark line") << "// Plot(100,50);" << 9 << false << L(0) << 0 << L(0) << L(0);
    QTest::newRow("a remark after the statement") << "Plot(1,2); // 300" << 14 << false << L(0) << 0 << L(0) << L(0);
    QTest::newRow("REM") << "REM Delay=5;" << 10 << false << L(0) << 0 << L(0) << L(0);
    QTest::newRow("a title line") << "Title: Plot(100,50);" << 12 << false << L(0) << 0 << L(0) << L(0);
    QTest::newRow("an about line") << "About: Delay=5;" << 13 << false << L(0) << 0 << L(0) << L(0);
    QTest::newRow("a decimal") << "Plot(100.5,50);" << 6 << false << L(0) << 0 << L(0) << L(0);
    QTest::newRow("part of a word") << "Plot(a100,50);" << 7 << false << L(0) << 0 << L(0) << L(0);
    QTest::newRow("hex") << "Plot(&H10,50);" << 8 << false << L(0) << 0 << L(0) << L(0);
    QTest::newRow("two numbers in one argument") << "Plot(1 2,50);" << 5 << false << L(0) << 0 << L(0) << L(0);
    QTest::newRow("Plot's third value is not read") << "Plot(1,2,3);" << 9 << false << L(0) << 0 << L(0) << L(0);
    QTest::newRow("Mode takes no drag") << "Mode(12);" << 6 << false << L(0) << 0 << L(0) << L(0);
    QTest::newRow("no statement") << "Circle(100,50);" << 8 << false << L(0) << 0 << L(0) << L(0);
    QTest::newRow("not on a digit") << "Plot(100,50);" << 2 << false << L(0) << 0 << L(0) << L(0);
    // Place 5 is on a good Plot number, but the line also names DrawLine, which counts in pixels.
    // With two units on one line the number is refused.
    QTest::newRow("twips and pixels at once") << "Plot(5,6); DrawLine" << 5 << false << L(0) << 0 << L(0) << L(0);
}

void tst_NumberDrag::numberAt()
{
    QFETCH(QString, line);
    QFETCH(int, place);
    QFETCH(bool, found);
    QFETCH(qlonglong, value);
    QFETCH(int, units);
    QFETCH(qlonglong, low);
    QFETCH(qlonglong, high);
    const KeywordFinder finder(Keyword::Texts());
    const auto number = NumberScrub::NumberAt(line, place, finder);
    QCOMPARE(number.has_value(), found);
    // Rows without a number carry zeros only to fill the columns. Stopping here also keeps the
    // empty optional from being read below.
    if (!found)
        return;
    QCOMPARE(number->value, value);
    QCOMPARE(number->unitsPerPixel, units);
    QCOMPARE(number->low, low);
    QCOMPARE(number->high, high);
    // Start and length must cut out exactly the number, minus sign included: for "Plot(-100,50);"
    // the piece has to be "-100", or the conversion gives another value.
    QCOMPARE(line.mid(number->start, number->length).toLongLong(), value);
}

void tst_NumberDrag::movedKeepsTheRange_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("place");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("tenfold");
    QTest::addColumn<qlonglong>("moved");
    // 3 pixels of 15 twips add 45, so 100 becomes 145.
    QTest::newRow("twips: 15 a pixel") << "Plot(100,50);" << 6 << 3 << false << qlonglong(145);
    // Tenfold multiplies the step: -2 * 15 * 10 is -300, and 100 becomes -200.
    QTest::newRow("twips with Shift") << "Plot(100,50);" << 6 << -2 << true << qlonglong(-200);
    QTest::newRow("pixels") << "DrawLine(20,40);" << 10 << 7 << false << qlonglong(27);
    QTest::newRow("tenths") << "Delay=13;" << 6 << 4 << false << qlonglong(17);
    // 320 + 50 would be 370, which is held at the top of the range.
    QTest::newRow("Delay stops at 327") << "Delay=320;" << 6 << 50 << false << qlonglong(327);
    QTest::newRow("Delay stops at 0") << "Delay=3;" << 6 << -50 << true << qlonglong(0);
    QTest::newRow("16-bit top") << "CurrentX=32000;" << 10 << 100 << false << qlonglong(32767);
    // -32000 - 100 * 15 would be -33500, below the 16-bit bottom, so the result is -32768.
    QTest::newRow("16-bit bottom") << "Plot(1,-32000);" << 9 << -100 << false << qlonglong(-32768);
    QTest::newRow("a radius stays positive") << "DrawEllipse(1,2,30);" << 17 << -10 << false << qlonglong(0);
}

void tst_NumberDrag::movedKeepsTheRange()
{
    QFETCH(QString, line);
    QFETCH(int, place);
    QFETCH(int, pixels);
    QFETCH(bool, tenfold);
    QFETCH(qlonglong, moved);
    const KeywordFinder finder(Keyword::Texts());
    const auto number = NumberScrub::NumberAt(line, place, finder);
    // Moved needs a number to start from, so a row whose place finds none must fail here, before
    // the optional is read.
    QVERIFY(number);
    QCOMPARE(NumberScrub::Moved(*number, pixels, tenfold), moved);
}

// Each entry of moves is a distance from the point of the press, not from the move before it, so
// {3, 12, -4} ends 4 pixels left of the start. The events go to the viewport, because that is the
// widget that gets the mouse in a scrolling text box.
void tst_NumberDrag::Drag(int column, const QList<int>& moves, Qt::KeyboardModifiers modifiers)
{
    SourceEditor& editor = *form().Text1();
    // Blocks count from 0, so number 1 is the second line.
    QTextCursor place(editor.document()->findBlockByNumber(1));
    place.setPosition(place.position() + column);
    const QRect at = editor.cursorRect(place);
    // Two pixels right of the character's left edge, so that the press falls on the character
    // itself and not on the border with the one before.
    const QPoint start(at.left() + 2, at.center().y());
    QWidget* viewport = editor.viewport();
    QTest::mousePress(viewport, Qt::LeftButton, modifiers, start);
    for (const int dx : moves) {
        // Built by hand because QTest::mouseMove takes no modifiers. A move names no button of its
        // own; the one held down goes in the buttons argument, without which this would be a mere
        // hover.
        QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(dx, 0)), viewport->mapToGlobal(QPointF(start + QPoint(dx, 0))),
                         Qt::NoButton, Qt::LeftButton, modifiers);
        QApplication::sendEvent(viewport, &move);
    }
    // The release comes where the last move ended. With no moves it comes at the start, since
    // last() must not be called on an empty list.
    QTest::mouseRelease(viewport, Qt::LeftButton, modifiers, start + QPoint(moves.isEmpty() ? 0 : moves.last(), 0));
}

void tst_NumberDrag::ctrlDragIsOneUndoStep_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QString>("after");
    // The last move is 10 pixels: 10 * 15 is 150, and with Shift in the next row 1500.
    QTest::newRow("the sun's x") << "DrawEllipse(6000,800,500);" << 13 << false << "DrawEllipse(6150,800,500);";
    QTest::newRow("with Shift") << "DrawEllipse(6000,800,500);" << 13 << true << "DrawEllipse(7500,800,500);";
    QTest::newRow("a line's pixels") << "DrawLine(20,40);" << 10 << false << "DrawLine(30,40);";
    QTest::newRow("a delay") << "Delay=5;" << 6 << false << "Delay=15;";
    // The place lies inside TextOut's text, so the line must come out as it went in; the test
    // knows such a row by after being equal to line.
    QTest::newRow("text untouched") << "TextOut(Plot 100,5);" << 14 << false << "TextOut(Plot 100,5);";
}

void tst_NumberDrag::ctrlDragIsOneUndoStep()
{
    QFETCH(QString, line);
    QFETCH(int, column);
    QFETCH(bool, shift);
    QFETCH(QString, after);
    SourceEditor& editor = *form().Text1();
    const QString before = QStringLiteral("#BEGIN\r\n") + line + QStringLiteral("\r\nEND.\r\n");
    EditorText::SetWholeText(editor, before);
    const Qt::KeyboardModifiers modifiers = Qt::ControlModifier | (shift ? Qt::ShiftModifier : Qt::NoModifier);
    // Moved out and back and out again: only where it ends counts.
    Drag(column, {3, 12, -4, 5, 10}, modifiers);
    QCOMPARE(editor.document()->findBlockByNumber(1).text(), after);
    QVERIFY(!fixture->form->Preview().Numbers()->Dragging());
    // A row that changes nothing has no drag to undo.
    if (after == line)
        return;
    // One undo takes the whole drag back, and one redo makes it again.
    editor.undo();
    // Were each move a step of its own, one undo would only go back to the move before, 5 pixels,
    // and leave 6075 in the first row instead of 6000.
    QCOMPARE(EditorText::WholeText(editor), before);
    editor.redo();
    QCOMPARE(editor.document()->findBlockByNumber(1).text(), after);
}

// Without Ctrl a drag selects, as the text box's own does.
void tst_NumberDrag::plainDragSelectsAsEver()
{
    SourceEditor& editor = *form().Text1();
    const QString before = QStringLiteral("#BEGIN\r\nPlot(100,50);\r\n");
    EditorText::SetWholeText(editor, before);
    // The press lands on the first digit of 100, where the same drag with Ctrl would change the
    // number.
    Drag(5, {20}, Qt::NoModifier);
    QCOMPARE(EditorText::WholeText(editor), before);
    QVERIFY(editor.textCursor().hasSelection());
}

void tst_NumberDrag::keysNudgeTheNumberAtTheCaret_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("after");
    // One key press counts as one pixel of drag: 15 twips, or 150 with Shift.
    QTest::newRow("up") << "Alt+Up" << "Plot(115,50);";
    QTest::newRow("down") << "Alt+Down" << "Plot(85,50);";
    QTest::newRow("ten up") << "Alt+Shift+Up" << "Plot(250,50);";
    QTest::newRow("ten down") << "Alt+Shift+Down" << "Plot(-50,50);";
}

void tst_NumberDrag::keysNudgeTheNumberAtTheCaret()
{
    QFETCH(QString, key);
    QFETCH(QString, after);
    form().show();
    // Key events are delivered by focus, and a widget gets that only in an active window, so the
    // test waits for it before typing.
    QVERIFY(QTest::qWaitForWindowActive(&form()));
    SourceEditor& editor = *form().Text1();
    EditorText::SetWholeText(editor, QStringLiteral("#BEGIN\r\nPlot(100,50);\r\n"));
    QTextCursor caret(editor.document()->findBlockByNumber(1));
    // Between the first and second digit of 100, so the caret touches the number without any
    // selection.
    caret.setPosition(caret.position() + 6);
    editor.setTextCursor(caret);
    editor.setFocus();
    const QKeySequence sequence(key);
    QTest::keySequence(&editor, sequence);
    QCOMPARE(editor.document()->findBlockByNumber(1).text(), after);
    // One undo has to be enough for one key press.
    editor.undo();
    QCOMPARE(editor.document()->findBlockByNumber(1).text(), QStringLiteral("Plot(100,50);"));
}

// Each move runs the preview at once, without the typing pause.
void tst_NumberDrag::previewFollowsEachMove()
{
    LivePreview& preview = form().Preview();
    preview.SetOn(true);
    SourceEditor& editor = *form().Text1();
    EditorText::SetWholeText(editor, QStringLiteral("#BEGIN\r\nDrawEllipse(3000,1900,600);\r\n"));
    // Setting the text sets off a run of its own. It must be over first, or the check for Running
    // below could pass without the move having started anything.
    QTRY_VERIFY(!preview.Pending() && !preview.Running());
    SourceEditor& e = editor;
    QTextCursor place(e.document()->findBlockByNumber(1));
    place.setPosition(place.position() + 13);
    const QRect at = e.cursorRect(place);
    const QPoint start(at.left() + 2, at.center().y());
    // The drag is spelled out here because Drag returns only after the release, and the preview
    // must be looked at while the button is still down.
    QTest::mousePress(e.viewport(), Qt::LeftButton, Qt::ControlModifier, start);
    QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(4, 0)), e.viewport()->mapToGlobal(QPointF(start + QPoint(4, 0))),
                     Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
    QApplication::sendEvent(e.viewport(), &move);
    // sendEvent returns once the move is handled, and no event loop turns before these checks, so
    // a run that waited for a timer would still show as pending.
    QVERIFY(!preview.Pending());
    QVERIFY(preview.Running());
    // Ends the drag before cleanup takes the form away.
    QTest::mouseRelease(e.viewport(), Qt::LeftButton, Qt::ControlModifier, start + QPoint(4, 0));
}

// Written out instead of QTEST_MAIN so that test mode is on before the application and the first
// form exist; from then on QStandardPaths gives test folders, not the user's own.
int main(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    tst_NumberDrag test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_numberdrag.moc"
