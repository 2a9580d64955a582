// The editor's text as the project format holds it: CR LF breaks, and
// selection places that count them as two characters.

#include "shell/editor/EditorText.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QTextDocument>

// Pins down how EditorText translates between a QPlainTextEdit, where a line break is one
// position, and the project format, where it is CR LF and so two characters. The tests cover
// setting and reading the whole text, replacing it undoably, telling beforehand whether a text
// survives the round trip, and converting places and selections. They run on a plain
// QPlainTextEdit, without the shell, and init() makes a new one for each test and each data row,
// so no undo history or selection carries over.
class tst_EditorText : public QObject {
    Q_OBJECT

private slots:
    void init() { editor = std::make_unique<QPlainTextEdit>(); }
    void cleanup() { editor.reset(); }

    void wholeText_data();
    void wholeText();
    // Qt Test finds a test's rows by the _data suffix, so this slot must exist for the shared
    // table to be used. Both ways of setting the text are thereby held to the same reading of
    // breaks.
    void replaceWholeTextReadsBreaksAsSetWholeText_data() { wholeText_data(); }
    void replaceWholeTextReadsBreaksAsSetWholeText();
    void replaceWholeTextIsOneUndoableEdit();
    void keptAsIsIsWhatComesBack_data();
    void keptAsIsIsWhatComesBack();
    void placesCountBreaksAsTwo_data();
    void placesCountBreaksAsTwo();
    void placeInsideABreakIsTheLineEnd();
    void placesBeyondTheTextAreItsEnd();
    void selectionAcrossBreaks();
    void selectedTextHasCrLf();
    void replaceSelectionReadsEveryBreak();

private:
    std::unique_ptr<QPlainTextEdit> editor;
};

void tst_EditorText::wholeText_data()
{
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("whole");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("CR LF") << QStringLiteral("a\r\nb\r\n") << QStringLiteral("a\r\nb\r\n");
    QTest::newRow("lone CR") << QStringLiteral("a\rb") << QStringLiteral("a\r\nb");
    QTest::newRow("lone LF") << QStringLiteral("a\nb\n") << QStringLiteral("a\r\nb\r\n");
    // Only CR followed by LF is one break. In the other order each counts alone, which leaves an
    // empty line between "a" and "b".
    QTest::newRow("LF CR is two breaks") << QStringLiteral("a\n\rb") << QStringLiteral("a\r\n\r\nb");
    QTest::newRow("text after the last break") << QStringLiteral("a\r\nbc") << QStringLiteral("a\r\nbc");
    // Qt's toPlainText() turns a no-break space into a blank and a line separator into LF. This
    // row and the next fail if WholeText takes its text from there unaided.
    QTest::newRow("no-break space stays") << QStringLiteral("a\u00A0b") << QStringLiteral("a\u00A0b");
    QTest::newRow("line separator stays") << QStringLiteral("a\u2028b") << QStringLiteral("a\u2028b");
    QTest::newRow("tabs and blanks") << QStringLiteral(" \t \r\n\t") << QStringLiteral(" \t \r\n\t");
}

void tst_EditorText::wholeText()
{
    QFETCH(QString, set);
    QFETCH(QString, whole);
    EditorText::SetWholeText(*editor, set);
    QCOMPARE(EditorText::WholeText(*editor), whole);
}

void tst_EditorText::replaceWholeTextReadsBreaksAsSetWholeText()
{
    QFETCH(QString, set);
    QFETCH(QString, whole);
    // Starting from text that is already there shows that nothing of it stays behind, also when
    // the new text is empty.
    EditorText::SetWholeText(*editor, QStringLiteral("before\r\nthere"));
    EditorText::ReplaceWholeText(*editor, set);
    QCOMPARE(EditorText::WholeText(*editor), whole);
    QCOMPARE(editor->textCursor().position(), 0);
}

void tst_EditorText::replaceWholeTextIsOneUndoableEdit()
{
    // The no-break space and the breaks make sure that undo restores the exact characters, not
    // just similar lines.
    const QString before = QStringLiteral("one\r\ntwo\u00A0\r\nthree");
    EditorText::SetWholeText(*editor, before);
    EditorText::ReplaceWholeText(*editor, QStringLiteral("new\nlines\rhere"));
    editor->undo();
    QCOMPARE(EditorText::WholeText(*editor), before);
    // One undo has used up the whole history. So the replacement was a single step, and
    // SetWholeText before it left nothing to undo.
    QVERIFY(!editor->document()->isUndoAvailable());
    editor->redo();
    QCOMPARE(EditorText::WholeText(*editor), QStringLiteral("new\r\nlines\r\nhere"));
}

// There is no column for the expected answer: the test works it out by sending each text through
// the editor. New odd characters can be added here without deciding first whether they survive.
void tst_EditorText::keptAsIsIsWhatComesBack_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("CR LF breaks") << QStringLiteral("#BEGIN\r\nBeep;\r\n\r\nEND.");
    QTest::newRow("ends with CR LF") << QStringLiteral("a\r\n");
    QTest::newRow("a lone LF") << QStringLiteral("a\r\nb\nc");
    QTest::newRow("a lone CR") << QStringLiteral("a\rb\r\n");
    QTest::newRow("ends with CR") << QStringLiteral("a\r\nb\r");
    QTest::newRow("LF CR") << QStringLiteral("a\n\rb");
    QTest::newRow("tab, no-break space, NUL") << QStringLiteral("a\tb\u00A0c") + QChar(0) + QStringLiteral("d");
    QTest::newRow("line separator") << QStringLiteral("a\u2028b");
    // Qt uses this character to separate blocks, and the two in the next row to mark frames inside
    // a document, so they can be taken for structure instead of text.
    QTest::newRow("paragraph separator") << QStringLiteral("a\u2029b");
    QTest::newRow("frame marks") << QStringLiteral("a\uFDD0b\uFDD1c");
    QTest::newRow("object replacement") << QStringLiteral("a\uFFFCb");
    QTest::newRow("Latin-1 and beyond") << QStringLiteral("caf\u00E9 \u20AC \U0001F642");
}

// KeptAsIs says true exactly when the editor gives the text back unchanged.
void tst_EditorText::keptAsIsIsWhatComesBack()
{
    QFETCH(QString, text);
    EditorText::SetWholeText(*editor, text);
    // Checks both directions at once. "a\r\nb\nc" comes back with CR LF in both places, so
    // KeptAsIs must say false for it, while "a\r\n" comes back the same and must give true.
    QCOMPARE(EditorText::KeptAsIs(text), EditorText::WholeText(*editor) == text);
}

// A place is the widget position plus the number of breaks before it. The end is position 9 with
// three breaks before it, so place 12; the empty third line is 6 + 2 = 8.
void tst_EditorText::placesCountBreaksAsTwo_data()
{
    QTest::addColumn<int>("position");  // in the widget
    QTest::addColumn<int>("place");     // in "ab\r\ncd\r\n\r\nef"
    QTest::newRow("start") << 0 << 0;
    QTest::newRow("end of line 1") << 2 << 2;
    QTest::newRow("start of line 2") << 3 << 4;
    QTest::newRow("inside line 2") << 4 << 5;
    QTest::newRow("empty line 3") << 6 << 8;
    QTest::newRow("start of line 4") << 7 << 10;
    QTest::newRow("end") << 9 << 12;
}

void tst_EditorText::placesCountBreaksAsTwo()
{
    QFETCH(int, position);
    QFETCH(int, place);
    EditorText::SetWholeText(*editor, QStringLiteral("ab\r\ncd\r\n\r\nef"));
    const QTextDocument& document = *editor->document();
    // Both conversions are checked on the same pair, so they must undo each other wherever the
    // place is not inside a break.
    QCOMPARE(EditorText::ToTextPlace(document, position), place);
    QCOMPARE(EditorText::ToPosition(document, place), position);
}

// Place 3 has no widget position of its own, since the break is one step there. It goes back to 2,
// the end of "ab", and not on to the next line.
void tst_EditorText::placeInsideABreakIsTheLineEnd()
{
    EditorText::SetWholeText(*editor, QStringLiteral("ab\r\ncd"));
    QCOMPARE(EditorText::ToPosition(*editor->document(), 3), 2);  // between CR and LF
}

void tst_EditorText::placesBeyondTheTextAreItsEnd()
{
    EditorText::SetWholeText(*editor, QStringLiteral("ab\r\ncd"));
    QCOMPARE(EditorText::ToPosition(*editor->document(), 99), 5);
    QCOMPARE(EditorText::ToPosition(*editor->document(), -4), 0);
    // The length is cut at the end of the text. From place 2 there remain CR, LF, "c" and "d", so
    // 4, although the widget counts only 3 positions.
    EditorText::SetSelection(*editor, 2, 100);
    QCOMPARE(EditorText::SelStart(*editor), 2);
    QCOMPARE(EditorText::SelLength(*editor), 4);
}

void tst_EditorText::selectionAcrossBreaks()
{
    EditorText::SetWholeText(*editor, QStringLiteral("one\r\ntwo\r\nthree"));
    EditorText::SetSelection(*editor, 5, 8);  // "two\r\nthr"
    QCOMPARE(EditorText::SelStart(*editor), 5);
    QCOMPARE(EditorText::SelLength(*editor), 8);
    // The widget's own selection is 7 characters long because Qt gives the break as the single
    // character U+2029. The 8 above comes from counting it as CR LF.
    QCOMPARE(editor->textCursor().selectedText(), QStringLiteral("two\u2029thr"));
}

void tst_EditorText::selectedTextHasCrLf()
{
    EditorText::SetWholeText(*editor, QStringLiteral("one\r\ntwo"));
    EditorText::SetSelection(*editor, 2, 4);
    QCOMPARE(EditorText::SelText(*editor), QStringLiteral("e\r\nt"));
}

void tst_EditorText::replaceSelectionReadsEveryBreak()
{
    EditorText::SetWholeText(*editor, QStringLiteral("one\r\ntwo"));
    EditorText::SetSelection(*editor, 1, 5);  // "ne\r\nt"
    EditorText::ReplaceSelection(*editor, QStringLiteral("1\r2\n3\r\n4"));
    QCOMPARE(EditorText::WholeText(*editor), QStringLiteral("o1\r\n2\r\n3\r\n4wo"));
    QCOMPARE(EditorText::SelLength(*editor), 0);
    // The selection started at place 1, and the new text is four digits and three breaks of two
    // characters, so 10 long: 1 + 10 = 11. The caret stands behind it with nothing selected.
    QCOMPARE(EditorText::SelStart(*editor), 11);  // after the "4"
}

QTEST_MAIN(tst_EditorText)
#include "tst_editortext.moc"
