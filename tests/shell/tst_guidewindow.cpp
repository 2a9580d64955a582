// What Help.txt says about the window and its file commands, one row per
// sentence, each row named after the guide's section.

#include "ShellFixture.h"
#include "support/TestFiles.h"

#include "host/HostConstants.h"
#include "shell/editor/EditorText.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace {
}

// Plays a user's steps on a live main window and compares the outcome with the guide: which
// commands are enabled in each mode, where the caret lands after a run, what Find Text selects,
// and what opening and saving do to files. The user is scripted: openAnswers and saveAnswers stand
// for choices in the file dialogs, QueueAnswer and QueueText for replies to boxes and prompts, and
// they must be filled before the click that uses them. Results are read from the editor as text,
// from disk as bytes and from the host's record as events.
class tst_guidewindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    // Ends the window after each row; files in dir stay.
    void cleanup() { fixture.reset(); }

    void commandsInEachMode_data();
    void commandsInEachMode();
    void stopBringsTheProgramBackAfterAnError();
    void caretAfterARun_data();
    void caretAfterARun();
    void lastLineWithoutABreakIsGrey();
    void findText_data();
    void findText();
    void exitAndClose_data();
    void exitAndClose();
    void toolbarOrder_data();
    void toolbarOrder();
    void runButtonRuns();
    void openRefusesANameWithoutQz();
    void openOfAFolderSaysWhy();
    void unstorableCharacters_data();
    void unstorableCharacters();
    void replaceIsAskedForHiddenFiles();
    void tooLongANameIsReported();
    void openOfANewNameEmptiesTheEditor();
    void saveAddsTheEnding();
    void saveAnsweredNoKeepsTheOldFile();
    void otherLineBreaksSaveBackAsCrLf();
    void utf8FileIsOffered_data();
    void utf8FileIsOffered();

private:
    Form1& form() { return *fixture->form; }
    // Takes text with CR LF breaks, and Source() returns it in the same form. QPlainTextEdit's own
    // toPlainText would give bare line feeds and fail the comparisons.
    void SetSource(const QString& text) { EditorText::SetWholeText(*form().Text1(), text); }
    QString Source() { return EditorText::WholeText(*form().Text1()); }
    std::unique_ptr<ShellFixture> fixture;
    // One scratch folder for the whole run, removed with the test object. It is not emptied
    // between rows, so each test needs file names of its own; a leftover file would bring up the
    // replace question.
    QTemporaryDir dir;
};

// Sets no program; a test that needs one calls SetSource.
void tst_guidewindow::init()
{
    fixture = std::make_unique<ShellFixture>();
    form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&form()));
}

void tst_guidewindow::commandsInEachMode_data()
{
    QTest::addColumn<MenuItem>("item");
    QTest::addColumn<bool>("inEditMode");
    QTest::addColumn<bool>("inRunMode");
    QTest::newRow("§2 Open Project only in edit mode") << MenuItem::mnuOpen << true << false;
    QTest::newRow("§2 Save Project only in edit mode") << MenuItem::mnuSave << true << false;
    QTest::newRow("§2 Compile only in edit mode") << MenuItem::mnuComp << true << false;
    QTest::newRow("§2 Stop Compile only in run mode") << MenuItem::mnuStopComp << false << true;
}

void tst_guidewindow::commandsInEachMode()
{
    QFETCH(MenuItem, item);
    QFETCH(bool, inEditMode);
    QFETCH(bool, inRunMode);
    // The item is looked at three times: in the new window, after Compile and after Stop Compile.
    // For Stop Compile that gives off, on, off, so a state that fails to change back is caught.
    QCOMPARE(form().Item(item)->isEnabled(), inEditMode);
    SetSource(QStringLiteral("#BEGIN\r\nPlot(1,1);\r\n"));
    form().Click(MenuItem::mnuComp);
    QCOMPARE(form().Item(item)->isEnabled(), inRunMode);
    form().Click(MenuItem::mnuStopComp);
    QCOMPARE(form().Item(item)->isEnabled(), inEditMode);
}

void tst_guidewindow::stopBringsTheProgramBackAfterAnError()
{
    // §2 Stop Compile puts your program back, character for character,
    // even after an error
    const QString source = QStringLiteral("#BEGIN\r\n\tTextOut(x)\r\n  Beep;  \r\nno break");
    // The text has a tab, blanks at both ends of a line and a last line without a break. Trimming
    // it or adding a final break on the way back would show in the comparison.
    SetSource(source);
    form().Click(MenuItem::mnuComp);
    // Makes sure that the run did report an error; otherwise the test would cover only an ordinary
    // stop.
    QVERIFY(!fixture->host.ErrorCodes().isEmpty());
    form().Click(MenuItem::mnuStopComp);
    QCOMPARE(Source(), source);
}

void tst_guidewindow::caretAfterARun_data()
{
    QTest::addColumn<QString>("source");
    // The line where the caret must end up, counted from 0, or -1 when it must not have moved.
    QTest::addColumn<int>("block");
    QTest::newRow("§2 after an error the cursor is at the start of the first named line")
        << "#BEGIN\r\nBeep;\r\nPlot(1,2\r\nPlot(3,4\r\n" << 2;
    QTest::newRow("§2 after a run without an error the cursor is where you left it")
        << "#BEGIN\r\nBeep;\r\nPlot(1,2);\r\nPlot(3,4);\r\n" << -1;
}

void tst_guidewindow::caretAfterARun()
{
    QFETCH(QString, source);
    QFETCH(int, block);
    SetSource(source);
    QTextCursor cursor = form().Text1()->textCursor();
    cursor.setPosition(form().Text1()->document()->findBlockByNumber(1).position() + 3);
    // textCursor() returns a copy, so the moved cursor has to be set back on the editor.
    form().Text1()->setTextCursor(cursor);
    const int before = form().Text1()->textCursor().position();
    form().Click(MenuItem::mnuComp);
    form().Click(MenuItem::mnuStopComp);
    const QTextCursor after = form().Text1()->textCursor();
    if (block < 0) {
        QCOMPARE(after.position(), before);
    } else {
        QCOMPARE(after.blockNumber(), block);
        // Being on the right line is not enough; the caret must be at its first character.
        QCOMPARE(after.positionInBlock(), 0);
    }
}

void tst_guidewindow::lastLineWithoutABreakIsGrey()
{
    // §2 the last line, when no line break follows it, is grey; the same
    // words on a line that runs are coloured as keywords
    SetSource(QStringLiteral("#BEGIN\r\nBeep;\r\nBeep;"));
    QTextDocument* document = form().Text1()->document();
    // Reads the format ranges laid over a line for display. They belong to the layout, not to the
    // stored text, so Source() would not show them.
    const auto formats = [&](int block) { return document->findBlockByNumber(block).layout()->formats(); };
    const auto runs = formats(1);
    const auto never = formats(2);
    QCOMPARE(runs.size(), 1);
    QCOMPARE(runs[0].start, 0);
    // On the line that runs, the range covers the 4 letters of Beep and leaves out the semicolon.
    QCOMPARE(runs[0].length, 4);
    QCOMPARE(never.size(), 1);
    QCOMPARE(never[0].start, 0);
    // On the last line one range covers all 5 characters, semicolon included.
    QCOMPARE(never[0].length, 5);
    // The colours are compared with each other, so the test does not depend on exact shades.
    QVERIFY(never[0].format.foreground() != runs[0].format.foreground());
}

void tst_guidewindow::findText_data()
{
    QTest::addColumn<QString>("answer");
    // Offset of the match in the text with CR LF breaks, or -1 when nothing may be found. #BEGIN
    // takes 6 characters and its break 2, so the first Plot is at 8.
    QTest::addColumn<int>("start");
    QTest::newRow("§2 Find Text compares letters exactly") << "plot" << -1;
    QTest::newRow("§2 Find Text selects the first place, searching from the start") << "Plot" << 8;
}

void tst_guidewindow::findText()
{
    QFETCH(QString, answer);
    QFETCH(int, start);
    SetSource(QStringLiteral("#BEGIN\r\nPlot(1,2);\r\nPlot(3,4);\r\n"));
    // With the caret at the end, a search that went on from the caret would find nothing. A match
    // at 8 therefore shows that the search begins at the top.
    QTextCursor cursor = form().Text1()->textCursor();
    cursor.movePosition(QTextCursor::End);
    form().Text1()->setTextCursor(cursor);
    fixture->host.QueueText(answer);
    form().Click(MenuItem::mnuFindTxt);
    // §2 Find Text asks "What do you want to find"
    QCOMPARE(fixture->host.Events().value(0).kind, HostEvent::Prompt);
    // value(0) returns a default event when nothing was recorded, so a missing prompt fails the
    // comparison instead of reading past the list.
    QCOMPARE(fixture->host.Events().value(0).text, QStringLiteral("What do you want to find"));
    const QList<HostEvent> boxes = fixture->host.Messages();
    if (start < 0) {
        QCOMPARE(fixture->host.Count(HostEvent::Beep), 1);
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("Serach text \"%1\" was not found").arg(answer));
        // The prompt is event 0, so 2 is the first index that leaves room for the beep before the
        // box.
        QVERIFY(fixture->host.Events().indexOf(boxes[0]) > 1);  // after the beep
    } else {
        QVERIFY(boxes.isEmpty());
        // The selection must be the found word itself, and its start is checked next, because the
        // second Plot would match by text alone.
        QCOMPARE(EditorText::SelText(*form().Text1()), answer);
        QCOMPARE(EditorText::SelStart(*form().Text1()), start);
    }
}

void tst_guidewindow::exitAndClose_data()
{
    QTest::addColumn<bool>("byCloseBox");
    // Used only when Exit is chosen. The close box row holds 0 as a filler that is not queued.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("ends");
    QTest::newRow("§2 Exit answered No keeps the workbench open") << false << int(MsgAnswer::No) << false;
    QTest::newRow("§10 Exit answered Yes ends the workbench without saving") << false << int(MsgAnswer::Yes) << true;
    QTest::newRow("§2 the close box ends the workbench without a question") << true << 0 << true;
}

void tst_guidewindow::exitAndClose()
{
    QFETCH(bool, byCloseBox);
    QFETCH(int, answer);
    QFETCH(bool, ends);
    QSignalSpy ending(&form(), &Form1::ApplicationEnds);
    if (byCloseBox) {
        form().close();
        // Leaving by the close box must not bring up any question.
        QVERIFY(fixture->host.Messages().isEmpty());
    } else {
        fixture->host.QueueAnswer(answer);
        form().Click(MenuItem::mnuEx);
        QCOMPARE(fixture->host.Messages().size(), 1);
        QCOMPARE(fixture->host.Messages()[0].text, QStringLiteral("Do you want to exit this program now"));
    }
    // Counts the signals, so ending twice fails just as not ending does.
    QCOMPARE(ending.size(), ends ? 1 : 0);
    // None of the three ways out may open the Save dialog.
    QCOMPARE(fixture->dialogs.saveCalls, 0);
}

void tst_guidewindow::toolbarOrder_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<MenuItem>("item");
    // Buttons 3 and 8 are the gaps between the groups. A button names
    // itself only; its key is in section 17.
    const QList<std::tuple<int, const char*, MenuItem>> buttons = {
        {1, "Open Project", MenuItem::mnuOpen}, {2, "Save Project", MenuItem::mnuSave},
        {4, "Cut", MenuItem::mnuCut}, {5, "Copy", MenuItem::mnuCopy}, {6, "Paste", MenuItem::mnuPaste},
        {7, "Find Text", MenuItem::mnuFindTxt}, {9, "Run", MenuItem::mnuComp},
        {10, "Stop", MenuItem::mnuStopComp}, {11, "About", MenuItem::mnuAbout},
        {12, "Exit", MenuItem::mnuEx},
    };
    // Gives ten rows. The tip is converted because QFETCH needs the very type the column was
    // declared with, here QString.
    for (const auto& [index, tip, item] : buttons)
        QTest::addRow("§2 toolbar button %d shows %s", index, tip) << index << QString::fromLatin1(tip) << item;
}

void tst_guidewindow::toolbarOrder()
{
    QFETCH(int, index);
    QFETCH(QString, tip);
    QFETCH(MenuItem, item);
    // Checked first, because the lines below use the pointer.
    QVERIFY(form().Button(index));
    QCOMPARE(form().Button(index)->toolTip(), tip);
    // The window is in edit mode here, so Stop must be disabled like mnuStopComp while Run is
    // enabled like mnuComp.
    QCOMPARE(form().Button(index)->isEnabled(), form().Item(item)->isEnabled());
}

void tst_guidewindow::runButtonRuns()
{
    // §2 each button does what its menu item does
    SetSource(QStringLiteral("#BEGIN\r\nBeep;\r\n"));
    form().ButtonClick(9);
    // The program's single Beep reaches the host before ButtonClick returns, which proves that the
    // button ran it and ran it once.
    QCOMPARE(fixture->host.Count(HostEvent::Beep), 1);
    QVERIFY(form().Item(MenuItem::mnuStopComp)->isEnabled());
    form().ButtonClick(10);
    QCOMPARE(Source(), QStringLiteral("#BEGIN\r\nBeep;\r\n"));
}

void tst_guidewindow::openRefusesANameWithoutQz()
{
    // §11 a name that does not end in QZ gives the box; the editor keeps its text
    const QString path = dir.filePath(QStringLiteral("notes.txt"));
    // The file exists and starts like a program, so the refusal can rest on its name alone.
    QVERIFY(WriteFile(path, QByteArray("#BEGIN\r\n")));
    SetSource(QStringLiteral("mine\r\n"));
    fixture->dialogs.openAnswers << Chosen(path);
    form().Click(MenuItem::mnuOpen);
    const QList<HostEvent> boxes = fixture->host.Messages();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].text, QStringLiteral("This is not a viald QZ++ project."));
    QCOMPARE(boxes[0].title, QStringLiteral("Error...."));
    // The text differs from the file's, so a load that took place in spite of the box would show
    // here.
    QCOMPARE(Source(), QStringLiteral("mine\r\n"));
}

void tst_guidewindow::openOfANewNameEmptiesTheEditor()
{
    // §11 a new name typed in the Open dialog creates an empty project of
    // that name and empties the editor
    const QString path = dir.filePath(QStringLiteral("fresh.qz"));
    SetSource(QStringLiteral("mine\r\n"));
    fixture->dialogs.openAnswers << Chosen(path);
    form().Click(MenuItem::mnuOpen);
    // Creating the project must not bring up an error or a question.
    QVERIFY(fixture->host.Messages().isEmpty());
    QCOMPARE(Source(), QString());
    // Existence is checked as well as content, since the new project must be on disk at once and
    // not only after a save.
    QVERIFY(QFile::exists(path));
    QCOMPARE(Contents(path), QByteArray());
}

void tst_guidewindow::openOfAFolderSaysWhy()
{
    // §11 a file that cannot be read (a folder) gives a box that says why;
    // the editor keeps its text
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.qz")));
    SetSource(QStringLiteral("mine\r\n"));
    // The folder's name ends in .qz, so the ending gives no ground for refusal and the failure has
    // to come from reading it.
    fixture->dialogs.openAnswers << Chosen(dir.filePath(QStringLiteral("folder.qz")));
    form().Click(MenuItem::mnuOpen);
    const QList<HostEvent> boxes = fixture->host.Messages();
    QCOMPARE(boxes.size(), 1);
    // Only the path is required in the text; the wording of the reason is left open.
    QVERIFY(boxes[0].text.contains(dir.filePath(QStringLiteral("folder.qz"))));
    QCOMPARE(Source(), QStringLiteral("mine\r\n"));
}

void tst_guidewindow::unstorableCharacters_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QByteArray>("saved");
    QTest::newRow("§11 Yes saves each of them as ?") << int(MsgAnswer::Yes) << QByteArray("TextOut(? and ?);\r\n");
    // After No there is no file, and <unreadable> is what Contents gives for that.
    QTest::newRow("§11 No saves nothing") << int(MsgAnswer::No) << QByteArray("<unreadable>");
}

void tst_guidewindow::unstorableCharacters()
{
    QFETCH(int, answer);
    QFETCH(QByteArray, saved);
    // Neither character exists in Windows-1252. Each becomes one question mark, so the Yes row
    // expects two.
    SetSource(QStringLiteral("TextOut(\u03a9 and \u4e2d);\r\n"));
    // The answer is part of the name, so each row saves to a new file. With a shared name, the
    // file from the Yes row would bring up the replace question in the next.
    const QString path = dir.filePath(QStringLiteral("greek%1.qz").arg(answer));
    fixture->dialogs.saveAnswers << Chosen(path);
    fixture->host.QueueAnswer(answer);
    form().Click(MenuItem::mnuSave);
    const QList<HostEvent> boxes = fixture->host.Messages();
    // A single box has to name both characters; one box for each would fail.
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes[0].text.contains(QStringLiteral("\u03a9")) && boxes[0].text.contains(QStringLiteral("\u4e2d")),
             qPrintable(boxes[0].text));
    QCOMPARE(Contents(path), saved);
}

void tst_guidewindow::replaceIsAskedForHiddenFiles()
{
    // §12 the replace question is asked for hidden files too
    const QString path = dir.filePath(QStringLiteral(".hidden.qz"));
    // On Unix a leading dot makes a file hidden, and directory listings leave it out by default.
    QVERIFY(WriteFile(path, QByteArray("old")));
    SetSource(QStringLiteral("new\r\n"));
    fixture->dialogs.saveAnswers << Chosen(path);
    fixture->host.QueueAnswer(MsgAnswer::Yes);
    form().Click(MenuItem::mnuSave);
    // The new text is plain ASCII, so the replace question is the only one to expect.
    QCOMPARE(fixture->host.Messages().size(), 1);
    QCOMPARE(fixture->host.Messages()[0].text, QStringLiteral("Do you want to replace this file"));
    QCOMPARE(Contents(path), QByteArray("new\r\n"));
}

void tst_guidewindow::tooLongANameIsReported()
{
    // §12 file names of any length are accepted; the system says when a
    // name is too long for it
    const QString path = dir.filePath(QString(300, u'n') + QStringLiteral(".qz"));
    // The name comes to 300 + 3 = 303 characters, more than the 255 that common file systems take,
    // so the file cannot be created.
    SetSource(QStringLiteral("mine\r\n"));
    fixture->dialogs.saveAnswers << Chosen(path);
    form().Click(MenuItem::mnuSave);
    const QList<HostEvent> boxes = fixture->host.Messages();
    // The failure must be the only box: there is no old file to ask about.
    QCOMPARE(boxes.size(), 1);
    QVERIFY(boxes[0].text.contains(path));
    // A failed save must leave the user's text in the editor.
    QCOMPARE(Source(), QStringLiteral("mine\r\n"));
}

void tst_guidewindow::saveAddsTheEnding()
{
    // §11 notes becomes notes.qz; the file holds the editor's text and nothing else
    SetSource(QStringLiteral("#BEGIN\r\nBeep;\r\n"));
    fixture->dialogs.saveAnswers << Chosen(dir.filePath(QStringLiteral("notes")));
    form().Click(MenuItem::mnuSave);
    // Reads the name with the ending added, which is not the one the dialog returned.
    QCOMPARE(Contents(dir.filePath(QStringLiteral("notes.qz"))), QByteArray("#BEGIN\r\nBeep;\r\n"));
}

void tst_guidewindow::saveAnsweredNoKeepsTheOldFile()
{
    // §11 if that file exists you are asked; No keeps the old file
    const QString path = dir.filePath(QStringLiteral("old.qz"));
    QVERIFY(WriteFile(path, QByteArray("old")));
    SetSource(QStringLiteral("new\r\n"));
    fixture->dialogs.saveAnswers << Chosen(path);
    fixture->host.QueueAnswer(MsgAnswer::No);
    form().Click(MenuItem::mnuSave);
    const QList<HostEvent> boxes = fixture->host.Messages();
    // No ends the command; neither a second question nor an error may follow.
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].text, QStringLiteral("Do you want to replace this file"));
    QCOMPARE(Contents(path), QByteArray("old"));
}

void tst_guidewindow::otherLineBreaksSaveBackAsCrLf()
{
    // §11 and §12: a file with other line breaks opens fine; saving it again
    // writes carriage return and line feed, and changes no other byte
    const QString path = dir.filePath(QStringLiteral("unix.qz"));
    // Mixes a line feed, a lone carriage return and a final line feed. Byte 81 has no character of
    // its own in Windows-1252, so it shows whether such bytes survive the trip. E9 81 followed by
    // a bracket is not valid UTF-8 either, so no encoding question is expected and no answer is
    // queued.
    QVERIFY(WriteFile(path, QByteArray("#BEGIN\nTextOut(caf\xE9\x81);\rEND.\n")));
    fixture->dialogs.openAnswers << Chosen(path);
    form().Click(MenuItem::mnuOpen);
    // Saving under a new name keeps the replace question away.
    const QString copy = dir.filePath(QStringLiteral("copy.qz"));
    fixture->dialogs.saveAnswers << Chosen(copy);
    form().Click(MenuItem::mnuSave);
    // Each of the three breaks is now CR LF, and E9 and 81 are unchanged.
    QCOMPARE(Contents(copy), QByteArray("#BEGIN\r\nTextOut(caf\xE9\x81);\r\nEND.\r\n"));
}

void tst_guidewindow::utf8FileIsOffered_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("answer");       // 0: no question is asked
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QByteArray>("saved");
    // C3 A9 is the UTF-8 form of é.
    const QByteArray utf8("TextOut(caf\xC3\xA9);\r\n");
    // Two bytes are read as one character, which is saved as the single byte E9, so the copy is
    // one byte shorter than the file.
    QTest::newRow("§16 a plainly UTF-8 file, read as UTF-8, saves in Windows-1252")
        << utf8 << int(MsgAnswer::Yes) << QStringLiteral("TextOut(caf\u00e9);\r\n")
        << QByteArray("TextOut(caf\xE9);\r\n");
    // C3 and A9 are read as two characters and written back as the same two bytes.
    QTest::newRow("§16 a plainly UTF-8 file, read one byte a character, saves back unchanged")
        << utf8 << int(MsgAnswer::No) << QStringLiteral("TextOut(caf\u00c3\u00a9);\r\n") << utf8;
    // The mark is no part of the text, so neither the editor nor the copy has it. The literal is
    // split after BF because the B and both e's of Beep are hex digits and would otherwise be
    // taken into the escape.
    QTest::newRow("§16 a UTF-8 mark at the start is offered too")
        << QByteArray("\xEF\xBB\xBF" "Beep;\r\n") << int(MsgAnswer::Yes) << QStringLiteral("Beep;\r\n")
        << QByteArray("Beep;\r\n");
    // Pure ASCII reads the same in both encodings, so there is nothing to ask.
    QTest::newRow("§16 English letters alone are never asked about")
        << QByteArray("Beep;\r\n") << 0 << QStringLiteral("Beep;\r\n") << QByteArray("Beep;\r\n");
    // In UTF-8, E9 must be followed by continuation bytes. Here a bracket follows, so the file
    // cannot be UTF-8.
    QTest::newRow("§16 another encoding opens without a question and saves back unchanged")
        << QByteArray("TextOut(caf\xE9);\r\n") << 0 << QStringLiteral("TextOut(caf\u00e9);\r\n")
        << QByteArray("TextOut(caf\xE9);\r\n");
}

void tst_guidewindow::utf8FileIsOffered()
{
    QFETCH(QByteArray, file);
    QFETCH(int, answer);
    QFETCH(QString, opened);
    QFETCH(QByteArray, saved);
    // The row's name is hashed because it has spaces and punctuation that do not belong in a file
    // name; each row thus gets a file of its own.
    const QString path = dir.filePath(QStringLiteral("encoded-%1.qz").arg(qHash(QString::fromUtf8(QTest::currentDataTag()))));
    QVERIFY(WriteFile(path, file));
    fixture->dialogs.openAnswers << Chosen(path);
    // An answer is queued only where a question is expected; the count of boxes below then checks
    // that it was asked, or was not.
    if (answer)
        fixture->host.QueueAnswer(answer);
    form().Click(MenuItem::mnuOpen);
    const QList<HostEvent> boxes = fixture->host.Messages();
    QCOMPARE(boxes.size(), answer ? 1 : 0);
    // Only the beginning is compared, so the box may say more after the question.
    if (answer)
        QVERIFY(boxes[0].text.startsWith(
            QStringLiteral("This file looks like UTF-8 text. Do you want to read it as UTF-8?")));
    QCOMPARE(Source(), opened);
    // The copy's name already ends in .qz, so saving adds nothing and Contents can read the same
    // path.
    const QString copy = path + QStringLiteral("-copy.qz");
    fixture->dialogs.saveAnswers << Chosen(copy);
    form().Click(MenuItem::mnuSave);
    QCOMPARE(Contents(copy), saved);
}

QTEST_MAIN(tst_guidewindow)
#include "tst_guidewindow.moc"
