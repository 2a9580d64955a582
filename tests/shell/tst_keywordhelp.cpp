// F1 and Help on Keyword open the workbench's own help window at the
// section of the word by the caret; See Help Guid falls back on that
// window when the desktop has no viewer; the window is made on first use,
// lists the contents, finds with Ctrl+F and follows links between sections.

#include "ShellFixture.h"

#include "shell/editor/EditorText.h"
#include "shell/help/HelpWindow.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QApplication>
#include <QContextMenuEvent>

// Drives a whole main form through menu clicks, key presses and emitted signals, then reads the
// outcome back from the help window. Each test gets a new fixture from init(), so it starts with
// no help window and has to bring one up before it calls help(). Where a command led is judged by
// ShownAnchor() and, in several tests, also by the text of the block holding the browser's caret.
// The fixture's launcher and host record launches and message boxes, which lets a test check what
// was opened and that no box appeared.
class tst_KeywordHelp : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { fixture.reset(); }

    void windowIsMadeOnFirstUseOnly();
    void f1OpensTheSectionByTheCaret_data();
    void f1OpensTheSectionByTheCaret();
    void f1InRunModeOpensTheContents();
    void menuAndEditorMenuHoldTheCommand();
    void seeHelpGuidLaunchesTheViewer();
    void seeHelpGuidWithoutAViewerShowsTheWindow();
    void contentsListLeadsToEachSection();
    void linksLeadBetweenSections();
    void findWithCtrlF();

private:
    Form1& form() { return *fixture->form; }
    // qFatal ends the whole test program, not just the running test, so the tests check
    // HelpWindowShown() or click the menu command before they come here.
    HelpWindow& help()
    {
        HelpWindow* window = form().HelpWindowShown();
        if (!window)
            qFatal("no help window");
        return *window;
    }
    // The heading at the top of the view: the block with the caret.
    QString HeadingShown() { return help().Browser()->textCursor().block().text(); }
    // Owns the form, so pointers and references taken from it are good only until cleanup() resets
    // this.
    std::unique_ptr<ShellFixture> fixture;
};

void tst_KeywordHelp::init()
{
    fixture = std::make_unique<ShellFixture>();
    form().show();
    form().activateWindow();
    // Keyboard focus needs an active window; without this wait the setFocus() below might not have
    // taken effect when a test sends its first key.
    QVERIFY(QTest::qWaitForWindowActive(&form()));
    form().Text1()->setFocus();
}

void tst_KeywordHelp::windowIsMadeOnFirstUseOnly()
{
    QVERIFY(!form().HelpWindowShown());
    // Searches the form's children as well, so a window built early but not yet reported by
    // HelpWindowShown() would fail here.
    QVERIFY(!form().findChild<HelpWindow*>());
    form().Click(MenuItem::mnuKeyHelp);
    HelpWindow* first = form().HelpWindowShown();
    QVERIFY(first && first->isVisible());
    const QPoint middle = form().frameGeometry().center();
    // The sum of the sideways and downward offsets must stay under 8 pixels: 3 and 4 pass, 4 and 4
    // do not. This leaves room for rounding and window frames.
    QVERIFY((first->frameGeometry().center() - middle).manhattanLength() < 8);
    first->close();
    form().Click(MenuItem::mnuKeyHelp);
    // Closing must only hide the window. The same pointer has to come back, and the next line uses
    // it again, so deletion on close would break both.
    QCOMPARE(form().HelpWindowShown(), first);
    QVERIFY(first->isVisible());
}

void tst_KeywordHelp::f1OpensTheSectionByTheCaret_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");  // in the whole text, CR LF counted as two
    QTest::addColumn<QString>("anchor");
    QTest::addColumn<QString>("heading");
    // The lines start at offsets 0, 8, 37 (the blank one), 39 and 50. The carets below count from
    // these, so a change to this text moves them.
    const QString program = QStringLiteral("#BEGIN\r\nDrawEllipse(3735,1957,900);\r\n\r\nMode(12);\r\nEND.\r\n");
    QTest::newRow("at DrawEllipse") << program << 8 << "key-DrawEllipse" << "DrawEllipse";
    QTest::newRow("inside DrawEllipse") << program << 13 << "key-DrawEllipse" << "DrawEllipse";
    // DrawEllipse( takes offsets 8 to 19 and 3735, takes 20 to 24, so 25 is just before 1957.
    QTest::newRow("in its numbers") << program << 25 << "key-DrawEllipse" << "DrawEllipse";
    QTest::newRow("on #BEGIN") << program << 2 << "key-BEGIN" << "#BEGIN";
    // Mode( takes 39 to 43, so 45 falls between the 1 and the 2. The number has a section of its
    // own, apart from the one for the word.
    QTest::newRow("on a Mode number") << program << 45 << "key-Mode-12" << "Mode 12";
    // END. takes 50 to 53, so the caret is just past the full stop, at the end of the line.
    QTest::newRow("after END.") << program << 54 << "key-END" << "END.";
    QTest::newRow("on a blank line") << program << 37 << "contents" << "Contents";
}

void tst_KeywordHelp::f1OpensTheSectionByTheCaret()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, anchor);
    QFETCH(QString, heading);
    EditorText::SetWholeText(*form().Text1(), text);
    EditorText::SetSelection(*form().Text1(), caret, 0);
    QTest::keyClick(form().Text1(), Qt::Key_F1);
    QVERIFY(form().HelpWindowShown());
    QVERIFY(help().isVisible());
    // Anchor, caret and contents list are checked apart, since the page could move while the list
    // kept its old row.
    QCOMPARE(help().ShownAnchor(), anchor);
    QCOMPARE(HeadingShown(), heading);
    QCOMPARE(help().Contents()->currentItem()->text().trimmed(), heading);
}

// The hidden editor is empty in run mode: there is no word to ask about.
void tst_KeywordHelp::f1InRunModeOpensTheContents()
{
    form().Click(MenuItem::mnuComp);
    // Sent to the form, because the editor is hidden while a program runs and F1 has to work
    // without it.
    QTest::keyClick(&form(), Qt::Key_F1);
    QVERIFY(form().HelpWindowShown());
    QCOMPARE(help().ShownAnchor(), QStringLiteral("contents"));
}

void tst_KeywordHelp::menuAndEditorMenuHoldTheCommand()
{
    QAction* item = form().Item(MenuItem::mnuKeyHelp);
    QCOMPARE(item->text(), QStringLiteral("Help on &Keyword\tF1"));
    QVERIFY(form().findChild<QMenu*>(QStringLiteral("mnuTools"))->actions().contains(item));
    QVERIFY(!form().findChild<QMenu*>(QStringLiteral("mnuHelp"))->actions().contains(item));
    // The editor's own menu, with the command under its editing items.
    bool shown = false;
    QList<QAction*> offered;
    QTimer closer;  // runs inside the menu's own event loop
    closer.setSingleShot(true);
    connect(&closer, &QTimer::timeout, this, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            shown = true;
            // The list is copied before the menu closes, so the checks after the event do not
            // depend on the menu still existing.
            offered = menu->actions();
            menu->close();
        }
    });
    // Must be started before the event is sent: sendEvent() returns only when the menu's loop
    // ends, and this timer is what ends it.
    closer.start(0);
    EditorText::SetWholeText(*form().Text1(), QStringLiteral("#BEGIN\r\nPlot(1,1);\r\n"));
    // Block 1 is the second line, Plot(1,1);. The rectangle lies at the line's start, and 8 pixels
    // to the right puts the click within the word.
    const QPoint onPlot = form().Text1()->cursorRect(QTextCursor(form().Text1()->document()->findBlockByNumber(1))).center()
                          + QPoint(8, 0);
    QContextMenuEvent event(QContextMenuEvent::Mouse, onPlot, form().Text1()->viewport()->mapToGlobal(onPlot));
    QApplication::sendEvent(form().Text1()->viewport(), &event);
    QVERIFY(shown);
    QVERIFY(offered.contains(item));
    QVERIFY(offered.size() > 5);  // the editor's own items too
    QCOMPARE(form().Text1()->textCursor().blockNumber(), 1);  // the caret went where the click was
    // Triggered after the menu has closed, so the section found depends on the caret that the
    // right click moved.
    item->trigger();
    QCOMPARE(help().ShownAnchor(), QStringLiteral("key-Plot"));
}

void tst_KeywordHelp::seeHelpGuidLaunchesTheViewer()
{
    form().Click(MenuItem::mnuGuid);
    QCOMPARE(fixture->launcher.launched.size(), 1);
    QVERIFY(fixture->launcher.launched[0].endsWith(QStringLiteral("/Help.txt")));
    QVERIFY(!form().HelpWindowShown());
    QCOMPARE(fixture->host.Messages().size(), 0);
}

// Never nothing: where the desktop cannot open Help.txt, the window shows it.
void tst_KeywordHelp::seeHelpGuidWithoutAViewerShowsTheWindow()
{
    fixture->launcher.opens = false;
    form().Click(MenuItem::mnuGuid);
    // The viewer is still tried once; the window comes up only after that attempt fails.
    QCOMPARE(fixture->launcher.launched.size(), 1);
    QVERIFY(form().HelpWindowShown());
    QVERIFY(help().isVisible());
    QCOMPARE(help().ShownAnchor(), QStringLiteral("contents"));
    QCOMPARE(fixture->host.Messages().size(), 0);
}

void tst_KeywordHelp::contentsListLeadsToEachSection()
{
    form().Click(MenuItem::mnuKeyHelp);
    QListWidget& contents = *help().Contents();
    QVERIFY(contents.count() > 40);
    QStringList titles;
    for (int row = 0; row < contents.count(); ++row)
        titles.append(contents.item(row)->text().trimmed());
    QVERIFY(titles.contains(QStringLiteral("5. THE STATEMENTS, ONE BY ONE")));
    QVERIFY(titles.contains(QStringLiteral("clDesktop")));
    const int row = int(titles.indexOf(QStringLiteral("Delay")));
    // visualItemRect() gives viewport coordinates, so the click goes to the viewport and not to
    // the list itself.
    QTest::mouseClick(contents.viewport(), Qt::LeftButton, {}, contents.visualItemRect(contents.item(row)).center());
    QCOMPARE(help().ShownAnchor(), QStringLiteral("key-Delay"));
    QCOMPARE(HeadingShown(), QStringLiteral("Delay"));
}

// "section 7" and the names after "See also:" are links.
void tst_KeywordHelp::linksLeadBetweenSections()
{
    form().Click(MenuItem::mnuKeyHelp);
    const QString html = help().Browser()->toHtml();
    QVERIFY(html.contains(QStringLiteral("href=\"#section-7\"")));
    QVERIFY(html.contains(QStringLiteral("href=\"#key-CurrentY\"")));
    QVERIFY(html.contains(QStringLiteral("href=\"#key-Mode-10\"")));
    QVERIFY(html.contains(QStringLiteral("href=\"#key-END\"")));  // a name with a full stop
    // Emitting the signal tests how a link is followed without having to find its place on the
    // page.
    emit help().Browser()->anchorClicked(QUrl(QStringLiteral("#key-CurrentY")));
    QCOMPARE(help().ShownAnchor(), QStringLiteral("key-CurrentY"));
    QCOMPARE(HeadingShown(), QStringLiteral("CurrentY"));
}

void tst_KeywordHelp::findWithCtrlF()
{
    form().Click(MenuItem::mnuKeyHelp);
    help().activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&help()));
    QVERIFY(!help().FindField()->isVisible());
    QTest::keyClick(help().Browser(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(help().FindField()->isVisible());
    QVERIFY(help().FindField()->hasFocus());
    // The spelling is deliberate: the guide has to hold this exact word at least twice, as F3 must
    // find a second one further on. Correcting it in the guide breaks this test.
    QTest::keyClicks(help().FindField(), QStringLiteral("sopported"));
    QTest::keyClick(help().FindField(), Qt::Key_Return);
    // textCursor() returns a copy, so this one keeps the first match's position when F3 moves the
    // browser's own cursor.
    const QTextCursor first = help().Browser()->textCursor();
    QCOMPARE(first.selectedText(), QStringLiteral("sopported"));
    QTest::keyClick(help().FindField(), Qt::Key_F3);
    QVERIFY(help().Browser()->textCursor().position() > first.position());
    QCOMPARE(help().FindReport(), QString());
    help().FindField()->setText(QStringLiteral("no such words anywhere"));
    QTest::keyClick(help().FindField(), Qt::Key_Return);
    QCOMPARE(help().FindReport(), QStringLiteral("Not in the guide"));
}

// Supplies main() with the application object, and runs init() and cleanup() around each test and
// each data row.
QTEST_MAIN(tst_KeywordHelp)
#include "tst_keywordhelp.moc"
