// The line-number gutter: its numbers as the driver counts lines, after
// edits and scrolling, its width by the digits of the highest number, and
// its place inside the editor's own rectangle.

#include "ShellFixture.h"

#include "shell/canvas/CanvasView.h"
#include "shell/editor/EditorText.h"
#include "shell/editor/LineNumberGutter.h"

#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

namespace {
// Each test loads text into a live editor and compares what the gutter reports with what the
// document, fonts and layout imply. The row tests go through GutterRows over the viewport's
// height, so they see just the rows in view, while the later ones measure the gutter widget or
// grab its pixels. Text built here ends each line with a break, so a count of 3 gives four lines,
// the last one empty. A fresh fixture is made before every test and data row, so no text or scroll
// position carries over.
QString Lines(int count)
{
    QString text;
    for (int n = 1; n <= count; ++n)
        text += QStringLiteral("Plot(%1,%1);\r\n").arg(n);
    return text;
}
}

class tst_Gutter : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { fixture.reset(); }

    void numbersEveryLineFromOne();
    void numbersFollowEdits();
    void numbersFollowScrolling();
    void caretLineIsTheCurrentRow();
    void widthGrowsWithTheDigits_data();
    void widthGrowsWithTheDigits();
    void gutterStandsInsideTheEditor();
    void numbersArePainted();

private:
    Form1& form() { return *fixture->form; }
    SourceEditor& editor() { return *form().Text1(); }
    // Covers the viewport's full height, so with a long text the list starts at the first row in
    // view, not at 1.
    QList<int> NumbersInView()
    {
        QList<int> numbers;
        for (const GutterRow& row : editor().GutterRows(0, editor().viewport()->height()))
            numbers.append(row.number);
        return numbers;
    }
    static QList<int> Range(int from, int to)
    {
        QList<int> numbers;
        for (int n = from; n <= to; ++n)
            numbers.append(n);
        return numbers;
    }
    // Filled by init() and emptied by cleanup(); form() and editor() dereference it unchecked, so
    // they are usable only between the two.
    std::unique_ptr<ShellFixture> fixture;
};

void tst_Gutter::init()
{
    fixture = std::make_unique<ShellFixture>();
    form().show();
    // The row tests depend on the viewport's real height, so the form must be on screen before
    // they ask for rows.
    QVERIFY(QTest::qWaitForWindowExposed(&form()));
}

void tst_Gutter::numbersEveryLineFromOne()
{
    // The sample: three lines and the empty one after the last break.
    QCOMPARE(NumbersInView(), Range(1, 4));
    EditorText::SetWholeText(editor(), QStringLiteral("a\r\nb"));
    QCOMPARE(NumbersInView(), Range(1, 2));
    // An empty document still holds one block, so the number 1 stays.
    EditorText::SetWholeText(editor(), QString());
    QCOMPARE(NumbersInView(), Range(1, 1));
}

void tst_Gutter::numbersFollowEdits()
{
    EditorText::SetWholeText(editor(), Lines(3));
    QCOMPARE(NumbersInView(), Range(1, 4));
    QTextCursor cursor(editor().document());
    // A new cursor stands at position 0, so both lines go in above the old text: 4 + 2 = 6.
    cursor.insertText(QStringLiteral("one\ntwo\n"));
    QCOMPARE(NumbersInView(), Range(1, 6));
    cursor.movePosition(QTextCursor::Start);
    cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, 3);
    cursor.removeSelectedText();
    QCOMPARE(NumbersInView(), Range(1, 3));
    // value(0) yields a default row when the list is empty, so a missing row fails the comparison
    // instead of reading out of range.
    QCOMPARE(editor().GutterRows(0, editor().viewport()->height()).value(0).top, 0 + int(editor().document()->documentMargin()));
}

void tst_Gutter::numbersFollowScrolling()
{
    EditorText::SetWholeText(editor(), Lines(300));
    QScrollBar* bar = editor().verticalScrollBar();
    bar->setValue(bar->maximum());
    const QList<int> numbers = NumbersInView();
    // Must come before last() and first(), which need a non-empty list.
    QVERIFY(!numbers.isEmpty());
    QCOMPARE(numbers.last(), 301);
    QCOMPARE(numbers, Range(numbers.first(), 301));
    // Cross-checks with the block under the viewport's top left corner; block numbers count from
    // 0, gutter numbers from 1.
    QCOMPARE(numbers.first(), editor().document()->findBlock(editor().cursorForPosition(QPoint(0, 0)).position()).blockNumber() + 1);
    bar->setValue(100);
    QCOMPARE(NumbersInView().value(0), 101);
}

void tst_Gutter::caretLineIsTheCurrentRow()
{
    EditorText::SetWholeText(editor(), Lines(5));
    // Block 2, counted from 0, is the line numbered 3.
    editor().setTextCursor(QTextCursor(editor().document()->findBlockByNumber(2)));
    QList<int> current;
    for (const GutterRow& row : editor().GutterRows(0, editor().viewport()->height())) {
        if (row.current)
            current.append(row.number);
    }
    QCOMPARE(current, QList<int>{3});
}

void tst_Gutter::widthGrowsWithTheDigits_data()
{
    QTest::addColumn<int>("breaks");
    QTest::addColumn<int>("digits");
    // One digit would do for a single line, but the width has a floor of two.
    QTest::newRow("1 line") << 0 << 2;
    QTest::newRow("99 lines") << 98 << 2;
    QTest::newRow("100 lines") << 99 << 3;
    QTest::newRow("999 lines") << 998 << 3;
    QTest::newRow("1000 lines") << 999 << 4;
    QTest::newRow("10000 lines") << 9999 << 5;
}

void tst_Gutter::widthGrowsWithTheDigits()
{
    QFETCH(int, breaks);
    QFETCH(int, digits);
    EditorText::SetWholeText(editor(), QString(breaks, u'\n'));
    QCOMPARE(editor().blockCount(), breaks + 1);
    const int digit = editor().fontMetrics().horizontalAdvance(u'9');
    const int width = SourceEditor::GutterLeftPadding + digits * digit + SourceEditor::GutterRightPadding;
    QCOMPARE(editor().GutterWidth(), width);
    QCOMPARE(editor().Gutter()->width(), width);
    QCOMPARE(editor().viewport()->x(), editor().frameWidth() + width);
    // Typing the lines up to the next digit widens the gutter at once.
    int nextDigit = 1;
    for (int d = 0; d < digits; ++d)
        nextDigit *= 10;
    QTextCursor cursor(editor().document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QString(nextDigit - editor().blockCount(), u'\n'));
    QCOMPARE(editor().Gutter()->width(), width + digit);
}

void tst_Gutter::gutterStandsInsideTheEditor()
{
    EditorText::SetWholeText(editor(), Lines(1000));
    QCOMPARE(editor().geometry(), QRect(1, 33, 498, 261));
    const QRect gutter = editor().Gutter()->geometry();
    QCOMPARE(gutter.topLeft(), editor().contentsRect().topLeft());
    QCOMPARE(gutter.height(), editor().viewport()->height());
    // QRect::right() is the last column inside, so one more is where the text area must begin,
    // with no gap or overlap.
    QCOMPARE(gutter.right() + 1, editor().viewport()->x());
    form().Click(MenuItem::mnuComp);
    QCOMPARE(form().PCode()->geometry(), editor().geometry());
}

void tst_Gutter::numbersArePainted()
{
    EditorText::SetWholeText(editor(), Lines(3));
    const GutterRow first = editor().GutterRows(0, editor().viewport()->height()).value(0);
    const QImage strip = editor().Gutter()->grab().toImage();
    QCOMPARE(strip.size(), editor().Gutter()->size());
    int inked = 0;
    for (int y = first.top; y < first.top + first.height; ++y)
        for (int x = 0; x < strip.width() - 1; ++x)
            inked += qGray(strip.pixel(x, y)) < 200;
    QVERIFY2(inked > 3, "the number 1 is drawn in its row");
    // Below the last line the strip is blank but for its rule.
    const int below = editor().GutterRows(0, editor().viewport()->height()).last().top + first.height + 2;
    for (int x = 0; x < strip.width() - 1; ++x)
        QCOMPARE(QColor(strip.pixel(x, below)), editor().palette().color(QPalette::Base));
}

QTEST_MAIN(tst_Gutter)
#include "tst_gutter.moc"
