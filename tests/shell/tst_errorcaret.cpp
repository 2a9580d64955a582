// Where the caret stands after Stop: at the start of the first line an
// error of the run named, in view; else where the user left it before
// Compile, selection and scrolling too.

#include "ShellFixture.h"

#include "shell/editor/EditorText.h"
#include "shell/window/FirstErrorLine.h"

#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

namespace {
// A program of count good lines after "#BEGIN", so that line n + 1 is Plot n.
QString Program(int count)
{
    QString text = QStringLiteral("#BEGIN\r\n");
    // arg() fills both %1 marks with the same number, so n = 3 gives "Plot(3,3);".
    for (int n = 1; n <= count; ++n)
        text += QStringLiteral("Plot(%1,%1);\r\n").arg(n);
    return text;
}

// The same program with line lineNumber replaced.
QString WithLine(QString program, int lineNumber, const QString& line)
{
    // The line number counts from 1 and must lie within the program, as nothing checks it. A final
    // CR LF gives an empty last item in the list, so joining brings that break back and only the
    // chosen line differs.
    QStringList lines = program.split(QStringLiteral("\r\n"));
    lines[lineNumber - 1] = line;
    return lines.join(QStringLiteral("\r\n"));
}
}

// Runs whole programs through the form's Compile and Stop menu items and then looks at the
// editor's caret, selection and scroll position. The recording host in the fixture tells whether
// the run really reported errors, which separates the tests that expect a jump from those that
// expect the old place kept. The last test leaves the form out and drives FirstErrorLine directly,
// the host wrapper that remembers which line to go to.
class tst_ErrorCaret : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { fixture.reset(); }

    void errorPutsTheCaretOnItsLine_data();
    void errorPutsTheCaretOnItsLine();
    void errorLineIsInView();
    void withoutAnErrorTheCaretStaysWhereItWas();
    void boxStyleErrorNamesNoLine();
    void nextRunWithoutAnErrorKeepsTheCaret();
    void hostRemembersTheFirstLineOnly();

private:
    Form1& form() { return *fixture->form; }
    SourceEditor& editor() { return *form().Text1(); }
    void RunAndStop()
    {
        form().Click(MenuItem::mnuComp);
        form().Click(MenuItem::mnuStopComp);
    }
    // The first setPosition moves anchor and caret together, the second only the caret, so the
    // text between them is selected. Both are widget positions, where a break counts as one.
    // textCursor() and setTextCursor() work on copies, so the change takes effect only with the
    // last call.
    void PutCaret(int anchor, int position)
    {
        QTextCursor cursor(editor().document());
        cursor.setPosition(anchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        editor().setTextCursor(cursor);
    }
    std::unique_ptr<ShellFixture> fixture;
};

void tst_ErrorCaret::init()
{
    fixture = std::make_unique<ShellFixture>();
    form().show();
    // The window has to be really on screen, because some tests depend on the viewport's size and
    // the scroll bars.
    QVERIFY(QTest::qWaitForWindowExposed(&form()));
}

void tst_ErrorCaret::errorPutsTheCaretOnItsLine_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("line");
    QTest::newRow("no #BEGIN") << QStringLiteral("Beep;\r\n") << 1;
    QTest::newRow("the driver stops") << QStringLiteral("#BEGIN\r\nBeep\r\nCls;\r\n") << 2;
    QTest::newRow("a later line") << WithLine(Program(40), 31, QStringLiteral("  TextOut(x)")) << 31;
    QTest::newRow("a handler goes on, the first counts")
        << QStringLiteral("#BEGIN\r\nPlot(1;\r\nBeep;\r\nPlot(2;\r\n") << 2;
    QTest::newRow("ShowMessage goes on, then a stop")
        << QStringLiteral("#BEGIN\r\nShowMessage;\r\nTextOut(a\r\n") << 2;
    QTest::newRow("the last line") << QStringLiteral("#BEGIN\r\nBeep;\r\nCls\r\n") << 3;
}

void tst_ErrorCaret::errorPutsTheCaretOnItsLine()
{
    QFETCH(QString, source);
    QFETCH(int, line);
    EditorText::SetWholeText(editor(), source);
    PutCaret(3, 5);
    RunAndStop();
    // Makes sure the run did report an error, so that the checks below are about the jump and not
    // about a clean run.
    QVERIFY(!fixture->host.ErrorCodes().isEmpty());
    QCOMPARE(EditorText::WholeText(editor()), source);
    const QTextCursor caret = editor().textCursor();
    QVERIFY(!caret.hasSelection());
    // The table counts lines from 1, Qt counts blocks from 0.
    QCOMPARE(caret.blockNumber(), line - 1);
    QCOMPARE(caret.positionInBlock(), 0);
}

void tst_ErrorCaret::errorLineIsInView()
{
    const QString source = WithLine(Program(300), 250, QStringLiteral("Delay=x;"));
    EditorText::SetWholeText(editor(), source);
    RunAndStop();
    QCOMPARE(editor().textCursor().blockNumber(), 249);
    const QRect caret = editor().cursorRect();
    QVERIFY2(editor().viewport()->rect().contains(caret), "the caret's line is on view");
    QCOMPARE(editor().horizontalScrollBar()->value(), 0);
    // The lines around it show too, not only the line itself.
    QVERIFY(caret.top() > editor().viewport()->height() / 4);
}

void tst_ErrorCaret::withoutAnErrorTheCaretStaysWhereItWas()
{
    const QString source = Program(300);
    EditorText::SetWholeText(editor(), source);
    editor().verticalScrollBar()->setValue(120);
    // Block 130 is "Plot(130,130);". The selection runs from column 2 to column 9, within that
    // line and some lines below the top of the scrolled view.
    const int anchor = editor().document()->findBlockByNumber(130).position() + 2;
    PutCaret(anchor, anchor + 7);
    // Read after the caret is placed, since placing it can scroll the view too. The 120 set above
    // may no longer hold.
    const int scrolled = editor().verticalScrollBar()->value();
    RunAndStop();
    QVERIFY(fixture->host.ErrorCodes().isEmpty());
    QCOMPARE(editor().textCursor().anchor(), anchor);
    QCOMPARE(editor().textCursor().position(), anchor + 7);
    QCOMPARE(editor().verticalScrollBar()->value(), scrolled);
}

void tst_ErrorCaret::boxStyleErrorNamesNoLine()
{
    const QString source = QStringLiteral("#BEGIN\r\nBeep;\r\nShowMessage(hello 7);\r\n");
    EditorText::SetWholeText(editor(), source);
    // Selects "ep" in the second line. The error is in the third, so a jump there would change
    // both values checked below.
    PutCaret(9, 11);
    RunAndStop();
    QCOMPARE(fixture->host.ErrorCodes(), QList<int>{13});
    QCOMPARE(editor().textCursor().anchor(), 9);
    QCOMPARE(editor().textCursor().position(), 11);
}

// An error, Stop, the line mended, the caret moved, a clean run: the caret
// stays where the user put it, not on the old error's line.
void tst_ErrorCaret::nextRunWithoutAnErrorKeepsTheCaret()
{
    EditorText::SetWholeText(editor(), WithLine(Program(10), 5, QStringLiteral("Cls")));
    RunAndStop();
    QCOMPARE(editor().textCursor().blockNumber(), 4);
    QTextCursor cursor = editor().textCursor();
    cursor.movePosition(QTextCursor::EndOfBlock);
    cursor.insertText(QStringLiteral(";"));
    cursor.movePosition(QTextCursor::NextBlock, QTextCursor::MoveAnchor, 3);
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 2);
    editor().setTextCursor(cursor);
    const int place = cursor.position();
    // Without this the first run's error would still be in the record, and the check for a clean
    // second run would fail.
    fixture->host.Clear();
    RunAndStop();
    QVERIFY(fixture->host.ErrorCodes().isEmpty());
    QCOMPARE(editor().textCursor().position(), place);
}

void tst_ErrorCaret::hostRemembersTheFirstLineOnly()
{
    RecordingHost inner;
    FirstErrorLine host(inner);
    QCOMPARE(host.Line(), std::nullopt);
    host.ErrorReported(13, 0);
    QCOMPARE(host.Line(), std::nullopt);
    host.ErrorReported(6, 4);
    host.ErrorReported(2, 2);
    QCOMPARE(host.Line(), std::optional<int>(4));
    host.Forget();
    QCOMPARE(host.Line(), std::nullopt);
    // Every call still reaches the host it wraps.
    host.SoundBeep();
    host.ShowMessageBox(QStringLiteral("box"), 48, QStringLiteral("title"));
    host.Sleep(5);
    // The answer is queued on the inner host but asked for through the wrapper, so this checks
    // that return values are passed back as well as calls passed on.
    inner.QueueText(QStringLiteral("typed"));
    QCOMPARE(host.PromptForText(QStringLiteral("ask"), QStringLiteral("t"), 1, 2), QStringLiteral("typed"));
    // Three errors arrive although only one line was kept: the one without a line and the later
    // one are passed on too.
    QCOMPARE(inner.Count(HostEvent::Error), 3);
    QCOMPARE(inner.Count(HostEvent::Beep), 1);
    QCOMPARE(inner.Count(HostEvent::Message), 1);
    QCOMPARE(inner.Count(HostEvent::Delay), 1);
    QCOMPARE(inner.Count(HostEvent::Prompt), 1);
}

QTEST_MAIN(tst_ErrorCaret)
#include "tst_errorcaret.moc"
