// After Stop, the first line an error named is marked as a whole in the
// editor until the next edit or the next Compile, and stands in view with
// lines of context above it.

#include "ShellFixture.h"

#include "shell/editor/EditorColours.h"
#include "shell/editor/EditorText.h"

#include <QTest>
#include <QTextBlock>

namespace {
QString Program(int count, int badLine)
{
    QString text = QStringLiteral("#BEGIN\r\n");
    for (int n = 2; n <= count; ++n)
        text += (n == badLine ? QStringLiteral("Delay=x;") : QStringLiteral("Plot(%1,%1);").arg(n)) + QStringLiteral("\r\n");
    return text;
}
}

class tst_ErrorMark : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { fixture.reset(); }

    void stopMarksTheFirstErrorLine_data();
    void stopMarksTheFirstErrorLine();
    void markStaysWhileNothingIsEdited();
    void anEditTakesItAway();
    void compileTakesItAway();
    void aCleanRunMarksNothing();
    void lineStandsWithContextAbove();

private:
    Form1& form() { return *fixture->form; }
    SourceEditor& editor() { return *form().Text1(); }
    // The full-width tints among the editor's extra selections; the checker's
    // underlines, which a Stop may bring, are the marks' own.
    QList<QTextEdit::ExtraSelection> Tints()
    {
        QList<QTextEdit::ExtraSelection> tints;
        for (const QTextEdit::ExtraSelection& selection : editor().extraSelections())
            if (selection.format.property(QTextFormat::FullWidthSelection).toBool())
                tints.append(selection);
        return tints;
    }
    void RunAndStop(const QString& source)
    {
        EditorText::SetWholeText(editor(), source);
        form().Click(MenuItem::mnuComp);
        form().Click(MenuItem::mnuStopComp);
    }
    std::unique_ptr<ShellFixture> fixture;
};

void tst_ErrorMark::init()
{
    fixture = std::make_unique<ShellFixture>();
    form().show();
    form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form()));
}

void tst_ErrorMark::stopMarksTheFirstErrorLine_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("block");
    QTest::newRow("the driver stops") << QStringLiteral("#BEGIN\r\nBeep;\r\nCls\r\n") << 2;
    QTest::newRow("the first of two") << QStringLiteral("#BEGIN\r\nPlot(1;\r\nBeep;\r\nPlot(2;\r\n") << 1;
    QTest::newRow("no #BEGIN") << QStringLiteral("Beep;\r\n") << 0;
}

// The whole line, across the editor's width, in the error colour.
void tst_ErrorMark::stopMarksTheFirstErrorLine()
{
    QFETCH(QString, source);
    QFETCH(int, block);
    RunAndStop(source);
    QCOMPARE(editor().ErrorLine(), block);
    const QList<QTextEdit::ExtraSelection> marks = Tints();
    QCOMPARE(marks.size(), 1);
    QCOMPARE(marks[0].cursor.blockNumber(), block);
    QVERIFY(marks[0].format.property(QTextFormat::FullWidthSelection).toBool());
    QCOMPARE(marks[0].format.background().color(), EditorColours::ForPalette(editor().palette()).errorLine);
    QVERIFY(marks[0].format.background().color() != editor().palette().color(QPalette::Base));
}

// Colouring the keywords and moving the caret are no edits.
void tst_ErrorMark::markStaysWhileNothingIsEdited()
{
    RunAndStop(QStringLiteral("#BEGIN\r\nBeep;\r\nCls\r\n"));
    QCoreApplication::processEvents();
    QTest::keyClick(&editor(), Qt::Key_Down);
    QTest::keyClick(&editor(), Qt::Key_Up);
    QCOMPARE(editor().ErrorLine(), 2);
    QCOMPARE(Tints().size(), 1);
}

void tst_ErrorMark::anEditTakesItAway()
{
    RunAndStop(QStringLiteral("#BEGIN\r\nBeep;\r\nCls\r\n"));
    QTest::keyClick(&editor(), Qt::Key_End);
    QTest::keyClick(&editor(), Qt::Key_Semicolon);
    QCOMPARE(editor().ErrorLine(), -1);
    QVERIFY(Tints().isEmpty());
}

void tst_ErrorMark::compileTakesItAway()
{
    RunAndStop(QStringLiteral("#BEGIN\r\nBeep;\r\nCls\r\n"));
    form().Click(MenuItem::mnuComp);
    QCOMPARE(editor().ErrorLine(), -1);
    QVERIFY(Tints().isEmpty());
    // The same error after the next Stop is marked again.
    form().Click(MenuItem::mnuStopComp);
    QCOMPARE(editor().ErrorLine(), 2);
}

void tst_ErrorMark::aCleanRunMarksNothing()
{
    RunAndStop(QStringLiteral("#BEGIN\r\nBeep;\r\nCls\r\n"));
    EditorText::SetWholeText(editor(), QStringLiteral("#BEGIN\r\nBeep;\r\n"));
    form().Click(MenuItem::mnuComp);
    form().Click(MenuItem::mnuStopComp);
    QCOMPARE(editor().ErrorLine(), -1);
    QVERIFY(Tints().isEmpty());
}

// Far down a long program, the line is on view and so are the lines just
// above it.
void tst_ErrorMark::lineStandsWithContextAbove()
{
    RunAndStop(Program(300, 250));
    QCOMPARE(editor().ErrorLine(), 249);
    const int firstShown = editor().cursorForPosition(QPoint(2, 2)).blockNumber();
    QVERIFY2(firstShown <= 249 - 3, qPrintable(QString::number(firstShown)));
    QVERIFY(editor().viewport()->rect().contains(editor().cursorRect()));
}

QTEST_MAIN(tst_ErrorMark)
#include "tst_errormark.moc"
