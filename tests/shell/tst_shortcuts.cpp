// The window's keys from real key events, in edit mode and in run mode:
// each does what its menu item does and nothing while the item cannot be
// chosen, and no item holds a key itself; the editor keeps its own editing
// keys; the guide lists every key; Find Again goes on from the selection
// and wraps once; the Find box opens in the screen's corner.

#include "ShellFixture.h"

#include "files/HelpSections.h"
#include "host/HostConstants.h"
#include "host/widgets/BoxForms.h"
#include "shell/canvas/CanvasView.h"
#include "shell/editor/ProblemMarks.h"
#include "shell/run/RunConductor.h"
#include "shell/editor/EditorText.h"
#include "shell/help/HelpWindow.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QInputDialog>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <functional>

namespace {
const QString Sample = QStringLiteral("#BEGIN\r\n\tShowMessage(\"Simple Hello World Test In QZ++\");\r\nEND.\r\n");

// Whether the command of the key ran, read from its own trace, and what
// it needs first.
using Ran = std::function<bool(ShellFixture&)>;
using Prepare = std::function<void(ShellFixture&)>;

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
bool WatchRan(ShellFixture& f) { return CompileRan(f) && !f.form->PCode()->isHidden(); }
void AtOnce(ShellFixture& f) { f.form->Conductor().SetSpeed(RunConductor::AtOnce); }

// One problem, checked at once, with the caret away from it: the ";" that
// goes after "Mode(12)", marked at its place.
constexpr int ProblemAt = 15;
void PrepareProblem(ShellFixture& f)
{
    EditorText::SetWholeText(*f.form->Text1(), QStringLiteral("#BEGIN\r\nMode(12)\r\n"));
    f.form->Text1()->Marks()->CheckNow();
    EditorText::SetSelection(*f.form->Text1(), 0, 0);
}
bool AtProblem(ShellFixture& f) { return f.form->Text1()->textCursor().position() == ProblemAt; }
// A fix to make on the caret's line.
void PrepareFix(ShellFixture& f)
{
    EditorText::SetWholeText(*f.form->Text1(), QStringLiteral("#BEGIN\r\nDelay=1.5;\r\n"));
    f.form->Text1()->Marks()->CheckNow();
    EditorText::SetSelection(*f.form->Text1(), 9, 0);
}
bool Fixed(ShellFixture& f) { return EditorText::WholeText(*f.form->Text1()->document()) == u"#BEGIN\r\nDelay=15;\r\n"; }

void Nothing(ShellFixture&) {}

// The editor's own undo and redo: "Beep;" typed at the end, and for redo
// taken back again. In run mode that is the hidden editor's scratch text.
void Typed(ShellFixture& f)
{
    QTextCursor caret = f.form->Text1()->textCursor();
    caret.movePosition(QTextCursor::End);
    caret.insertText(QStringLiteral("Beep;"));
    f.form->Text1()->setTextCursor(caret);
}
void TypedAndUndone(ShellFixture& f)
{
    Typed(f);
    f.form->Text1()->undo();
}
bool UndoRan(ShellFixture& f) { return !EditorText::WholeText(*f.form->Text1()).endsWith(u"Beep;"); }
bool RedoRan(ShellFixture& f) { return EditorText::WholeText(*f.form->Text1()).endsWith(u"Beep;"); }
bool ZoomIs125(ShellFixture& f) { return f.form->ZoomPercent() == 125; }
bool ZoomIs100(ShellFixture& f) { return f.form->ZoomPercent() == 100; }
void ZoomTo150(ShellFixture& f) { f.form->SetZoom(150); }
void ZoomTo125(ShellFixture& f) { f.form->SetZoom(125); }
}

Q_DECLARE_METATYPE(Ran)
Q_DECLARE_METATYPE(Prepare)

class tst_Shortcuts : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { fixture.reset(); }

    void keyRunsItsItemWhileItIsEnabled_data();
    void keyRunsItsItemWhileItIsEnabled();
    void noItemHoldsAKey();
    void editorKeepsItsOwnKeys();
    void editorKeysDoNothingInRunMode();
    void guideListsEveryKey();
    void findAgainGoesOnFromTheSelection();
    void findAgainWrapsOnceToTheStart();
    void findAgainSaysWhenThereIsNone();
    void findAgainWithoutAnEarlierSearchAsks();
    void findBoxOpensInTheScreensCorner_data();
    void findBoxOpensInTheScreensCorner();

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
    QTest::addColumn<Prepare>("prepare");
    QTest::addColumn<Ran>("ran");
    QTest::addColumn<bool>("runs");
    const int ctrl = Qt::ControlModifier;
    const int shift = Qt::ShiftModifier;
    struct Row {
        const char* name;
        int key;
        int modifiers;
        Prepare prepare;
        Ran ran;
        bool inEdit;
        bool inRun;
    };
    // The sizes past 150 % do not fit the offscreen screen's 800 by 600.
    const Row rows[] = {
        {"Ctrl+O Open Project", Qt::Key_O, ctrl, Nothing, OpenRan, true, false},
        {"Ctrl+S Save Project", Qt::Key_S, ctrl, Nothing, SaveRan, true, false},
        {"F5 Compile", Qt::Key_F5, 0, Nothing, CompileRan, true, false},
        {"Shift+F5 Stop Compile", Qt::Key_F5, shift, Nothing, StopRan, false, true},
        {"Esc Stop Compile", Qt::Key_Escape, 0, Nothing, StopRan, false, true},
        {"Ctrl+F Find Text", Qt::Key_F, ctrl, Nothing, FindRan, true, true},
        {"Ctrl+Q Exit", Qt::Key_Q, ctrl, Nothing, ExitAsked, true, true},
        {"F6 Watch It Draw", Qt::Key_F6, 0, AtOnce, WatchRan, true, false},
        {"F3 Find Again", Qt::Key_F3, 0, Nothing, FindRan, true, true},
        {"F8 Next Problem", Qt::Key_F8, 0, PrepareProblem, AtProblem, true, false},
        {"Shift+F8 Previous Problem", Qt::Key_F8, shift, PrepareProblem, AtProblem, true, false},
        {"Ctrl+. Fix This Line", Qt::Key_Period, ctrl, PrepareFix, Fixed, true, false},
        {"F1 Help on Keyword", Qt::Key_F1, 0, Nothing, HelpRan, true, true},
        {"Ctrl++ Zoom In", Qt::Key_Plus, ctrl, Nothing, ZoomIs125, true, true},
        {"Ctrl+= Zoom In", Qt::Key_Equal, ctrl, Nothing, ZoomIs125, true, true},
        {"Ctrl+- Zoom Out", Qt::Key_Minus, ctrl, ZoomTo150, ZoomIs125, true, true},
        {"Ctrl+0 100 %", Qt::Key_0, ctrl, ZoomTo125, ZoomIs100, true, true},
        {"Ctrl+Z the editor's undo", Qt::Key_Z, ctrl, Typed, UndoRan, true, false},
        {"Ctrl+Y the editor's redo", Qt::Key_Y, ctrl, TypedAndUndone, RedoRan, true, false},
        {"Ctrl+Shift+Z the editor's redo", Qt::Key_Z, ctrl | shift, TypedAndUndone, RedoRan, true, false},
    };
    for (const Row& row : rows) {
        QTest::addRow("%s, edit mode", row.name)
            << row.key << row.modifiers << false << row.prepare << row.ran << row.inEdit;
        QTest::addRow("%s, run mode", row.name)
            << row.key << row.modifiers << true << row.prepare << row.ran << row.inRun;
    }
}

// The key goes where the desktop sends it: to the editor in edit mode, to
// the window in run mode, where the editor is hidden.
void tst_Shortcuts::keyRunsItsItemWhileItIsEnabled()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, runMode);
    QFETCH(Prepare, prepare);
    QFETCH(Ran, ran);
    QFETCH(bool, runs);
    if (runMode)
        EnterRunMode();
    prepare(*fixture);
    const QString before = EditorText::WholeText(*form().Text1());
    fixture->host.QueueAnswer(MsgAnswer::No);  // for the exit question
    QWidget* target = runMode ? static_cast<QWidget*>(&form()) : form().Text1();
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(ran(*fixture), runs);
    if (runMode && !runs) {
        QCOMPARE(form().SavedSource(), Sample);  // the source survives
        QVERIFY(!form().PCode()->isHidden());
        form().Click(MenuItem::mnuStopComp);
        QCOMPARE(EditorText::WholeText(*form().Text1()), Sample);
    }
    if (!runMode && !runs)
        QCOMPARE(EditorText::WholeText(*form().Text1()), before);
}

// The keys are the window's: no menu item and no button carries one, so
// a menu shows a key only where the Tools menu names it.
void tst_Shortcuts::noItemHoldsAKey()
{
    for (int i = 0; i < MenuItemCount; ++i)
        QVERIFY2(form().Item(MenuItem(i))->shortcuts().isEmpty(), qPrintable(form().Item(MenuItem(i))->objectName()));
    for (int index = 1; index <= 12; ++index)
        QVERIFY(form().Button(index)->shortcuts().isEmpty());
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
    QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(EditorText::WholeText(editor), Sample);
    QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(EditorText::WholeText(editor), QString());
    QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(EditorText::WholeText(editor), Sample);
}

// In run mode the editor is hidden and its keys reach the window: undo and
// redo change nothing, and Stop brings the source back whole.
void tst_Shortcuts::editorKeysDoNothingInRunMode()
{
    QTest::keyClick(form().Text1(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(form().Text1(), QStringLiteral("Beep;"));
    const QString typed = EditorText::WholeText(*form().Text1());
    EnterRunMode();
    for (const auto modifiers : {Qt::KeyboardModifiers(Qt::ControlModifier),
                                 Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)}) {
        QTest::keyClick(&form(), Qt::Key_Z, modifiers);
        QTest::keyClick(&form(), Qt::Key_Y, modifiers);
    }
    QVERIFY(!form().PCode()->isHidden());
    QCOMPARE(form().SavedSource(), typed);
    form().Click(MenuItem::mnuStopComp);
    QCOMPARE(EditorText::WholeText(*form().Text1()), typed);
}

// The guide's list of keys names every key the window binds.
void tst_Shortcuts::guideListsEveryKey()
{
    QFile file(QCoreApplication::applicationDirPath() + QStringLiteral("/Help.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QString keys;
    for (const HelpSection& section : HelpSections::Parse(QString::fromUtf8(file.readAll())))
        if (section.anchor == HelpSections::ChapterAnchor(HelpSections::KeysChapter))
            keys = section.heading + u'\n' + section.body;
    QVERIFY(keys.startsWith(QStringLiteral("17. KEYS\n")));
    // Each row of the list: its keys, a comma between two, then the item.
    QStringList listed;
    static const QRegularExpression row(QStringLiteral("^  (\\S.*?)  +\\S"), QRegularExpression::MultilineOption);
    for (auto match = row.globalMatch(keys); match.hasNext();)
        listed += match.next().captured(1).split(QStringLiteral(", "));
    for (const WindowKeyRow& row : CommandTables::WindowKeys)
        QVERIFY2(listed.contains(QString::fromLatin1(row.key)), row.key);
    for (const char* key : {"Ctrl+Z", "Ctrl+Y", "Ctrl+Shift+Z", "Ctrl+X", "Ctrl+C", "Ctrl+V", "Ctrl+A"})
        QVERIFY2(listed.contains(QString::fromLatin1(key)), key);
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

// The box asks for left 5, top 5 twips, at every zoom and wherever the
// window stands, and the input box opens there: the screen's corner.
void tst_Shortcuts::findBoxOpensInTheScreensCorner_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QPoint>("windowAt");
    QTest::newRow("100 %, window near the corner") << 100 << QPoint(40, 30);
    QTest::newRow("100 %, window further in") << 100 << QPoint(300, 200);
    QTest::newRow("150 %") << 150 << QPoint(10, 10);
}

void tst_Shortcuts::findBoxOpensInTheScreensCorner()
{
    QFETCH(int, zoom);
    QFETCH(QPoint, windowAt);
    form().SetZoom(zoom);
    QCOMPARE(form().ZoomPercent(), zoom);
    form().move(windowAt);
    fixture->host.Clear();
    QTest::keyClick(form().Text1(), Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(fixture->host.Count(HostEvent::Prompt), 1);
    QCOMPARE(fixture->host.lastPromptLeft, 5);
    QCOMPARE(fixture->host.lastPromptTop, 5);
    const auto box = BoxForms::InputBox(QStringLiteral("What do you want to find"), QStringLiteral("Find Text.."),
                                        fixture->host.lastPromptLeft, fixture->host.lastPromptTop, nullptr);
    QCOMPARE(box->pos(), QGuiApplication::primaryScreen()->geometry().topLeft());
}

QTEST_MAIN(tst_Shortcuts)
#include "tst_shortcuts.moc"
