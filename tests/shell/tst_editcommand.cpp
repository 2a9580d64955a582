// Cut, Copy, Paste, Select All and Find Text on an editor, with the
// clipboard and a recording host.

#include "host/HostConstants.h"
#include "host/RecordingHost.h"
#include "shell/editor/EditCommand.h"
#include "shell/editor/EditorText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

// Each test gets a new window with a line edit above a text editor, sets text and selection
// through EditorText, and runs EditCommand with one word and a recording host. Positions and
// lengths count a line break as two characters, CR and LF, though the clipboard is given a single
// LF. Find takes its search text from an answer queued in the host, and its prompt, beep and box
// are read back as events in order. The clipboard is the application's own and is not reset
// between tests, so a test that depends on it fills or clears it first.
class tst_EditCommand : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void find_data();
    void find();
    void findAsksInTheScreenCorner();
    void notFoundBeepsThenSaysSo();
    void cancelOrEmptyAnswerDoesNothing();
    void findAgainSelectsTheSameOccurrence();
    void findGivesAShownEditorTheFocus();
    void findInAHiddenEditorSelectsWithoutFocus();
    void findReachesPastTheFirst32767Characters();
    void copyGivesTheClipboardDesktopBreaks();
    void cutRemovesTheSelection();
    void nothingSelectedEmptiesTheClipboard_data();
    void nothingSelectedEmptiesTheClipboard();
    void pasteReplacesTheSelection_data();
    void pasteReplacesTheSelection();
    void pasteWithoutClipboardTextRemovesTheSelection();
    void pasteWithoutTextOrSelectionChangesNothing();
    void selectAllCountsBreaksAsTwo();
    void selectAllOnAnEmptyEditor();
    void selectAllLeavesTheFocus();
    void otherWordsDoNothing_data();
    void otherWordsDoNothing();

private:
    void SetText(const QString& text) { EditorText::SetWholeText(*editor, text); }
    QString Text() const { return EditorText::WholeText(*editor); }
    void Select(int start, int length) { EditorText::SetSelection(*editor, start, length); }
    // The answer is queued before the command runs, since the prompt is answered from the queue
    // and no user is there to type.
    void Find(const QString& answer)
    {
        host.QueueText(answer);
        EditCommand(*editor, EditWord::Find, host);
    }
    QClipboard& Clipboard() { return *QGuiApplication::clipboard(); }
    bool ShowWindow();

    std::unique_ptr<QWidget> window;
    // Both widgets belong to the window, which deletes them in cleanup. The pointers are valid
    // only between init and cleanup.
    QPlainTextEdit* editor = nullptr;
    QLineEdit* other = nullptr;
    RecordingHost host;
};

void tst_EditCommand::init()
{
    window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    other = new QLineEdit(window.get());
    editor = new QPlainTextEdit(window.get());
    layout->addWidget(other);
    layout->addWidget(editor);
    // A new host drops the events and any unused answers of the previous test, which would
    // otherwise shift the counts and positions checked here.
    host = RecordingHost();
}

void tst_EditCommand::cleanup()
{
    window.reset();
}

// Puts the focus on the line edit, so that a test can see whether a command moves it to the
// editor. The window must be active first, because hasFocus() is false for the widgets of an
// inactive window; in that case this returns false and the calling test fails.
bool tst_EditCommand::ShowWindow()
{
    window->show();
    if (!QTest::qWaitForWindowActive(window.get()))
        return false;
    other->setFocus();
    return other->hasFocus();
}

void tst_EditCommand::find_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("start");  // -1: not found
    // "#BEGIN" is six characters and its break counts two, so "Plot" starts at 8.
    QTest::newRow("found") << "#BEGIN\r\nPlot(1,2);" << "Plot" << 8;
    QTest::newRow("letter case counts") << "xABCxabc" << "abc" << 5;
    QTest::newRow("capitals") << "xABCxabc" << "ABC" << 1;
    QTest::newRow("twice: the first") << "abab" << "ab" << 0;
    QTest::newRow("blanks as typed") << "a  b" << "  " << 1;
    // The text has no blank after the b. An answer trimmed to "b" would be found at 2, so the beep
    // proves that the blanks were kept.
    QTest::newRow("blanks are not trimmed") << "a b" << " b " << -1;
    QTest::newRow("a tab") << "a\tb" << "\t" << 1;
    QTest::newRow("after a break") << "ab\r\ncd" << "cd" << 4;
    // The answer covers b, CR, LF and c: it starts at 1 and selects four characters, which shows
    // that a match may run over a line end.
    QTest::newRow("across a break") << "ab\r\ncd" << "b\r\nc" << 1;
    QTest::newRow("not there") << "xABCxabc" << "Plot" << -1;
}

void tst_EditCommand::find()
{
    QFETCH(QString, text);
    QFETCH(QString, answer);
    QFETCH(int, start);
    SetText(text);
    Find(answer);
    // A row that expects no match ends here with its single beep; the box that follows the beep is
    // checked in notFoundBeepsThenSaysSo.
    if (start < 0) {
        QCOMPARE(host.Count(HostEvent::Beep), 1);
        return;
    }
    QCOMPARE(host.Count(HostEvent::Beep), 0);
    QVERIFY(host.Messages().isEmpty());
    QCOMPARE(EditorText::SelStart(*editor), start);
    QCOMPARE(EditorText::SelLength(*editor), answer.size());
}

void tst_EditCommand::findAsksInTheScreenCorner()
{
    Find(QStringLiteral("x"));
    const QList<HostEvent>& events = host.Events();
    // value(0) gives a default event when the list is empty, so a missing prompt shows as a failed
    // comparison and not as an access past the end.
    QCOMPARE(events.value(0).kind, HostEvent::Prompt);
    QCOMPARE(events.value(0).text, QStringLiteral("What do you want to find"));
    QCOMPARE(events.value(0).title, QStringLiteral("Find Text.."));
    QCOMPARE(host.lastPromptLeft, 5);
    QCOMPARE(host.lastPromptTop, 5);
}

void tst_EditCommand::notFoundBeepsThenSaysSo()
{
    SetText(QStringLiteral("#BEGIN\r\n"));
    Select(1, 2);
    Find(QStringLiteral("Plot"));
    const QList<HostEvent>& events = host.Events();
    // The prompt is event 0, so the beep has to come before the box. A failed search also leaves
    // the earlier selection, 1 and 2, untouched.
    QCOMPARE(events.size(), 3);
    QCOMPARE(events[1].kind, HostEvent::Beep);
    QCOMPARE(events[2].kind, HostEvent::Message);
    QCOMPARE(events[2].text, QStringLiteral("Serach text \"Plot\" was not found"));
    QCOMPARE(events[2].style, 48);
    QCOMPARE(events[2].title, QStringLiteral("QZ++"));
    QCOMPARE(EditorText::SelStart(*editor), 1);
    QCOMPARE(EditorText::SelLength(*editor), 2);
}

void tst_EditCommand::cancelOrEmptyAnswerDoesNothing()
{
    SetText(QStringLiteral("abc"));
    Select(1, 1);
    Find(QString());
    // One event means that neither a beep nor a box followed: an empty answer is not treated as a
    // text that was not found.
    QCOMPARE(host.Events().size(), 1);  // the prompt alone
    QCOMPARE(EditorText::SelStart(*editor), 1);
    QCOMPARE(EditorText::SelLength(*editor), 1);
}

void tst_EditCommand::findAgainSelectsTheSameOccurrence()
{
    SetText(QStringLiteral("Beep;\r\nBeep;\r\n"));
    Find(QStringLiteral("Beep"));
    // The first search leaves the first "Beep" selected. The second one begins at the start of the
    // text again and not after the selection, so it stops at 0 and not at 7.
    Find(QStringLiteral("Beep"));
    QCOMPARE(EditorText::SelStart(*editor), 0);
    QCOMPARE(EditorText::SelLength(*editor), 4);
}

void tst_EditCommand::findGivesAShownEditorTheFocus()
{
    QVERIFY(ShowWindow());
    SetText(QStringLiteral("abc"));
    Find(QStringLiteral("b"));
    QVERIFY(editor->hasFocus());
}

void tst_EditCommand::findInAHiddenEditorSelectsWithoutFocus()
{
    QVERIFY(ShowWindow());
    // Hidden after the window is shown, so only the editor is out of sight. The match is still
    // selected, but the focus stays with the line edit.
    editor->hide();
    SetText(QStringLiteral("pasted in run mode"));
    Find(QStringLiteral("run"));
    QCOMPARE(EditorText::SelStart(*editor), 10);
    QCOMPARE(EditorText::SelLength(*editor), 3);
    QVERIFY(other->hasFocus());
    QVERIFY(editor->isHidden());
}

void tst_EditCommand::findReachesPastTheFirst32767Characters()
{
    SetText(QString(40000, u'a') + QStringLiteral("\r\nneedle"));
    Find(QStringLiteral("needle"));
    // 40000 letters and a break of two put the word at 40002, beyond the largest signed 16-bit
    // number, so positions may not be held in that size.
    QCOMPARE(EditorText::SelStart(*editor), 40002);
    QCOMPARE(EditorText::SelLength(*editor), 6);
}

void tst_EditCommand::copyGivesTheClipboardDesktopBreaks()
{
    SetText(QStringLiteral("one\r\ntwo"));
    // Position 2 and length 4 take in e, CR, LF and t. On the clipboard the two break characters
    // become one LF, while the editor's own text does not change.
    Select(2, 4);
    EditCommand(*editor, EditWord::Copy, host);
    QCOMPARE(Clipboard().text(), QStringLiteral("e\nt"));
    QCOMPARE(Text(), QStringLiteral("one\r\ntwo"));
}

void tst_EditCommand::cutRemovesTheSelection()
{
    SetText(QStringLiteral("one\r\ntwo"));
    Select(2, 4);
    EditCommand(*editor, EditWord::Cut, host);
    QCOMPARE(Clipboard().text(), QStringLiteral("e\nt"));
    // "on" from the first line and "wo" from the second are joined, because the break was part of
    // what was cut. The cursor stays where the selection began.
    QCOMPARE(Text(), QStringLiteral("onwo"));
    QCOMPARE(EditorText::SelStart(*editor), 2);
}

void tst_EditCommand::nothingSelectedEmptiesTheClipboard_data()
{
    QTest::addColumn<QString>("word");
    QTest::newRow("cut") << EditWord::Cut;
    QTest::newRow("copy") << EditWord::Copy;
}

void tst_EditCommand::nothingSelectedEmptiesTheClipboard()
{
    QFETCH(QString, word);
    Clipboard().setText(QStringLiteral("held"));
    SetText(QStringLiteral("abc"));
    // A length of 0 selects nothing. Cut and copy still act on the clipboard, and the text held
    // there is replaced by an empty one.
    Select(1, 0);
    EditCommand(*editor, word, host);
    QCOMPARE(Clipboard().text(), QString());
    QCOMPARE(Text(), QStringLiteral("abc"));
}

void tst_EditCommand::pasteReplacesTheSelection_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("result");
    QTest::newRow("plain") << "XY" << "aXYd";
    // CR LF on the clipboard must give one break, not two. A lone LF and a lone CR each give one
    // as well, so the last three rows share a result.
    QTest::newRow("CR LF") << "X\r\nY" << "aX\r\nYd";
    QTest::newRow("LF") << "X\nY" << "aX\r\nYd";
    QTest::newRow("CR") << "X\rY" << "aX\r\nYd";
}

void tst_EditCommand::pasteReplacesTheSelection()
{
    QFETCH(QString, clipboard);
    QFETCH(QString, result);
    Clipboard().setText(clipboard);
    SetText(QStringLiteral("abcd"));
    Select(1, 2);
    EditCommand(*editor, EditWord::Paste, host);
    QCOMPARE(Text(), result);
}

void tst_EditCommand::pasteWithoutClipboardTextRemovesTheSelection()
{
    Clipboard().clear();
    SetText(QStringLiteral("ab\r\ncd"));
    // The selection runs from b over the break to c. Pasting with no text on the clipboard puts
    // nothing in its place, which leaves "ad" on one line.
    Select(1, 4);
    EditCommand(*editor, EditWord::Paste, host);
    QCOMPARE(Text(), QStringLiteral("ad"));
}

void tst_EditCommand::pasteWithoutTextOrSelectionChangesNothing()
{
    Clipboard().clear();
    SetText(QStringLiteral("ab\r\ncd"));
    // With an empty selection there is nothing to replace, so both the text and the cursor at 4,
    // the start of the second line, must stay.
    Select(4, 0);
    EditCommand(*editor, EditWord::Paste, host);
    QCOMPARE(Text(), QStringLiteral("ab\r\ncd"));
    QCOMPARE(EditorText::SelStart(*editor), 4);
}

void tst_EditCommand::selectAllCountsBreaksAsTwo()
{
    SetText(QStringLiteral("ab\r\ncd\r\n"));
    EditCommand(*editor, EditWord::SelectAll, host);
    QCOMPARE(EditorText::SelStart(*editor), 0);
    // Four letters and two breaks of two characters each make 8; the break at the end of the text
    // is selected too.
    QCOMPARE(EditorText::SelLength(*editor), 8);
}

void tst_EditCommand::selectAllOnAnEmptyEditor()
{
    SetText(QString());
    EditCommand(*editor, EditWord::SelectAll, host);
    QCOMPARE(EditorText::SelStart(*editor), 0);
    QCOMPARE(EditorText::SelLength(*editor), 0);
}

void tst_EditCommand::selectAllLeavesTheFocus()
{
    QVERIFY(ShowWindow());
    SetText(QStringLiteral("abc"));
    EditCommand(*editor, EditWord::SelectAll, host);
    // Unlike Find, Select All does not move the focus, even though the editor is visible.
    QVERIFY(other->hasFocus());
    QCOMPARE(EditorText::SelLength(*editor), 3);
}

void tst_EditCommand::otherWordsDoNothing_data()
{
    QTest::addColumn<QString>("word");
    // The words are matched exactly: another case or a trailing blank makes a word unknown, and an
    // unknown word leaves the host, the clipboard, the text and the selection alone.
    QTest::newRow("lower case") << "cut";
    QTest::newRow("mixed case") << "Copy";
    QTest::newRow("empty") << "";
    QTest::newRow("trailing blank") << "FIND ";
    QTest::newRow("unknown") << "SELECT";
}

void tst_EditCommand::otherWordsDoNothing()
{
    QFETCH(QString, word);
    Clipboard().setText(QStringLiteral("held"));
    SetText(QStringLiteral("abc"));
    Select(1, 1);
    EditCommand(*editor, word, host);
    QVERIFY(host.Events().isEmpty());
    QCOMPARE(Clipboard().text(), QStringLiteral("held"));
    QCOMPARE(Text(), QStringLiteral("abc"));
    QCOMPARE(EditorText::SelStart(*editor), 1);
    QCOMPARE(EditorText::SelLength(*editor), 1);
}

// The application object made by this macro exists before the test object, as widgets and the
// clipboard need it.
QTEST_MAIN(tst_EditCommand)
#include "tst_editcommand.moc"
