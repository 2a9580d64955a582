// Every command from its menu item and from its toolbar button, in edit
// mode and in run mode; what is enabled when; separators do nothing.

#include "ShellFixture.h"
#include "shell/run/RunConductor.h"

#include "host/HostConstants.h"
#include "shell/canvas/CanvasView.h"
#include "shell/editor/EditorText.h"
#include "shell/window/FrmAbout1.h"
#include "shell/editor/ProblemMarks.h"
#include "shell/help/HelpWindow.h"
#include "shell/preview/ColourSwatches.h"
#include "shell/preview/LivePreview.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolBar>
#include <functional>
#include <map>

namespace {
// The text the window starts with, compared character by character, so the CR LF breaks and the
// tab have to match it. Its one ShowMessage is also the trace that the probes of mnuComp and
// mnuWatch look for.
const QString Sample = QStringLiteral("#BEGIN\r\n\tShowMessage(\"Simple Hello World Test In QZ++\");\r\nEND.\r\n");

// How one command is tried. The same ran is read whether the command is expected to work or to be
// disabled, so it must still give false right after prepare. That is why the probe of mnuZoom100
// first zooms to 125, and those of Cut and Copy first put "before" on the clipboard.
struct Probe {
    std::function<void(ShellFixture&)> prepare;
    std::function<bool(ShellFixture&)> ran;  // the command's own trace
};

// The clipboard belongs to the application, not to the fixture, so its text outlives a row. A test
// that reads it has to fill it first.
QClipboard& Clipboard() { return *QGuiApplication::clipboard(); }

// One problem, checked at once, with the caret away from it: the ";" that
// goes after "Mode(12)", marked at its place.
constexpr int ProblemAt = 15;
// The check is asked for here because the command follows at once. With the caret at 0 and only
// one problem in the text, Next and Previous both have to end at ProblemAt. That place counts a
// line break as one character, as QTextCursor does: 6 for "#BEGIN", 1 for the break and 8 for
// "Mode(12)" make 15.
void PrepareProblem(ShellFixture& f)
{
    EditorText::SetWholeText(*f.form->Text1(), QStringLiteral("#BEGIN\r\nMode(12)\r\n"));
    f.form->Text1()->Marks()->CheckNow();
    EditorText::SetSelection(*f.form->Text1(), 0, 0);
}

// The editor's text, the caret at place.
void PutCaretIn(ShellFixture& f, const QString& text, int place)
{
    // The text goes in before the caret, since the place is one in the new text. Unlike ProblemAt,
    // place counts a line break as two characters, CR and LF, so the second line after "#BEGIN"
    // starts at 8.
    EditorText::SetWholeText(*f.form->Text1(), text);
    EditorText::SetSelection(*f.form->Text1(), place, 0);
}

// One entry for each MenuItem. command() looks items up with at(), which throws for a missing one,
// so a new item needs a probe here as well as a name in NameOf and, if it is ever disabled, a
// place in DisabledIn. The lambdas capture nothing and are handed the fixture, so this one table,
// built at the first call, serves the fresh fixture of every row.
const std::map<MenuItem, Probe>& Probes()
{
    static const std::map<MenuItem, Probe> probes{
        {MenuItem::mnuOpen, {[](ShellFixture&) {}, [](ShellFixture& f) { return f.dialogs.openCalls == 1; }}},
        {MenuItem::mnuSave, {[](ShellFixture&) {}, [](ShellFixture& f) { return f.dialogs.saveCalls == 1; }}},
        {MenuItem::mnuEx,
         {[](ShellFixture& f) { f.host.QueueAnswer(MsgAnswer::No); },
          [](ShellFixture& f) {
              // The size is tested first, so that Messages()[0] is read only when there is a
              // message.
              return f.host.Messages().size() == 1
                     && f.host.Messages()[0].text == u"Do you want to exit this program now";
          }}},
        {MenuItem::mnuCut,
         {[](ShellFixture& f) {
              Clipboard().setText(QStringLiteral("before"));
              EditorText::SetSelection(*f.form->Text1(), 0, 6);
          },
          [](ShellFixture&) { return Clipboard().text() != u"before"; }}},
        {MenuItem::mnuCopy,
         {[](ShellFixture& f) {
              Clipboard().setText(QStringLiteral("before"));
              EditorText::SetSelection(*f.form->Text1(), 0, 6);
          },
          [](ShellFixture&) { return Clipboard().text() != u"before"; }}},
        {MenuItem::mnuPaste,
         {[](ShellFixture&) { Clipboard().setText(QStringLiteral("PASTED")); },
          [](ShellFixture& f) { return EditorText::WholeText(*f.form->Text1()).contains(u"PASTED"); }}},
        {MenuItem::mnuAll,
         {[](ShellFixture& f) { EditorText::SetWholeText(*f.form->Text1(), QStringLiteral("abc\r\ndef")); },
          [](ShellFixture& f) {
              // The break counts as two here: 3 for "abc", 2 for CR LF and 3 for "def" make 8.
              return EditorText::SelStart(*f.form->Text1()) == 0 && EditorText::SelLength(*f.form->Text1()) == 8;
          }}},
        {MenuItem::mnuFindTxt,
         {[](ShellFixture&) {}, [](ShellFixture& f) { return f.host.Count(HostEvent::Prompt) == 1; }}},
        {MenuItem::mnuNextProblem,
         {[](ShellFixture& f) { PrepareProblem(f); },
          [](ShellFixture& f) { return f.form->Text1()->textCursor().position() == ProblemAt; }}},
        {MenuItem::mnuPrevProblem,
         {[](ShellFixture& f) { PrepareProblem(f); },
          [](ShellFixture& f) { return f.form->Text1()->textCursor().position() == ProblemAt; }}},
        {MenuItem::mnuComp,
         {[](ShellFixture&) {},
          [](ShellFixture& f) {
              // Exactly one message. In run mode, where this command is disabled, the run that
              // EnterRunMode made has shown the same text already, and only its Clear() keeps that
              // from counting here.
              return f.host.Messages().size() == 1 && f.host.Messages()[0].text == u"Simple Hello World Test In QZ++";
          }}},
        {MenuItem::mnuWatch,
         {[](ShellFixture& f) { f.form->Conductor().SetSpeed(RunConductor::AtOnce); },
          [](ShellFixture& f) {
              // Read straight after the command, with no waiting, so the message must be there by
              // then; prepare sets the speed to AtOnce for this.
              return f.host.Messages().size() == 1 && f.host.Messages()[0].text == u"Simple Hello World Test In QZ++";
          }}},
        {MenuItem::mnuStopComp,
         {[](ShellFixture&) {},
          // Only Stop resets the text colour to white.
          [](ShellFixture& f) { return f.form->Canvas().ForeColour() == 0xFFFFFFu; }}},
        {MenuItem::mnuGuid,
         {[](ShellFixture&) {},
          [](ShellFixture& f) { return f.launcher.launched.size() + f.host.Messages().size() == 1; }}},
        {MenuItem::mnuAbout, {[](ShellFixture&) {}, [](ShellFixture& f) { return f.form->AboutBox() != nullptr; }}},
        // With no earlier search, Find Again asks what to find.
        {MenuItem::mnuFindAgain,
         {[](ShellFixture&) {}, [](ShellFixture& f) { return f.host.Count(HostEvent::Prompt) == 1; }}},
        {MenuItem::mnuKeyHelp,
         {[](ShellFixture&) {}, [](ShellFixture& f) { return f.form->HelpWindowShown() != nullptr; }}},
        // The sizes past 150 % do not fit the offscreen screen's 800 by
        // 600: they give the largest that does, still a zoom.
        {MenuItem::mnuZoomIn, {[](ShellFixture&) {}, [](ShellFixture& f) { return f.form->ZoomPercent() == 125; }}},
        {MenuItem::mnuZoomOut,
         {[](ShellFixture& f) { f.form->SetZoom(150); }, [](ShellFixture& f) { return f.form->ZoomPercent() == 125; }}},
        {MenuItem::mnuZoom100,
         {[](ShellFixture& f) { f.form->SetZoom(125); }, [](ShellFixture& f) { return f.form->ZoomPercent() == 100; }}},
        {MenuItem::mnuZoom125, {[](ShellFixture&) {}, [](ShellFixture& f) { return f.form->ZoomPercent() == 125; }}},
        {MenuItem::mnuZoom150, {[](ShellFixture&) {}, [](ShellFixture& f) { return f.form->ZoomPercent() == 150; }}},
        {MenuItem::mnuZoom200, {[](ShellFixture&) {}, [](ShellFixture& f) { return f.form->ZoomPercent() > 100; }}},
        {MenuItem::mnuZoom250, {[](ShellFixture&) {}, [](ShellFixture& f) { return f.form->ZoomPercent() > 100; }}},
        {MenuItem::mnuZoom300, {[](ShellFixture&) {}, [](ShellFixture& f) { return f.form->ZoomPercent() > 100; }}},
        // The fix of the caret's line made.
        {MenuItem::mnuFixLine,
         {[](ShellFixture& f) {
              EditorText::SetWholeText(*f.form->Text1(), QStringLiteral("#BEGIN\r\nDelay=1.5;\r\n"));
              f.form->Text1()->Marks()->CheckNow();
              // Place 9 is just after the "D" of "Delay": 8 for the first line with its break, and
              // 1 more. The caret only has to be on the line, not at the number.
              EditorText::SetSelection(*f.form->Text1(), 9, 0);
          },
          [](ShellFixture& f) {
              // The whole text is compared, so the fix may take out the point of "1.5" and change
              // nothing else.
              return EditorText::WholeText(*f.form->Text1()->document()) == u"#BEGIN\r\nDelay=15;\r\n";
          }}},
        {MenuItem::mnuLivePreview, {[](ShellFixture&) {}, [](ShellFixture& f) { return f.form->Preview().On(); }}},
        {MenuItem::mnuPreviousRun, {[](ShellFixture&) {}, [](ShellFixture& f) { return f.form->Preview().GhostOn(); }}},
        // On the number at the caret, and the colour name on its line.
        {MenuItem::mnuNumberUp,
         {[](ShellFixture& f) { PutCaretIn(f, QStringLiteral("#BEGIN\r\nPlot(100,50);\r\n"), 14); },
          [](ShellFixture& f) { return EditorText::WholeText(*f.form->Text1()).contains(u"Plot(115,50)"); }}},
        {MenuItem::mnuNumberDown,
         {[](ShellFixture& f) { PutCaretIn(f, QStringLiteral("#BEGIN\r\nPlot(100,50);\r\n"), 14); },
          [](ShellFixture& f) { return EditorText::WholeText(*f.form->Text1()).contains(u"Plot(85,50)"); }}},
        {MenuItem::mnuColourNames,
         {[](ShellFixture& f) { PutCaretIn(f, QStringLiteral("#BEGIN\r\nTextColour=clRed;\r\n"), 12); },
          [](ShellFixture& f) {
              // There may be no palette at all, as in run mode, where the command is disabled;
              // that counts as not run.
              const QMenu* palette = f.form->Preview().Swatches()->Palette();
              return palette && palette->isVisible();
          }}},
        // The help window at the guide's list of keys.
        {MenuItem::mnuKeys,
         {[](ShellFixture&) {},
          [](ShellFixture& f) {
              // Stricter than the probe of mnuKeyHelp, which takes any help window: this one must
              // also be visible and stand at the right section.
              return f.form->HelpWindowShown() && f.form->HelpWindowShown()->isVisible()
                     && f.form->HelpWindowShown()->ShownAnchor() == u"section-17";
          }}},
    };
    return probes;
}

// The toolbar's buttons by the item they stand for; Select All and the help
// guide have none.
const std::map<MenuItem, int> ButtonOf{
    {MenuItem::mnuOpen, 1}, {MenuItem::mnuSave, 2}, {MenuItem::mnuCut, 4}, {MenuItem::mnuCopy, 5},
    {MenuItem::mnuPaste, 6}, {MenuItem::mnuFindTxt, 7}, {MenuItem::mnuComp, 9}, {MenuItem::mnuStopComp, 10},
    {MenuItem::mnuAbout, 11}, {MenuItem::mnuEx, 12},
};

// The names stand in the order of the enum, because the item's value is the index. They only label
// the test rows and the failures.
const char* NameOf(MenuItem item)
{
    static const char* names[] = {"mnuOpen", "mnuSave", "mnuEx", "mnuCut", "mnuCopy", "mnuPaste",
                                  "mnuAll", "mnuFindTxt", "mnuComp", "mnuStopComp", "mnuGuid", "mnuAbout",
                                  "mnuFindAgain", "mnuKeyHelp", "mnuNextProblem", "mnuPrevProblem",
                                  "mnuWatch", "mnuZoomIn", "mnuZoomOut", "mnuZoom100", "mnuZoom125",
                                  "mnuZoom150", "mnuZoom200", "mnuZoom250", "mnuZoom300", "mnuLivePreview",
                                  "mnuPreviousRun", "mnuNumberUp", "mnuNumberDown", "mnuColourNames", "mnuKeys",
                                  "mnuFixLine"};
    // Catches an item added without a name. It compares counts only, so two names in the wrong
    // order would still compile and label each other's rows.
    static_assert(std::size(names) == MenuItemCount);
    return names[int(item)];
}

// The expected states, written out by hand so that the form is checked against something other
// than itself. In edit mode only Stop is disabled. An item not named here is expected to be
// enabled in both modes.
bool DisabledIn(bool runMode, MenuItem item)
{
    if (runMode)
        return item == MenuItem::mnuOpen || item == MenuItem::mnuSave || item == MenuItem::mnuComp
               || item == MenuItem::mnuWatch || item == MenuItem::mnuNextProblem || item == MenuItem::mnuPrevProblem
               || item == MenuItem::mnuFixLine || item == MenuItem::mnuNumberUp || item == MenuItem::mnuNumberDown
               || item == MenuItem::mnuColourNames;
    return item == MenuItem::mnuStopComp;
}
}

// Lets a MenuItem travel in a column of test data, where QFETCH takes it out again. The macro has
// to stand outside any namespace.
Q_DECLARE_METATYPE(MenuItem)

class tst_Routing : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each row of data, so no row sees the text, mode or messages of
    // another.
    void init();
    void cleanup() { fixture.reset(); }

    void command_data();
    void command();
    void enabledStates_data();
    void enabledStates();
    void enabledFromTheFirstMoment();
    void separatorsAndStrayIndexesDoNothing_data();
    void separatorsAndStrayIndexesDoNothing();
    void clickOnASeparatorDoesNothing();

private:
    void EnterRunMode();
    void ClickButton(int index);
    std::unique_ptr<ShellFixture> fixture;
};

// The window must really be on the screen before a test sends mouse clicks to its buttons. If the
// wait fails here, Qt Test does not run the test function for that row.
void tst_Routing::init()
{
    fixture = std::make_unique<ShellFixture>();
    fixture->form->show();
    QVERIFY(QTest::qWaitForWindowExposed(fixture->form.get()));
}

// Runs the program in the editor; PCode being shown is the sign of run mode. The events of that
// run are then cleared, so that the tests count only what comes after. A failed check leaves only
// this helper, and the caller goes on in a test already marked as failed.
void tst_Routing::EnterRunMode()
{
    fixture->form->Click(MenuItem::mnuComp);
    QVERIFY(!fixture->form->PCode()->isHidden());
    fixture->host.Clear();
}

// Clicks the widget the toolbar made for the action, as a user would, rather than calling the
// form. A disabled button therefore has to swallow the click itself.
void tst_Routing::ClickButton(int index)
{
    QWidget* button = fixture->form->Toolbar1()->widgetForAction(fixture->form->Button(index));
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

void tst_Routing::command_data()
{
    QTest::addColumn<MenuItem>("item");
    QTest::addColumn<bool>("viaButton");
    QTest::addColumn<bool>("runMode");
    QTest::addColumn<bool>("runs");
    // Each item gives one row for each mode, and an item with a button two more. With 32 items and
    // 10 buttons that makes 84 rows. For instance, "mnuSave from button 2, run mode" expects the
    // command not to run.
    for (int i = 0; i < MenuItemCount; ++i) {
        const MenuItem item = MenuItem(i);
        for (const bool runMode : {false, true}) {
            const char* mode = runMode ? "run mode" : "edit mode";
            QTest::addRow("%s from its menu item, %s", NameOf(item), mode)
                << item << false << runMode << !DisabledIn(runMode, item);
            if (ButtonOf.count(item))
                QTest::addRow("%s from button %d, %s", NameOf(item), ButtonOf.at(item), mode)
                    << item << true << runMode << !DisabledIn(runMode, item);
        }
    }
}

void tst_Routing::command()
{
    QFETCH(MenuItem, item);
    QFETCH(bool, viaButton);
    QFETCH(bool, runMode);
    QFETCH(bool, runs);
    // Run mode comes before prepare, so that the program run is Sample and not a text that prepare
    // puts in the editor. The check of SavedSource below depends on this order.
    if (runMode)
        EnterRunMode();
    const Probe& probe = Probes().at(item);
    probe.prepare(*fixture);
    if (viaButton)
        ClickButton(ButtonOf.at(item));
    else
        fixture->form->Item(item)->trigger();
    // Works both ways: an enabled command must leave its trace, and a disabled one must leave
    // none.
    QCOMPARE(probe.ran(*fixture), runs);
    // Run mode asks for the saved source, since prepare may have changed the text in the editor
    // itself, as it does for mnuNumberUp.
    if (!runs && runMode)
        QCOMPARE(fixture->form->SavedSource(), Sample);  // the source survives
    // Only Stop is disabled in edit mode and its prepare does nothing, so the editor must still
    // hold Sample.
    if (!runs && !runMode)
        QCOMPARE(EditorText::WholeText(*fixture->form->Text1()), Sample);
}

void tst_Routing::enabledStates_data()
{
    // runMode is the mode at the time of the check, not the modes passed through: the last row has
    // it false, yet goes into run mode and out again by Stop.
    QTest::addColumn<bool>("runMode");
    QTest::addColumn<bool>("afterStop");
    QTest::newRow("edit mode at start") << false << false;
    QTest::newRow("run mode") << true << false;
    QTest::newRow("edit mode after Stop") << false << true;
}

void tst_Routing::enabledStates()
{
    QFETCH(bool, runMode);
    QFETCH(bool, afterStop);
    if (runMode || afterStop)
        EnterRunMode();
    if (afterStop)
        fixture->form->Click(MenuItem::mnuStopComp);
    Form1& form = *fixture->form;
    for (int i = 0; i < MenuItemCount; ++i)
        QVERIFY2(form.Item(MenuItem(i))->isEnabled() == !DisabledIn(runMode, MenuItem(i)), NameOf(MenuItem(i)));
    // The action and the widget on the toolbar are checked apart, since the widget is what the
    // user sees and clicks.
    for (const auto& [item, index] : ButtonOf) {
        QCOMPARE(form.Button(index)->isEnabled(), !DisabledIn(runMode, item));
        QCOMPARE(form.Toolbar1()->widgetForAction(form.Button(index))->isEnabled(), !DisabledIn(runMode, item));
    }
}

// Looks at a form that has only been constructed, never shown and given no command, so the states
// must be right from the constructor on. Button 10 is Stop; the list below leaves it out, along
// with the separators 3 and 8. The host, dialogs and launcher are declared first and so outlive
// the form.
void tst_Routing::enabledFromTheFirstMoment()
{
    RecordingHost host;
    ScriptedDialogs dialogs;
    RememberingLauncher launcher;
    const Form1 form(host, dialogs, launcher);
    QVERIFY(!form.Button(10)->isEnabled());
    QVERIFY(!form.Item(MenuItem::mnuStopComp)->isEnabled());
    for (const int index : {1, 2, 4, 5, 6, 7, 9, 11, 12})
        QVERIFY(form.Button(index)->isEnabled());
}

void tst_Routing::separatorsAndStrayIndexesDoNothing_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("runMode");
    // 3 and 8 are the separators; 0, 13 and -1 lie just outside the buttons 1 to 12 or below zero.
    // In two modes that makes ten rows.
    for (const int index : {3, 8, 0, 13, -1})
        for (const bool runMode : {false, true})
            QTest::addRow("index %d, %s", index, runMode ? "run mode" : "edit mode") << index << runMode;
}

// Calls ButtonClick directly, because a stray index has no button to click. The clipboard and the
// text are taken after the mode is set, so what is compared is the state just before the call.
void tst_Routing::separatorsAndStrayIndexesDoNothing()
{
    QFETCH(int, index);
    QFETCH(bool, runMode);
    if (runMode)
        EnterRunMode();
    Clipboard().setText(QStringLiteral("kept"));
    const QString text = EditorText::WholeText(*fixture->form->Text1());
    fixture->form->ButtonClick(index);
    QVERIFY(fixture->host.Events().isEmpty());
    QCOMPARE(EditorText::WholeText(*fixture->form->Text1()), text);
    // The mode has not changed: PCode is hidden in edit mode and shown in run mode.
    QCOMPARE(fixture->form->PCode()->isHidden(), !runMode);
    QCOMPARE(fixture->dialogs.openCalls + fixture->dialogs.saveCalls, 0);
    QCOMPARE(Clipboard().text(), QStringLiteral("kept"));
    QVERIFY(fixture->form->isVisible());
}

// The same promise for a real mouse click on the widget of a separator, which goes through the
// toolbar instead of straight to ButtonClick. Both are clicked before anything is checked, so the
// checks cover the two together.
void tst_Routing::clickOnASeparatorDoesNothing()
{
    for (const int index : {3, 8}) {
        QVERIFY(fixture->form->Button(index)->isSeparator());
        ClickButton(index);
    }
    QVERIFY(fixture->host.Events().isEmpty());
    QCOMPARE(EditorText::WholeText(*fixture->form->Text1()), Sample);
    QVERIFY(fixture->form->PCode()->isHidden());
}

// Supplies main(). The include after it brings in the meta-object code, needed there because the
// Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(tst_Routing)
#include "tst_routing.moc"
