// The checker's marks in the editor: they come when typing pauses and not
// before, once for a burst of keys; they follow edits until the next check;
// hovering shows their text; F8 and Shift+F8 go from one to the next; the
// gutter marks their lines.

#include "MarksTest.h"

#include "shell/editor/EditorText.h"
#include "shell/editor/LineNumberGutter.h"
#include "shell/editor/ProblemMarks.h"
#include "shell/common/TipText.h"

#include <QHelpEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QToolTip>

namespace {
// An error on line 2 (no ";", which the run goes on after; the mark stands
// on the tab after the ")", where the ";" goes), a note on line 3 (a
// keyword twice) and one on line 4 (it never runs: no line break follows it).
const QString Program = QStringLiteral("#BEGIN\r\nPlot(1500,2000)\t\r\nBeep; Beep;\r\nCls;");
constexpr int ErrorColumn = 15;
const QString ErrorText = QStringLiteral("Expected ; not found At Line 2");
// What hovering over it shows: the box's text, then what to write.
const QString ErrorTip = ErrorText + QStringLiteral("\nEnd the statement with \";\": Plot(1500,2000);");
const QString ErrorMarked = QStringLiteral("\t");
}

class tst_ProblemMarks : public MarksTest {
    Q_OBJECT

private slots:
    void init() { OpenWindow(); }
    void cleanup() { CloseWindow(); }

    void marksComeAfterThePauseAndNotBefore();
    void aBurstOfKeysIsCheckedOnce();
    void underlinesAreWavyInTheirKindsColour();
    void marksFollowAnEdit();
    void nextCheckReplacesTheMarks();
    void marksComeBackAfterStop();
    void checkDueDuringARunIsMadeAfterStop();
    void checkAtStopReadsTheDocumentAsItComesBack();
    void marksTakeTheColoursTheNextRunStartsFrom();
    void hoverShowsTheText();
    void gutterMarksTheLines();
    void f8GoesToTheNextProblem();
    void shiftF8GoesBack();
    void noProblemsLeavesTheCaret();
    void editDuringACheckDropsItsFindings();
    void staleCheckIsDropped();
    void changedStartChecksAgain();
    void reopenDropsTheMarksFirst();
    void onlyTheLinesInViewAreUnderlined();
    void tipsWrapAtTheWindowsWidth_data();
    void tipsWrapAtTheWindowsWidth();
    void hoverOverALongNoteWraps();
    void placesCountABreakAsOne_data();
    void placesCountABreakAsOne();
    void marksAfterAnEditAreThoseOfTheText_data();
    void marksAfterAnEditAreThoseOfTheText();

private:
    // The program checked, then its missing ";" put in: a check is due.
    void CheckedThenMended()
    {
        Checked(Program);
        QTextCursor cursor(editor().document()->findBlockByNumber(1));
        cursor.movePosition(QTextCursor::EndOfBlock);
        cursor.insertText(QStringLiteral(";"));
    }
    // Each mark as its span and kind, in order: a mark moved by an edit
    // keeps its text, and the line it names, until the next check.
    QStringList MarkSpans()
    {
        QStringList spans;
        for (const ProblemMarks::Mark& mark : marks().Marks())
            spans << QStringLiteral("%1-%2 %3").arg(mark.start).arg(mark.end).arg(int(mark.kind));
        return spans;
    }
    // Each mark as its span and text, in order.
    QStringList MarkTexts()
    {
        QStringList texts;
        for (const ProblemMarks::Mark& mark : marks().Marks())
            texts << QStringLiteral("%1-%2 %3").arg(mark.start).arg(mark.end).arg(mark.text);
        return texts;
    }
};

void tst_ProblemMarks::marksComeAfterThePauseAndNotBefore()
{
    Checked(QStringLiteral("#BEGIN\r\n"));
    QVERIFY(marks().Marks().isEmpty());
    Caret(BlockStart(1));
    QTest::keyClicks(&editor(), QStringLiteral("Mode(12)"));
    QTest::keyClick(&editor(), Qt::Key_Return);
    // Every key is handled; the pause has only begun, and no event loop
    // has run to end it.
    QVERIFY(marks().CheckPending());
    QVERIFY(marks().Marks().isEmpty());
    QVERIFY(editor().ProblemUnderlines().isEmpty());
    QVERIFY(QTest::qWaitFor([&] { return !marks().Marks().isEmpty(); }, 5000));
    QVERIFY(!marks().CheckPending());
    QCOMPARE(marks().Marks().size(), 1);
    QCOMPARE(marks().Marks()[0].text, QStringLiteral("Expected ; not found At Line 2"));
    // Where the ";" goes, at the end of the line: a place, drawn on its own.
    QCOMPARE(marks().Span(marks().Marks()[0]).selectedText(), QString());
    QCOMPARE(marks().Marks()[0].start, BlockStart(1) + 8);
}

void tst_ProblemMarks::aBurstOfKeysIsCheckedOnce()
{
    Checked(QStringLiteral("#BEGIN\r\n"));
    QSignalSpy checks(&marks(), &ProblemMarks::Changed);
    Caret(BlockStart(1));
    QTest::keyClicks(&editor(), QStringLiteral("TextOut(Beeper);"));
    QTest::keyClick(&editor(), Qt::Key_Return);
    QVERIFY(checks.wait(5000));
    QCOMPARE(checks.size(), 1);
    QVERIFY(!marks().CheckPending());
}

void tst_ProblemMarks::underlinesAreWavyInTheirKindsColour()
{
    Checked(Program);
    const QList<QTextEdit::ExtraSelection> lines = editor().ProblemUnderlines();
    QCOMPARE(lines.size(), 3);
    for (const QTextEdit::ExtraSelection& line : lines)
        QCOMPARE(line.format.underlineStyle(), QTextCharFormat::WaveUnderline);
    QCOMPARE(lines[0].cursor.selectedText(), ErrorMarked);
    QCOMPARE(lines[0].format.underlineColor(), ProblemMarks::Colour(Finding::Error, editor().palette()));
    QCOMPARE(lines[1].cursor.selectedText(), QStringLiteral("Beep"));
    QCOMPARE(lines[1].cursor.selectionStart(), BlockStart(2) + 6);
    QCOMPARE(lines[1].format.underlineColor(), editor().palette().color(QPalette::Link));
    QCOMPARE(lines[2].cursor.selectedText(), QStringLiteral("Cls;"));
    QVERIFY(ProblemMarks::Colour(Finding::Error, editor().palette()) != editor().palette().color(QPalette::Link));
}

// Until the next check a mark stays on what it marked, wherever an edit
// moves it.
void tst_ProblemMarks::marksFollowAnEdit()
{
    Checked(Program);
    QTextCursor cursor(editor().document());
    cursor.setPosition(BlockStart(1));
    cursor.insertText(QStringLiteral("Beep;\n  "));
    QVERIFY(marks().CheckPending());
    const ProblemMarks::Mark& error = marks().Marks()[0];
    QCOMPARE(marks().Span(error).selectedText(), ErrorMarked);
    QCOMPARE(marks().Span(error).block().blockNumber(), 2);
    QCOMPARE(marks().Span(error).selectionStart(), BlockStart(2) + 2 + ErrorColumn);
    QCOMPARE(editor().ProblemUnderlines()[0].cursor.selectionStart(), BlockStart(2) + 2 + ErrorColumn);
    QCOMPARE(marks().TextOfBlock(2), ErrorTip);
    QCOMPARE(marks().TextOfBlock(1), QString());
}

void tst_ProblemMarks::nextCheckReplacesTheMarks()
{
    Checked(Program);
    QTextCursor cursor(editor().document()->findBlockByNumber(1));
    cursor.movePosition(QTextCursor::EndOfBlock);
    cursor.insertText(QStringLiteral(";"));
    QCOMPARE(marks().Marks().size(), 3);
    marks().CheckNow();
    QCOMPARE(marks().Marks().size(), 2);
    QCOMPARE(marks().Marks()[0].kind, Finding::Note);
    QCOMPARE(editor().ProblemUnderlines().size(), 2);
}

void tst_ProblemMarks::marksComeBackAfterStop()
{
    Checked(Program);
    form().Click(MenuItem::mnuComp);
    form().Click(MenuItem::mnuStopComp);
    QCOMPARE(editor().ProblemUnderlines().size(), 3);
    QCOMPARE(editor().ProblemUnderlines()[0].cursor.selectedText(), ErrorMarked);
    QCOMPARE(marks().Marks()[0].text, ErrorText);
    // The line the run's error named is tinted under the underlines, and an
    // edit takes the tint away, not the underlines.
    QCOMPARE(editor().ErrorLine(), 1);
    QCOMPARE(editor().extraSelections().size(), 4);
    QTextCursor(editor().document()).insertText(QStringLiteral(" "));
    QCOMPARE(editor().ErrorLine(), -1);
    QCOMPARE(editor().extraSelections().size(), 3);
}

void tst_ProblemMarks::checkDueDuringARunIsMadeAfterStop()
{
    CheckedThenMended();
    form().Click(MenuItem::mnuComp);
    // The pause ends while the run's drawing shows: the source is away.
    marks().CheckNow();
    QCOMPARE(marks().Marks().size(), 3);
    form().Click(MenuItem::mnuStopComp);
    // The check starts at Stop and comes back from its worker.
    QTRY_COMPARE(marks().Marks().size(), 2);
    QCOMPARE(editor().ProblemUnderlines().size(), 2);
}

// The check due at Stop reads the text the run was given, which the
// document set aside still holds; changed meanwhile, the document's own
// text is read instead, and the marks are those of a check of it now.
void tst_ProblemMarks::checkAtStopReadsTheDocumentAsItComesBack()
{
    QStringList unchanged;
    for (const bool changedWhileAside : {false, true}) {
        CheckedThenMended();
        form().Click(MenuItem::mnuComp);
        marks().CheckNow();
        if (changedWhileAside) {
            // A line more before the marks: every mark stands further on.
            QTextCursor aside(editor().OwnDocument().findBlockByNumber(1));
            aside.insertText(QStringLiteral("Beep;\n"));
        }
        form().Click(MenuItem::mnuStopComp);
        QTRY_VERIFY(!marks().CheckRunning() && !marks().CheckPending());
        const QStringList found = MarkTexts();
        marks().CheckNow();
        QCOMPARE(found, MarkTexts());
        QCOMPARE(found.size(), 2);
        if (changedWhileAside)
            QVERIFY(found != unchanged);
        else
            unchanged = found;
    }
}

// The window checks for the colours its next Compile starts from: in a
// fresh window text is black, after a Stop it is white, which hardly shows
// on the first background; the marks then are those of qzpp-run --check
// for the same colours.
void tst_ProblemMarks::marksTakeTheColoursTheNextRunStartsFrom()
{
    const QString text = QStringLiteral("#BEGIN\r\nTextOut(Hello);\r\n");
    Checked(text);
    QCOMPARE(marks().Marks().size(), 0);
    form().Click(MenuItem::mnuComp);
    form().Click(MenuItem::mnuStopComp);
    const CheckStart afterStop{form().Canvas().ForeColour(), form().Canvas().BackColour(),
                               form().Session().Statements().DrawColour()};
    QCOMPARE(afterStop.fore, Colour(0xFFFFFF));
    const QList<Finding> expected = CheckProgram(text, afterStop);
    QCOMPARE(expected.size(), 1);
    // The check after Stop runs off the window's thread.
    QVERIFY(QTest::qWaitFor([&] { return !marks().CheckRunning() && !marks().CheckPending(); }, 5000));
    QCOMPARE(marks().Marks().size(), 1);
    QCOMPARE(marks().Marks()[0].text, expected[0].text);
    QCOMPARE(marks().Span(marks().Marks()[0]).selectedText(), QStringLiteral("TextOut"));

    // A run that leaves a blue background: white text shows on it.
    EditorText::SetWholeText(editor(), QStringLiteral("#BEGIN\r\nBkColour=clBlue;\r\n"));
    form().Click(MenuItem::mnuComp);
    form().Click(MenuItem::mnuStopComp);
    Checked(text);
    QCOMPARE(marks().Marks().size(), 0);
}

void tst_ProblemMarks::hoverShowsTheText()
{
    Checked(Program);
    QTextCursor inside(editor().document());
    inside.setPosition(BlockStart(1) + ErrorColumn);
    const QPoint point = editor().cursorRect(inside).center();
    QCOMPARE(editor().MarkTextAt(point), ErrorTip);
    QHelpEvent hover(QEvent::ToolTip, point, editor().viewport()->mapToGlobal(point));
    QCoreApplication::sendEvent(editor().viewport(), &hover);
    QCOMPARE(QToolTip::text(), TipText(ErrorTip, editor()));
    // Away from every mark, nothing.
    inside.setPosition(1);
    QCOMPARE(editor().MarkTextAt(editor().cursorRect(inside).center()), QString());

    // The gutter's row of line 3 shows that line's note.
    LineNumberGutter& gutter = *editor().Gutter();
    const QRect row = editor().cursorRect(QTextCursor(editor().document()->findBlockByNumber(2)));
    const QString note = gutter.MarkTextAt(row.center().y());
    QVERIFY2(note.startsWith(QStringLiteral("\"Beep\" is twice")), qPrintable(note));
    QHelpEvent gutterHover(QEvent::ToolTip, QPoint(2, row.center().y()), gutter.mapToGlobal(QPoint(2, row.center().y())));
    QCoreApplication::sendEvent(&gutter, &gutterHover);
    // Shown in lines that fit the window.
    QCOMPARE(QToolTip::text(), TipText(note, gutter));
}

void tst_ProblemMarks::gutterMarksTheLines()
{
    Checked(Program);
    const QList<std::pair<int, Finding::Kind>> expected{{1, Finding::Error}, {2, Finding::Note}, {3, Finding::Note}};
    QCOMPARE(marks().BlockKinds(0, 10), expected);
    QCOMPARE(marks().BlockKinds(2, 2), (QList<std::pair<int, Finding::Kind>>{{2, Finding::Note}}));
    LineNumberGutter& gutter = *editor().Gutter();
    const QImage strip = gutter.grab().toImage();
    const qreal scale = strip.devicePixelRatio();
    auto colourOfRow = [&](int block) {
        const QRect row = editor().cursorRect(QTextCursor(editor().document()->findBlockByNumber(block)));
        return strip.pixelColor(int(1 * scale), int(row.center().y() * scale));
    };
    QCOMPARE(colourOfRow(1), ProblemMarks::Colour(Finding::Error, editor().palette()));
    QCOMPARE(colourOfRow(2), editor().palette().color(QPalette::Link));
    QCOMPARE(colourOfRow(0), editor().palette().color(QPalette::Base));
}

void tst_ProblemMarks::f8GoesToTheNextProblem()
{
    Checked(Program);
    Caret(0);
    form().activateWindow();
    editor().setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&form()));
    QTest::keyClick(&editor(), Qt::Key_F8);
    QCOMPARE(editor().textCursor().position(), BlockStart(1) + ErrorColumn);
    QTest::keyClick(&editor(), Qt::Key_F8);
    QCOMPARE(editor().textCursor().position(), BlockStart(2) + 6);
    form().Item(MenuItem::mnuNextProblem)->trigger();
    QCOMPARE(editor().textCursor().position(), BlockStart(3));
    // Past the last one it starts again from the first.
    QTest::keyClick(&editor(), Qt::Key_F8);
    QCOMPARE(editor().textCursor().position(), BlockStart(1) + ErrorColumn);
}

void tst_ProblemMarks::shiftF8GoesBack()
{
    Checked(Program);
    Caret(BlockStart(2) + 8);
    QVERIFY(QTest::qWaitForWindowActive(&form()));
    editor().setFocus();
    QTest::keyClick(&editor(), Qt::Key_F8, Qt::ShiftModifier);
    QCOMPARE(editor().textCursor().position(), BlockStart(2) + 6);
    QTest::keyClick(&editor(), Qt::Key_F8, Qt::ShiftModifier);
    QCOMPARE(editor().textCursor().position(), BlockStart(1) + ErrorColumn);
    form().Item(MenuItem::mnuPrevProblem)->trigger();
    QCOMPARE(editor().textCursor().position(), BlockStart(3));
}

void tst_ProblemMarks::noProblemsLeavesTheCaret()
{
    Checked(QStringLiteral("#BEGIN\r\nBeep;\r\n"));
    Caret(3);
    QVERIFY(!marks().NextProblem());
    QVERIFY(!marks().PreviousProblem());
    QCOMPARE(editor().textCursor().position(), 3);
}

// A check made for a text that has changed since it began never places its
// marks: the edit starts the pause again, and the next check's marks fit.
void tst_ProblemMarks::editDuringACheckDropsItsFindings()
{
    EditorText::SetWholeText(editor(), QStringLiteral("#BEGIN\r\nMode(12)\r\n"));
    QSignalSpy placed(&marks(), &ProblemMarks::Changed);
    marks().CheckInBackground();
    QVERIFY(marks().CheckRunning());
    QTextCursor cursor(editor().document()->findBlockByNumber(1));
    cursor.movePosition(QTextCursor::EndOfBlock);
    cursor.insertText(QStringLiteral(";"));
    QVERIFY(QTest::qWaitFor([&] { return !marks().CheckRunning(); }, 5000));
    QCOMPARE(placed.size(), 0);
    QVERIFY(marks().Marks().isEmpty());
    QVERIFY(marks().CheckPending());
    // The pause's own check finds the line right.
    QVERIFY(placed.wait(5000));
    QVERIFY(marks().Marks().isEmpty());
    QVERIFY(editor().ProblemUnderlines().isEmpty());
}

// Two checks under way: only the newer one's findings are taken, even
// when the older one ends after it began.
void tst_ProblemMarks::staleCheckIsDropped()
{
    EditorText::SetWholeText(editor(), QStringLiteral("#BEGIN\r\nMode(12)\r\n"));
    QSignalSpy placed(&marks(), &ProblemMarks::Changed);
    marks().CheckInBackground();
    marks().CheckInBackground();
    QVERIFY(QTest::qWaitFor([&] { return !marks().CheckRunning(); }, 5000));
    QCOMPARE(placed.size(), 1);
    QCOMPARE(marks().Marks().size(), 1);
    QCOMPARE(marks().Marks()[0].text, ErrorText);
    // A check made at once on this thread outdates one under way.
    marks().CheckInBackground();
    EditorText::SetWholeText(editor(), Program);
    marks().CheckNow();
    QCOMPARE(placed.size(), 3);   // the text replaced took the marks away
    QVERIFY(QTest::qWaitFor([&] { return !marks().CheckRunning(); }, 5000));
    QCOMPARE(placed.size(), 3);
    QCOMPARE(marks().Marks().size(), 3);
}

// What a check starts from changed while it ran: it is made again, and
// only the check that started from what holds now places its marks.
void tst_ProblemMarks::changedStartChecksAgain()
{
    CheckStart start;
    start.back = 0x0000FF;
    QList<Colour> asked;   // the background at each check's beginning and end
    marks().CheckFrom([&] { asked.append(start.back); return start; });
    EditorText::SetWholeText(editor(), Program);
    marks().CheckInBackground();
    start.back = 0xFF0000;
    QVERIFY(QTest::qWaitFor([&] { return !marks().Marks().isEmpty(); }, 5000));
    QVERIFY(!marks().CheckRunning());
    QCOMPARE(marks().Marks().size(), 3);
    QCOMPARE(asked, (QList<Colour>{0x0000FF, 0xFF0000, 0xFF0000, 0xFF0000}));
    marks().CheckFrom({});
}

// Opening over a text with marks on every line takes the marks away with
// the old text, before anything follows it; the new text's come after the
// pause, and Undo's text is checked again in its turn.
void tst_ProblemMarks::reopenDropsTheMarksFirst()
{
    QString noisy = QStringLiteral("#BEGIN\r\n");
    for (int n = 0; n < 2000; ++n)
        noisy += QStringLiteral("Beep; Beep;\r\n");
    Checked(noisy);
    QCOMPARE(marks().Marks().size(), 2000);
    EditorText::ReplaceWholeText(editor(), Program);
    QVERIFY(marks().Marks().isEmpty());
    QVERIFY(editor().ProblemUnderlines().isEmpty());
    QVERIFY(QTest::qWaitFor([&] { return marks().Marks().size() == 3; }, 5000));
    QCOMPARE(marks().Span(marks().Marks()[0]).selectedText(), ErrorMarked);
    editor().undo();
    QVERIFY(marks().Marks().isEmpty());
    QVERIFY(QTest::qWaitFor([&] { return marks().Marks().size() == 2000; }, 5000));
}

// Marks of lines far from the view are kept, not drawn; scrolling to them
// underlines them.
void tst_ProblemMarks::onlyTheLinesInViewAreUnderlined()
{
    QString noisy = QStringLiteral("#BEGIN\r\n");
    for (int n = 0; n < 2000; ++n)
        noisy += QStringLiteral("Beep; Beep;\r\n");
    Checked(noisy);
    const auto underlined = [&] {
        QList<int> blocks;
        for (const QTextEdit::ExtraSelection& line : editor().ProblemUnderlines())
            blocks.append(line.cursor.block().blockNumber());
        return blocks;
    };
    QVERIFY(!underlined().isEmpty());
    QVERIFY(underlined().size() < 100);
    QCOMPARE(underlined().first(), 1);
    Caret(BlockStart(1500));
    editor().centerCursor();
    QVERIFY(QTest::qWaitFor([&] { return underlined().contains(1500); }, 5000));
    QVERIFY(!underlined().contains(1));
}

void tst_ProblemMarks::tipsWrapAtTheWindowsWidth_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("short") << ErrorText;
    QTest::newRow("a long note") << QString(QStringLiteral("a note that runs on and on ")).repeated(12);
    QTest::newRow("one word longer than a line") << QString(300, u'x');
    QTest::newRow("lines of its own") << QStringLiteral("first line\nsecond line");
}

// Every line of a tooltip fits inside the window; no word is lost or
// changed, and a short text stays as it is.
void tst_ProblemMarks::tipsWrapAtTheWindowsWidth()
{
    QFETCH(QString, text);
    const QString tip = TipText(text, form());
    const QFontMetrics metrics(QToolTip::font());
    for (const QString& line : tip.split(u'\n'))
        QVERIFY2(metrics.horizontalAdvance(line) <= form().width(), qPrintable(line));
    QString joined = tip;
    joined.replace(u'\n', u' ');
    QString plain = text;
    plain.replace(u'\n', u' ');
    QCOMPARE(joined.remove(u' '), plain.remove(u' '));
    if (metrics.horizontalAdvance(text) < form().width() / 2)
        QCOMPARE(tip, text);
}

void tst_ProblemMarks::hoverOverALongNoteWraps()
{
    // A keyword twice on a very long line: its note names the line.
    Checked(QStringLiteral("#BEGIN\r\nBeep; Beep; ") + QString(400, u'x') + QStringLiteral("\r\n"));
    QVERIFY(!marks().Marks().isEmpty());
    QTextCursor inside(editor().document());
    inside.setPosition(BlockStart(1) + 7);
    const QPoint point = editor().cursorRect(inside).center();
    const QString text = editor().MarkTextAt(point);
    QVERIFY(!text.isEmpty());
    QHelpEvent hover(QEvent::ToolTip, point, editor().viewport()->mapToGlobal(point));
    QCoreApplication::sendEvent(editor().viewport(), &hover);
    QCOMPARE(QToolTip::text(), TipText(text, form()));
}

void tst_ProblemMarks::placesCountABreakAsOne_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("start");   // in the document, a break one character
    QTest::addColumn<int>("end");
    // "#BEGIN", "Plot(1500,2000)\t", "Beep; Beep;", "Cls;" begin at 0, 7, 24 and 36.
    QTest::newRow("line 2") << 2 << 1 << 4 << 7 << 11;
    QTest::newRow("line 3, inside") << 3 << 7 << 4 << 30 << 34;
    QTest::newRow("the last line, without a break") << 4 << 1 << 4 << 36 << 40;
    QTest::newRow("cut at the line's end") << 2 << 6 << 40 << 12 << 23;
    // A place between two characters is marked on the character at it;
    // at the end of the line, or past it, it stays a place.
    QTest::newRow("a place before a character") << 2 << 16 << 0 << 22 << 23;
    QTest::newRow("a column past the end") << 3 << 90 << 3 << 35 << 35;
    QTest::newRow("a place after the line's last character") << 2 << 17 << 0 << 23 << 23;
}

// The worker's places are those of the document holding the same text.
void tst_ProblemMarks::placesCountABreakAsOne()
{
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(int, length);
    QFETCH(int, start);
    QFETCH(int, end);
    const QList<ProblemMark> placed = MarkPlaces(Program, {{line, column, length, Finding::Note, QStringLiteral("n")}});
    QCOMPARE(placed.size(), 1);
    QCOMPARE(placed[0].start, start);
    QCOMPARE(placed[0].end, end);
    EditorText::SetWholeText(editor(), Program);
    const QTextBlock block = editor().document()->findBlockByNumber(line - 1);
    QVERIFY(start >= block.position() && end <= block.position() + block.length() - 1);
    // A finding past the last line is no mark.
    QVERIFY(MarkPlaces(Program, {{9, 1, 1, Finding::Note, QStringLiteral("n")}}).isEmpty());
}


void tst_ProblemMarks::marksAfterAnEditAreThoseOfTheText_data()
{
    QTest::addColumn<int>("edit");   // 0 undo of the paste, 1 redo, 2 the pasted part replaced
    QTest::newRow("paste undone") << 0;
    QTest::newRow("paste undone, then done again") << 1;
    QTest::newRow("pasted lines replaced by a blank one") << 2;
}

// A big paste checked, then taken back, made again or replaced: before any
// check, the marks are exactly those a check of the text gives, or those
// outside the edit (never the pasted lines' marks piled at its place).
void tst_ProblemMarks::marksAfterAnEditAreThoseOfTheText()
{
    QFETCH(int, edit);
    QString program = QStringLiteral("#BEGIN\r\n");
    for (int n = 0; n < 200; ++n)
        program += QStringLiteral("Beep; Beep;\r\nPlot(1,2)\r\n");
    Checked(program);
    const QStringList before = MarkSpans();
    QCOMPARE(before.size(), 400);
    QString pasted;
    for (int n = 0; n < 3000; ++n)
        pasted += QStringLiteral("Cls; Cls;\n");
    QTextCursor cursor(editor().document()->findBlockByNumber(101));
    const int at = cursor.position();
    editor().setTextCursor(cursor);
    editor().insertPlainText(pasted);
    marks().CheckNow();
    QCOMPARE(marks().Marks().size(), 3400);
    const QStringList afterPaste = MarkSpans();
    if (edit == 2) {
        QTextCursor part(editor().document());
        part.setPosition(at);
        part.setPosition(at + int(pasted.size()), QTextCursor::KeepAnchor);
        part.insertText(QStringLiteral("\n"));
    } else {
        editor().undo();
        QCOMPARE(EditorText::WholeText(editor()), program);
    }
    if (edit == 1)
        editor().redo();
    QVERIFY(marks().CheckPending());
    const QStringList kept = MarkSpans();
    // No two marks share a place, and none is under the edit's place but
    // those the text has there.
    marks().CheckNow();
    const QStringList checked = MarkSpans();
    if (edit == 0) {
        QCOMPARE(kept, checked);
        QCOMPARE(kept, before);
    } else if (edit == 1) {
        // Made again, the paste's lines have no marks until the check.
        QCOMPARE(kept.size(), 400);
        QCOMPARE(checked, afterPaste);
    } else {
        QCOMPARE(kept.size(), 400);
        QCOMPARE(checked.size(), 400);
        QCOMPARE(kept, checked);
    }
    QVERIFY(editor().ProblemUnderlines().size() < 100);
}

QTEST_MAIN(tst_ProblemMarks)
#include "tst_problemmarks.moc"
