// What an error's mark says and what a mark can mend: the tooltip's two
// lines for every error the checker reports, the place of a missing ";"
// drawn one character wide at the end of its line, and the fix of a line
// from the mark's context menu item or Ctrl+., one undo step that changes
// that line alone, offered only while it holds.

#include "MarksTest.h"

#include "engine/Diagnostics.h"
#include "shell/editor/EditorText.h"
#include "shell/editor/ProblemMarks.h"
#include "shell/common/TipText.h"

#include <QAction>
#include <QHelpEvent>
#include <QMenu>
#include <QTest>
#include <QTextBlock>
#include <QToolTip>

class tst_MarkFixes : public MarksTest {
    Q_OBJECT

private slots:
    void init() { OpenWindow(); }
    void cleanup() { CloseWindow(); }

    void errorTipsSayWhatToWrite_data();
    void errorTipsSayWhatToWrite();
    void aSemicolonsPlaceIsDrawnAtTheLineEnd();
    void contextMenuOffersTheFix();
    void fixKeyMendsTheCaretsLine_data();
    void fixKeyMendsTheCaretsLine();
    void noFixAfterAnEditUntilTheNextCheck();
    void aFixThatDoesNotHoldIsNotOffered();

private:
    void PressFixKey()
    {
        form().activateWindow();
        editor().setFocus();
        QVERIFY(QTest::qWaitForWindowActive(&form()));
        QTest::keyClick(&editor(), Qt::Key_Period, Qt::ControlModifier);
    }
};

// Each code the checker reports, on the line given: hovering over the mark
// shows the box's text as Compile shows it, then what to write.
void tst_MarkFixes::errorTipsSayWhatToWrite_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("mend");
    auto row = [](const char* name, const char* program, int code, const char* mend) {
        QTest::newRow(name) << QString::fromUtf8(program) << code << QString::fromUtf8(mend);
    };
    row("1", "\r\n#BEGIN\r\n", 1, "Line 1 is empty: write #BEGIN on it, the very first line.");
    row("2", "#BEGIN\r\nTextColour=clRed\r\n", 2, "End the statement with \";\": TextColour=clRed;");
    row("3", "#BEGIN\r\nMode();\r\n", 3, "Write a size number between the brackets: Mode(12);");
    row("4", "#BEGIN\r\nBkColour(clBlue);\r\n", 4, "BkColour takes \"=\" before its colour: BkColour=clBlue;");
    row("5", "#BEGIN\r\nShowMessage Hi;\r\n", 5, "ShowMessage takes brackets: ShowMessage(Hi);");
    row("6", "#BEGIN\r\nMode=12;\r\n", 6, "Mode takes brackets: Mode(12);");
    row("7", "#BEGIN\r\nPlot(1500 1500);\r\n", 7, "Put a comma between the two numbers: Plot(1500,1500);");
    row("8", "#BEGIN\r\nCurrentX=;\r\n", 8, "Write a number of twips between \"=\" and \";\": CurrentX=1500;");
    row("9", "#BEGIN\r\nPlot(a,5);\r\n", 9, "Write two numbers, each ending in a digit: Plot(1500,1500);");
    row("11", "#BEGIN\r\nDelay 5;\r\n", 11, "Delay takes \"=\" before its value: Delay=5;");
    row("12", "#BEGIN\r\nDrawEllipse(100,200);\r\n", 12, "Write three numbers, across, down and the radius: DrawEllipse(100,200,50);");
    row("13", "#BEGIN\r\nShowMessage(Hello,7);\r\n", 13, "End the text with a full stop, or with ,1 to ,4 for an icon: ShowMessage(Hello,7.);");
}

void tst_MarkFixes::errorTipsSayWhatToWrite()
{
    QFETCH(QString, program);
    QFETCH(int, code);
    QFETCH(QString, mend);
    Checked(program);
    const auto error = std::find_if(marks().Marks().begin(), marks().Marks().end(),
                                    [](const ProblemMarks::Mark& m) { return m.kind == Finding::Error; });
    QVERIFY(error != marks().Marks().end());
    const int line = editor().document()->findBlock(error->start).blockNumber() + 1;
    // The box's own text, as Compile shows it.
    QCOMPARE(error->text, code == 13 ? ErrorText(13, 0) : ErrorText(code, line));
    QTextCursor at(editor().document());
    at.setPosition(error->start);
    const QPoint point = error->start == error->end ? editor().cursorRect(at).center() + QPoint(2, 0)
                                                    : editor().cursorRect(at).center() + QPoint(3, 0);
    QCOMPARE(editor().MarkTextAt(point).split(u'\n'), (QStringList{error->text, mend}));
    QHelpEvent hover(QEvent::ToolTip, point, editor().viewport()->mapToGlobal(point));
    QCoreApplication::sendEvent(editor().viewport(), &hover);
    QCOMPARE(QToolTip::text(), TipText(error->text + u'\n' + mend, editor()));
}

// The ";" Beep lacks goes after it, where no character stands: the mark is
// that place, drawn as a wavy line one character wide after the line's end.
void tst_MarkFixes::aSemicolonsPlaceIsDrawnAtTheLineEnd()
{
    Checked(QStringLiteral("#BEGIN\r\nBeep\r\n"));
    QCOMPARE(marks().Marks().size(), 1);
    const ProblemMarks::Mark& place = marks().Marks().first();
    QCOMPARE(place.start, BlockStart(1) + 4);
    QCOMPARE(place.end, place.start);
    QTextCursor at(editor().document());
    at.setPosition(place.start);
    const QRect rect = editor().cursorRect(at);
    const QImage view = editor().viewport()->grab().toImage();
    const qreal scale = view.devicePixelRatio();
    const QColor error = ProblemMarks::Colour(Finding::Error, editor().palette());
    const int width = editor().fontMetrics().horizontalAdvance(u'x');
    int inked = 0;
    for (int x = rect.left(); x <= rect.left() + width + 2; ++x)
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            inked += view.pixelColor(int(x * scale), int(y * scale)) == error;
    QVERIFY2(inked >= width / 2, qPrintable(QString::number(inked)));
    // The line before it has none.
    int elsewhere = 0;
    const QRect first = editor().cursorRect(QTextCursor(editor().document()->firstBlock()));
    for (int x = 0; x < view.width() / scale; ++x)
        for (int y = first.top(); y <= first.bottom(); ++y)
            elsewhere += view.pixelColor(int(x * scale), int(y * scale)) == error;
    QCOMPARE(elsewhere, 0);
    QVERIFY(editor().MarkTextAt(rect.center() + QPoint(2, 0)).startsWith(ErrorText(2, 2)));
}

// The mark's entry in the context menu names the line as it will read;
// choosing it makes the fix.
void tst_MarkFixes::contextMenuOffersTheFix()
{
    Checked(QStringLiteral("#BEGIN\r\nTextOut(Hi);\r\nTextColor=clRed;\r\nTextOut(red);\r\n"));
    const ProblemMarks::Mark& note = marks().Marks().first();
    QMenu menu;
    menu.addAction(QStringLiteral("Copy"));
    marks().AddFixItems(menu, note.start + 1);
    QCOMPARE(menu.actions().first()->text(), QStringLiteral("Change to: TextColour=clRed;"));
    QVERIFY(menu.actions()[1]->isSeparator());
    menu.actions().first()->trigger();
    QCOMPARE(EditorText::WholeText(*editor().document()),
             QStringLiteral("#BEGIN\r\nTextOut(Hi);\r\nTextColour=clRed;\r\nTextOut(red);\r\n"));
    // Away from every mark, nothing is added.
    QMenu plain;
    marks().AddFixItems(plain, 1);
    QVERIFY(plain.actions().isEmpty());
}

// Ctrl+. anywhere in the line makes the fix as one undo step, and nothing
// but that line changes; undo brings the text back whole.
void tst_MarkFixes::fixKeyMendsTheCaretsLine_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<int>("line");      // 0-based block
    QTest::addColumn<QString>("fixed");
    QTest::newRow("a circle from elsewhere, in pixels")
        << QStringLiteral("#BEGIN\r\nCircle(100,100,50);\r\nBeep;\r\n") << 1 << QStringLiteral("DrawEllipse(1500,1500,750);");
    QTest::newRow("Mode with =") << QStringLiteral("#BEGIN\r\nBeep;\r\n  Mode=12;\r\nBeep;\r\n") << 2 << QStringLiteral("  Mode(12);");
    QTest::newRow("a Delay with a point") << QStringLiteral("#BEGIN\r\nDelay=1.5;\r\n") << 1 << QStringLiteral("Delay=15;");
    QTest::newRow("single quotes") << QStringLiteral("#BEGIN\r\nShowMessage('Hi');\r\n") << 1 << QStringLiteral("ShowMessage(Hi);");
    QTest::newRow("a missing semicolon") << QStringLiteral("#BEGIN\r\nTextColour=clRed\r\nTextOut(Hi);\r\n") << 1 << QStringLiteral("TextColour=clRed;");
}

void tst_MarkFixes::fixKeyMendsTheCaretsLine()
{
    QFETCH(QString, program);
    QFETCH(int, line);
    QFETCH(QString, fixed);
    Checked(program);
    Caret(BlockStart(line) + 1);
    QVERIFY(!editor().document()->isUndoAvailable());
    PressFixKey();
    QStringList expected = program.split(QStringLiteral("\r\n"));
    expected[line] = fixed;
    QCOMPARE(EditorText::WholeText(*editor().document()), expected.join(QStringLiteral("\r\n")));
    // One step of undo takes it all back.
    editor().document()->undo();
    QCOMPARE(EditorText::WholeText(*editor().document()), program);
    QVERIFY(!editor().document()->isUndoAvailable());
    // Checked again, the fixed program holds nothing on that line.
    editor().document()->redo();
    QCOMPARE(EditorText::WholeText(*editor().document()), expected.join(QStringLiteral("\r\n")));
    marks().CheckNow();
    for (const ProblemMarks::Mark& mark : marks().Marks())
        QVERIFY2(editor().document()->findBlock(mark.start).blockNumber() != line, qPrintable(mark.text));
}

// A fix is made for the text it was checked on: after an edit, Ctrl+. does
// nothing until the next check.
void tst_MarkFixes::noFixAfterAnEditUntilTheNextCheck()
{
    Checked(QStringLiteral("#BEGIN\r\nDelay=1.5;\r\n"));
    Caret(BlockStart(1));
    QTextCursor(editor().document()).insertText(QStringLiteral(" "));
    const QString edited = EditorText::WholeText(*editor().document());
    Caret(BlockStart(1) + 2);
    QVERIFY(!marks().FixCaretLine());
    QCOMPARE(EditorText::WholeText(*editor().document()), edited);
    marks().CheckNow();
    QVERIFY(marks().FixCaretLine());
    QCOMPARE(EditorText::WholeText(*editor().document()), QStringLiteral(" #BEGIN\r\nDelay=15;\r\n"));
}

// plot(100,100); would become Plot(100,100);, a point in the corner: the
// fix would bring a new note to its line, and is not offered.
void tst_MarkFixes::aFixThatDoesNotHoldIsNotOffered()
{
    const QString program = QStringLiteral("#BEGIN\r\nplot(100,100);\r\n");
    Checked(program);
    QCOMPARE(marks().Marks().size(), 1);
    QVERIFY(marks().Marks().first().fix);
    QVERIFY(!marks().FixOf(marks().Marks().first()));
    QMenu menu;
    marks().AddFixItems(menu, marks().Marks().first().start + 1);
    QVERIFY(menu.actions().isEmpty());
    Caret(BlockStart(1) + 1);
    PressFixKey();
    QCOMPARE(EditorText::WholeText(*editor().document()), program);
}

QTEST_MAIN(tst_MarkFixes)
#include "tst_markfixes.moc"
