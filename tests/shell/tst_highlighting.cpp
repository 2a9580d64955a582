// Keyword marking in the editor: what the real document's blocks carry,
// line by line, by the run driver's own rule, and how it follows typing.

#include "ShellFixture.h"

#include "engine/Keywords.h"
#include "shell/editor/EditorText.h"
#include "shell/editor/KeywordHighlighter.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

namespace {
// One character per character of the block: S a statement keyword, B
// "#BEGIN", E "END.", D a line that never runs, "." unmarked. A mark is
// counted only when the format is exactly the look of its kind, as the
// block's own highlighter has it.
QString Marks(const QTextBlock& block)
{
    // The highlighter is looked up among the children of the block's own document, so the helper
    // works for the form's editor and for one built inside a test. The document must have such a
    // child, since the result is used without a check.
    const auto* highlighter = static_cast<const KeywordHighlighter*>(block.document()->findChild<KeywordHighlighter*>());
    // A block's length counts its closing separator, so one is taken off. An empty line has length
    // 1 and gives an empty string, which the tests compare with QString().
    QString marks(block.length() - 1, u'.');
    const std::pair<KeywordSpan::Kind, char16_t> kinds[] = {
        {KeywordSpan::Statement, u'S'}, {KeywordSpan::Begin, u'B'}, {KeywordSpan::End, u'E'}};
    // The layout's formats are the extra ones laid over the text for display. The characters' own
    // formats in the document are not looked at.
    for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
        // A format that equals none of the known looks leaves "?", so a nearly right look fails
        // the comparison instead of passing for unmarked text.
        char16_t mark = u'?';
        for (const auto& [kind, letter] : kinds) {
            if (range.format == highlighter->Look(kind))
                mark = letter;
        }
        // Tested after the kinds, so D wins should this look ever equal one of theirs.
        if (range.format == highlighter->NeverRunsLook())
            mark = u'D';
        // The second bound keeps a range that reaches past the last character from writing beyond
        // the string.
        for (int i = range.start; i < range.start + range.length && i < marks.size(); ++i)
            marks[i] = mark;
    }
    return marks;
}
}

// The tests of marking load a text or edit it through a cursor, then compare the string from Marks
// with an expected one of the same length. A fresh form for each test function and data row keeps
// edits from reaching the next.
class tst_Highlighting : public QObject {
    Q_OBJECT

private slots:
    void init() { fixture = std::make_unique<ShellFixture>(); }
    void cleanup() { fixture.reset(); }

    void lineIsMarkedAsTheDriverFindsKeywords_data();
    void lineIsMarkedAsTheDriverFindsKeywords();
    void sampleProgramIsMarkedAsItOpens();
    void looksAreCalmAndDistinct();
    void typingMarksTheChangedLineAtOnce();
    void beginFollowsTheFirstLine();
    void lastLineWithoutBreakIsDimmed();
    void secondOccurrenceStaysPlainWhileTyping();
    void keywordsComeFromTheTableGiven();
    void widgetFontStaysRegular();
    void longTextIsMarkedAsItComesIntoView();

private:
    Form1& form() { return *fixture->form; }
    // Counts from 0, while the rows of the data table count lines from 1.
    QTextBlock Block(int number) { return form().Text1()->document()->findBlockByNumber(number); }
    std::unique_ptr<ShellFixture> fixture;
};

void tst_Highlighting::lineIsMarkedAsTheDriverFindsKeywords_data()
{
    QTest::addColumn<int>("lineNumber");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("marks");
    // ShowMessage gives 11 S, the bracket a dot, Beep 4 S and ");" two dots: 18 marks for 18
    // characters. A keyword is marked even where it stands as another one's argument.
    QTest::newRow("keyword inside arguments") << 2 << "ShowMessage(Beep);" << "SSSSSSSSSSS.SSSS..";
    QTest::newRow("wrong case") << 2 << "textout(Hello); BEEP;" << ".....................";
    QTest::newRow("#BEGIN on line 1") << 1 << "#BEGIN" << "BBBBBB";
    QTest::newRow("#BEGIN on line 2") << 2 << "#BEGIN" << "......";
    QTest::newRow("#BEGIN after blanks on line 1") << 1 << "  #BEGIN  " << "..BBBBBB..";
    QTest::newRow("#BEGIN and a statement on line 1") << 1 << "#BEGIN Beep;" << "BBBBBB.SSSS.";
    // The blank in the expected marks only keeps them lined up with the line above; the test turns
    // it into a dot before comparing.
    QTest::newRow("two keywords") << 3 << "Plot(1,2); Cls;" << "SSSS...... SSS.";
    // Only the first Beep is marked, because a keyword counts once in a line.
    QTest::newRow("one keyword twice, marked where it runs") << 3 << "Beep;Beep;" << "SSSS......";
    // 7 characters of TextOut and 4 of Plot make one unbroken stretch of 11, so no separator is
    // needed between keywords.
    QTest::newRow("two keywords touching") << 3 << "TextOutPlot" << "SSSSSSSSSSS";
    QTest::newRow("END.") << 3 << "END." << "EEEE";
    QTest::newRow("END. without its dot") << 3 << "END" << "...";
    QTest::newRow("END. inside a statement") << 3 << "TextOut(END.);" << "SSSSSSS.EEEE..";
    // The tab counts as one character. The value clRed after the "=" is not a statement keyword
    // and stays plain.
    QTest::newRow("after an =") << 4 << "\tBkColour=clRed; Delay=2;" << ".SSSSSSSS....... SSSSS...";
    // No word boundary is asked for: Mode is found in the first four letters and the "s" is left
    // over.
    QTest::newRow("keyword in a word") << 4 << "Modes" << "SSSS.";
    QTest::newRow("no keyword") << 4 << "hello world" << "...........";
}

void tst_Highlighting::lineIsMarkedAsTheDriverFindsKeywords()
{
    QFETCH(int, lineNumber);
    QFETCH(QString, line);
    QFETCH(QString, marks);
    QString source;
    for (int n = 1; n < lineNumber; ++n)
        source += QStringLiteral("x\r\n");
    // The tested line needs a break after it, or it would be the last line and carry D throughout.
    EditorText::SetWholeText(*form().Text1(), source + line + QStringLiteral("\r\nEND.\r\n"));
    QCOMPARE(Marks(Block(lineNumber - 1)), marks.replace(u' ', u'.'));
}

void tst_Highlighting::sampleProgramIsMarkedAsItOpens()
{
    // Nothing is loaded here: these are the blocks as the fixture's form holds them when it has
    // just opened.
    QCOMPARE(Marks(Block(0)), QStringLiteral("BBBBBB"));
    // Only the first 13 characters are compared, an unmarked one on each side of an 11 letter
    // keyword; the rest of the line is left open.
    QCOMPARE(Marks(Block(1)).left(13), QStringLiteral(".SSSSSSSSSSS."));
    QCOMPARE(Marks(Block(2)), QStringLiteral("EEEE"));
    // The program ends in a line break, so an empty fourth block follows END.
    QCOMPARE(Marks(Block(3)), QString());
}

void tst_Highlighting::looksAreCalmAndDistinct()
{
    const KeywordHighlighter& highlighter = *form().Text1()->Highlighter();
    const QTextCharFormat statement = highlighter.Look(KeywordSpan::Statement);
    const QTextCharFormat begin = highlighter.Look(KeywordSpan::Begin);
    const QTextCharFormat end = highlighter.Look(KeywordSpan::End);
    // All three pairs are compared. Marks also depends on this: with two equal looks the later
    // letter in its table would win.
    QVERIFY(statement != begin && begin != end && statement != end);
    QCOMPARE(statement.fontWeight(), int(QFont::Bold));
    // Lightness runs from 0 for black to 255 for white.
    for (const QTextCharFormat& look : {statement, begin, end}) {
        // Dark enough to read on the white page.
        QVERIFY2(look.foreground().color().lightness() < 100, qPrintable(look.foreground().color().name()));
        QCOMPARE(look.background().style(), Qt::NoBrush);
    }
}

// No event loop runs between the edits and the checks: each edit marks its
// own line there and then.
void tst_Highlighting::typingMarksTheChangedLineAtOnce()
{
    // "Bee" is one letter short of a keyword, and the break after it keeps the line from being
    // dimmed as the last one.
    EditorText::SetWholeText(*form().Text1(), QStringLiteral("#BEGIN\r\nBee\r\n"));
    QCOMPARE(Marks(Block(1)), QStringLiteral("..."));
    QTextCursor cursor(Block(1));
    cursor.movePosition(QTextCursor::EndOfBlock);
    cursor.insertText(QStringLiteral("p;"));
    QCOMPARE(Marks(Block(1)), QStringLiteral("SSSS."));
    // Taking the B away leaves "eep;", four characters with no keyword.
    cursor.movePosition(QTextCursor::StartOfBlock);
    cursor.deleteChar();
    QCOMPARE(Marks(Block(1)), QStringLiteral("...."));
    // The cursor stands before "eep;", so the B put in after the new break completes "Beep;" on
    // the next line. One insertion thus changes two blocks, and both must be marked.
    cursor.insertText(QStringLiteral("Plot(1,2);\nB"));
    QCOMPARE(Marks(Block(1)), QStringLiteral("SSSS......"));
    QCOMPARE(Marks(Block(2)), QStringLiteral("SSSS."));
}

void tst_Highlighting::beginFollowsTheFirstLine()
{
    EditorText::SetWholeText(*form().Text1(), QStringLiteral("#BEGIN\r\nBeep;\r\n"));
    QTextCursor cursor(Block(0));
    // The break goes in before #BEGIN, which moves to the second block unchanged. Its mark must go
    // although none of its own characters were edited.
    cursor.insertText(QStringLiteral("\n"));
    QCOMPARE(Marks(Block(0)), QString());
    QCOMPARE(Marks(Block(1)), QStringLiteral("......"));
    // The insertion left the cursor after the break, so this removes just that break and #BEGIN is
    // on the first line again.
    cursor.deletePreviousChar();
    QCOMPARE(Marks(Block(0)), QStringLiteral("BBBBBB"));
    // The first line taken away as a whole: the second becomes the first.
    EditorText::SetWholeText(*form().Text1(), QStringLiteral("rem\r\n#BEGIN\r\n"));
    QCOMPARE(Marks(Block(1)), QStringLiteral("......"));
    cursor = QTextCursor(Block(0));
    // Selects "rem" together with its break. Without the break an empty first line would remain
    // and #BEGIN would stay second.
    cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    QCOMPARE(Marks(Block(0)), QStringLiteral("BBBBBB"));
}

void tst_Highlighting::keywordsComeFromTheTableGiven()
{
    // A copy of the table, so the change to one entry stays within this test.
    QStringList table = Keyword::Texts();
    table[Keyword::Beep] = QStringLiteral("Bop");
    SourceEditor editor(table, nullptr);
    EditorText::SetWholeText(editor, QStringLiteral("#BEGIN\r\nBop; Beep;\r\n"));
    // The new word is marked and Beep, no longer in this editor's table, stays plain: 3 S and 7
    // dots for the 10 characters.
    QCOMPARE(Marks(editor.document()->findBlockByNumber(1)), QStringLiteral("SSS......."));
    // The form's driver still has the usual table, so the words given to one editor do not reach
    // another.
    QCOMPARE(form().Session().Driver().KeywordTable(), Keyword::Texts());
}

void tst_Highlighting::widgetFontStaysRegular()
{
    // The bold of statements must come from the marks alone. A bold widget or document font would
    // make unmarked text bold too.
    QVERIFY(!form().Text1()->font().bold());
    QCOMPARE(form().Text1()->document()->defaultFont().bold(), false);
}

// The text after the last line break never runs: no keyword of it is
// coloured, and it turns into a running line as soon as a break follows it.
void tst_Highlighting::lastLineWithoutBreakIsDimmed()
{
    EditorText::SetWholeText(*form().Text1(), QStringLiteral("#BEGIN\r\nCls; Beep;"));
    QCOMPARE(Marks(Block(1)), QStringLiteral("DDDDDDDDDD"));
    QTextCursor cursor(Block(1));
    cursor.movePosition(QTextCursor::EndOfBlock);
    // The break ends "Cls; Beep;" and makes a new, empty last block. The line before it has to be
    // marked afresh, this time by its keywords.
    cursor.insertText(QStringLiteral("\n"));
    QCOMPARE(Marks(Block(1)), QStringLiteral("SSS..SSSS."));
    QCOMPARE(Marks(Block(2)), QString());
    cursor.insertText(QStringLiteral("Plot(1,2);"));
    QCOMPARE(Marks(Block(2)), QStringLiteral("DDDDDDDDDD"));
    // Empties the last line first, so that the next deletion takes away the break before it and
    // "Cls; Beep;" is last again.
    cursor.movePosition(QTextCursor::StartOfBlock);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.deletePreviousChar();
    QCOMPARE(form().Text1()->document()->blockCount(), 2);
    QCOMPARE(Marks(Block(1)), QStringLiteral("DDDDDDDDDD"));
}

void tst_Highlighting::secondOccurrenceStaysPlainWhileTyping()
{
    EditorText::SetWholeText(*form().Text1(), QStringLiteral("#BEGIN\r\nPlot(1,1);\r\n"));
    QTextCursor cursor(Block(1));
    cursor.movePosition(QTextCursor::EndOfBlock);
    cursor.insertText(QStringLiteral(" Plot(2,2);"));
    // 4 S for the first Plot and 17 dots for the rest of the 21 characters, the second Plot
    // included.
    QCOMPARE(Marks(Block(1)), QStringLiteral("SSSS................."));
    // Taking the first away makes the second the one that runs.
    cursor.movePosition(QTextCursor::StartOfBlock);
    // 11 characters are the 10 of "Plot(1,1);" and the blank after it, so the second statement
    // moves to the start of the line.
    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor, 11);
    cursor.removeSelectedText();
    QCOMPARE(Marks(Block(1)), QStringLiteral("SSSS......"));
}

// A text far longer than the view is marked where it is seen: the lines
// shown at once, a line scrolled to before it is painted.
void tst_Highlighting::longTextIsMarkedAsItComesIntoView()
{
    QString source = QStringLiteral("#BEGIN\r\n");
    // Block 0 is #BEGIN, blocks 1 to 5000 hold Plot and block 5001 is the empty one after the last
    // break.
    for (int n = 0; n < 5000; ++n)
        source += QStringLiteral("Plot(1,2);\r\n");
    SourceEditor& editor = *form().Text1();
    form().show();
    // The window must be on screen first, since what gets marked depends on which lines the view
    // shows.
    QVERIFY(QTest::qWaitForWindowExposed(&form()));
    EditorText::ReplaceWholeText(editor, source);
    const auto* highlighter = editor.Highlighter();
    // Asked straight after the text was replaced, before the event loop runs again: a line this
    // far down has not been marked yet.
    QVERIFY(highlighter->Waiting(Block(4000)));
    // Lets events run until the top of the text has been dealt with; reading the marks before that
    // could find them still missing.
    QTRY_VERIFY(!highlighter->Waiting(Block(1)));
    QCOMPARE(Marks(Block(0)), QStringLiteral("BBBBBB"));
    QCOMPARE(Marks(Block(1)), QStringLiteral("SSSS......"));
    QTextCursor cursor(Block(4000));
    editor.setTextCursor(cursor);
    editor.centerCursor();
    QTRY_VERIFY(!highlighter->Waiting(Block(4000)));
    QCOMPARE(Marks(Block(4000)), QStringLiteral("SSSS......"));
    // Halfway between the two places seen, this block still waits: jumping down does not mark the
    // lines passed over.
    QVERIFY(highlighter->Waiting(Block(2000)));
    QCOMPARE(Marks(Block(5001)), QString());
}

// Supplies main with an application object. The moc output is included below because the Q_OBJECT
// class is defined in this source file itself.
QTEST_MAIN(tst_Highlighting)
#include "tst_highlighting.moc"
