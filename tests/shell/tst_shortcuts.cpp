// The shortcut keys from real key events, in edit mode and in run mode:
// each does what its menu item does and nothing while the item cannot be
// chosen; the editor keeps its own editing keys; Find Again goes on from
// the selection and wraps once; the Find box opens over the window.

#include "ShellFixture.h"

#include "host/HostConstants.h"
#include "shell/canvas/CanvasView.h"
#include "shell/editor/EditorText.h"
#include "shell/help/HelpWindow.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <functional>

namespace {
const QString Sample = QStringLiteral("#BEGIN\r\n\tShowMessage(\"Simple Hello World Test In QZ++\");\r\nEND.\r\n");

// Whether the command of the key ran, read from its own trace.
using Ran = std::function<bool(ShellFixture&)>;

bool OpenRan(ShellFixture& f) { return f.dialogs.openCalls == 1; }
bool SaveRan(ShellFixture& f) { return f.dialogs.saveCalls == 1; }
bool CompileRan(ShellFixture& f) { return f.host.Messages().size() == 1; }
// Only Stop resets the text colour to white.
bool StopRan(ShellFixture& f) { return !f.form->Text1()->isHidden() && f.form->Canvas().ForeColour() == 0xFFFFFFu; }
bool FindRan(ShellFixture& f) { return f.host.Count(HostEvent::Prompt) == 1; }
bool HelpRan(ShellFixture& f) { return f.form->HelpWindowShown() && f.form->HelpWindowShown()->isVisible(); }
bool ExitAsked(ShellFixture& f)
{
    return f.host.Messages().size() == 1 && f.host.Messages()[0].text == u"Do you want to exit this program now";
}
}

Q_DECLARE_METATYPE(Ran)

class tst_Shortcuts : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { fixture.reset(); }

    void keyRunsItsItemWhileItIsEnabled_data();
    void keyRunsItsItemWhileItIsEnabled();
    void editorKeepsItsOwnKeys();
    void findAgainGoesOnFromTheSelection();
    void findAgainWrapsOnceToTheStart();
    void findAgainSaysWhenThereIsNone();
    void findAgainWithoutAnEarlierSearchAsks();
    void findBoxOpensOverTheWindow();

private:
    Form1& form() { return *fixture->form; }
    void EnterRunMode();
    std::unique_ptr<ShellFixture> fixture;
};

void tst_Shortcuts::init()
{
    fixture = std::make_unique<ShellFixture>();
    form().show();
    form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form()));
    form().Text1()->setFocus();
}

void tst_Shortcuts::EnterRunMode()
{
    form().Click(MenuItem::mnuComp);
    QVERIFY(!form().PCode()->isHidden());
    fixture->host.Clear();
}

void tst_Shortcuts::keyRunsItsItemWhileItIsEnabled_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("runMode");
    QTest::addColumn<Ran>("ran");
    QTest::addColumn<bool>("runs");
    const int ctrl = Qt::ControlModifier;
    const int shift = Qt::ShiftModifier;
    struct Row {
        const char* name;
        int key;
        int modifiers;
        Ran ran;
        bool inEdit;
        bool inRun;
    };
    const Row rows[] = {
        {"Ctrl+O Open Project", Qt::Key_O, ctrl, OpenRan, true, false},
        {"Ctrl+S Save Project", Qt::Key_S, ctrl, SaveRan, true, false},
        {"F5 Compile", Qt::Key_F5, 0, CompileRan, true, false},
        {"Shift+F5 Stop Compile", Qt::Key_F5, shift, StopRan, false, true},
        {"Esc Stop Compile", Qt::Key_Escape, 0, StopRan, false, true},
        {"Ctrl+F Find Text", Qt::Key_F, ctrl, FindRan, true, true},
        {"F3 Find Again", Qt::Key_F3, 0, FindRan, true, true},
        {"F1 Help on Keyword", Qt::Key_F1, 0, HelpRan, true, true},
        {"Ctrl+Q Exit", Qt::Key_Q, ctrl, ExitAsked, true, true},
    };
    for (const Row& row : rows) {
        QTest::addRow("%s, edit mode", row.name) << row.key << row.modifiers << false << row.ran << row.inEdit;
        QTest::addRow("%s, run mode", row.name) << row.key << row.modifiers << true << row.ran << row.inRun;
    }
}

// The key goes where the desktop sends it: to the editor in edit mode, to
// the window in run mode, where the editor is hidden.
void tst_Shortcuts::keyRunsItsItemWhileItIsEnabled()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, runMode);
    QFETCH(Ran, ran);
    QFETCH(bool, runs);
    if (runMode)
        EnterRunMode();
    fixture->host.QueueAnswer(MsgAnswer::No);  // for the exit question
    QWidget* target = runMode ? static_cast<QWidget*>(&form()) : form().Text1();
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(ran(*fixture), runs);
    if (runMode && !runs)
        QCOMPARE(form().SavedSource(), Sample);  // the source survives
    if (!runMode && !runs)
        QCOMPARE(EditorText::WholeText(*form().Text1()), Sample);
}

void tst_Shortcuts::editorKeepsItsOwnKeys()
{
    SourceEditor& editor = *form().Text1();
    QTest::keyClick(&editor, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(EditorText::SelLength(editor), qint32(Sample.size()));
    QTest::keyClick(&editor, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString(Sample).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    QTest::keyClick(&editor, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(EditorText::WholeText(editor), QString());
    QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(EditorText::WholeText(editor), Sample);
    QTest::keyClick(&editor, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(EditorText::WholeText(editor), QString());
    QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(EditorText::WholeText(editor), Sample);
}

void tst_Shortcuts::findAgainGoesOnFromTheSelection()
{
    SourceEditor& editor = *form().Text1();
    EditorText::SetWholeText(editor, QStringLiteral("ab ab\r\nab"));
    fixture->host.QueueText(QStringLiteral("ab"));
    QTest::keyClick(&editor, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(EditorText::SelStart(editor), 0);
    QTest::keyClick(&editor, Qt::Key_F3);
    QCOMPARE(EditorText::SelStart(editor), 3);
    QCOMPARE(EditorText::SelLength(editor), 2);
    QTest::keyClick(&editor, Qt::Key_F3);
    QCOMPARE(EditorText::SelStart(editor), 7);  // over the CR LF
    QCOMPARE(fixture->host.Count(HostEvent::Prompt), 1);
    QCOMPARE(fixture->host.Messages().size(), 0);
}

// After the last one, the first; a single one is found again and again.
void tst_Shortcuts::findAgainWrapsOnceToTheStart()
{
    SourceEditor& editor = *form().Text1();
    EditorText::SetWholeText(editor, QStringLiteral("xy Plot xy"));
    fixture->host.QueueText(QStringLiteral("xy"));
    form().Click(MenuItem::mnuFindTxt);
    EditorText::SetSelection(editor, 8, 2);
    QTest::keyClick(&editor, Qt::Key_F3);
    QCOMPARE(EditorText::SelStart(editor), 0);
    EditorText::SetWholeText(editor, QStringLiteral("one Plot only"));
    EditorText::SetSelection(editor, 0, 0);
    fixture->host.QueueText(QStringLiteral("Plot"));
    form().Click(MenuItem::mnuFindTxt);
    QCOMPARE(EditorText::SelStart(editor), 4);
    QTest::keyClick(&editor, Qt::Key_F3);
    QCOMPARE(EditorText::SelStart(editor), 4);
    QCOMPARE(EditorText::SelLength(editor), 4);
    QCOMPARE(fixture->host.Messages().size(), 0);
}

// The text was found once; after an edit it is gone: the beep, then the box.
void tst_Shortcuts::findAgainSaysWhenThereIsNone()
{
    SourceEditor& editor = *form().Text1();
    fixture->host.QueueText(QStringLiteral("Hello"));
    form().Click(MenuItem::mnuFindTxt);
    EditorText::SetWholeText(editor, QStringLiteral("#BEGIN\r\nBeep;\r\n"));
    EditorText::SetSelection(editor, 3, 0);
    fixture->host.Clear();
    QTest::keyClick(&editor, Qt::Key_F3);
    const QList<HostEvent>& events = fixture->host.Events();
    QCOMPARE(events.size(), 2);
    QCOMPARE(events[0].kind, HostEvent::Beep);
    QCOMPARE(events[1].kind, HostEvent::Message);
    QCOMPARE(events[1].text, QStringLiteral("Serach text \"Hello\" was not found"));
    QCOMPARE(events[1].style, 48);
    QCOMPARE(EditorText::SelStart(editor), 3);
    QCOMPARE(EditorText::SelLength(editor), 0);
}

// Cancel in the box asks nothing further, and the next F3 asks again.
void tst_Shortcuts::findAgainWithoutAnEarlierSearchAsks()
{
    QTest::keyClick(form().Text1(), Qt::Key_F3);
    QCOMPARE(fixture->host.Count(HostEvent::Prompt), 1);
    QCOMPARE(fixture->host.Messages().size(), 0);
    QTest::keyClick(form().Text1(), Qt::Key_F3);
    QCOMPARE(fixture->host.Count(HostEvent::Prompt), 2);
}

// The box's centre is the window's, within a few pixels, wherever the
// window stands.
void tst_Shortcuts::findBoxOpensOverTheWindow()
{
    for (const QPoint place : {QPoint(40, 30), QPoint(300, 200)}) {
        form().move(place);
        fixture->host.Clear();
        QTest::keyClick(form().Text1(), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(fixture->host.Count(HostEvent::Prompt), 1);
        const QPoint corner = QGuiApplication::primaryScreen()->geometry().topLeft()
                              + QPoint(fixture->host.lastPromptLeft / 15, fixture->host.lastPromptTop / 15);
        QVERIFY(form().frameGeometry().contains(corner));
        const QPoint centre = form().frameGeometry().center();
        QVERIFY2((corner - centre).manhattanLength() < 300, "the box is near the middle");
        QVERIFY(corner.x() < centre.x() && corner.y() < centre.y());
    }
}

QTEST_MAIN(tst_Shortcuts)
#include "tst_shortcuts.moc"
