// Exit with its question, the close box without one, and the About box
// standing in for the window from either mode.

#include "ShellFixture.h"

#include "host/HostConstants.h"
#include "shell/canvas/CanvasView.h"
#include "shell/editor/EditorText.h"
#include "shell/window/FrmAbout1.h"
#include "shell/help/HelpWindow.h"
#include "shell/window/LineControl.h"
#include "shell/window/ShapeControl.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

namespace {
// Drives the main window through a fixture whose host records message boxes and hands back queued
// answers, and checks how the program ends and how the About box takes the window's place. Each
// test starts from a new fixture, picks a mode with EnterMode, acts, then compares the
// ApplicationEnds count, the windows on view and the host's record. Spies and answers must be in
// place before the click, because the click runs the whole question before it returns. Edit mode
// is proved by the program text in Text1, run mode by a red pixel in PCode.
constexpr QRgb Red = 0xFFFF0000;
// The breaks are CR LF because WholeText gives the text back that way, and the comparisons below
// are character for character.
const QString RedProgram = QStringLiteral("#BEGIN\r\nBkColour=clRed;\r\n");
}

// Qt Test runs each private slot as a test, with init and cleanup around every data row. A slot
// ending in _data fills the table for the slot of the same name.
class tst_ExitAbout : public QObject {
    Q_OBJECT

private slots:
    void init();
    // Destroys the form after each row, so that a window left open by one row is not counted by
    // aboutIsTheOnlyWindow in a later one.
    void cleanup() { fixture.reset(); }

    void exitAnsweredNoKeepsEverything_data();
    void exitAnsweredNoKeepsEverything();
    void exitAnsweredOtherwiseEnds_data();
    void exitAnsweredOtherwiseEnds();
    void closeBoxEndsWithoutAQuestion_data();
    void closeBoxEndsWithoutAQuestion();
    void aboutStandsInForTheWindow_data();
    void aboutStandsInForTheWindow();
    void aboutBoxControls();
    void aboutBoxHoldsOnlyItsControls();
    void aboutBoxIsMadeAnewEachTime();
    void aboutIsTheOnlyWindow_data();
    void aboutIsTheOnlyWindow();

private:
    // Valid only between init and cleanup, while the fixture exists.
    Form1& form() { return *fixture->form; }
    void EnterMode(bool runMode);
    std::unique_ptr<ShellFixture> fixture;
};

void tst_ExitAbout::init()
{
    fixture = std::make_unique<ShellFixture>();
    EditorText::SetWholeText(*form().Text1(), RedProgram);
    form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&form()));
}

// A new form is in edit mode, so only run mode needs a click.
void tst_ExitAbout::EnterMode(bool runMode)
{
    if (runMode)
        form().Click(MenuItem::mnuComp);
    // Drops whatever the compile recorded, since the tests count messages and events from the
    // action under test alone.
    fixture->host.Clear();
}

void tst_ExitAbout::exitAnsweredNoKeepsEverything_data()
{
    QTest::addColumn<bool>("runMode");
    QTest::addColumn<int>("button");  // 0: the menu item
    // Two modes by two ways of asking make four rows; 12 is the toolbar's Exit button.
    for (const bool runMode : {false, true}) {
        QTest::addRow("menu, %s", runMode ? "run mode" : "edit mode") << runMode << 0;
        QTest::addRow("button 12, %s", runMode ? "run mode" : "edit mode") << runMode << 12;
    }
}

void tst_ExitAbout::exitAnsweredNoKeepsEverything()
{
    QFETCH(bool, runMode);
    QFETCH(int, button);
    EnterMode(runMode);
    QSignalSpy ends(&form(), &Form1::ApplicationEnds);
    fixture->host.QueueAnswer(MsgAnswer::No);
    // The 0 in the button column picks the menu item, so both ways share one set of checks.
    button ? form().ButtonClick(button) : form().Click(MenuItem::mnuEx);
    QCOMPARE(fixture->host.Messages().size(), 1);
    const HostEvent box = fixture->host.Messages()[0];   // a copy: Messages() makes a new list
    QCOMPARE(box.text, QStringLiteral("Do you want to exit this program now"));
    QCOMPARE(box.style, 4);
    QCOMPARE(box.title, QStringLiteral("QZ++"));
    QCOMPARE(ends.count(), 0);
    QVERIFY(form().isVisible());
    // PCode is on view just in run mode, so this shows that No left the mode as it was.
    QCOMPARE(form().PCode()->isVisible(), runMode);
    // pixel() returns the alpha byte too, which is why Red begins with FF.
    if (runMode)
        QCOMPARE(form().PCode()->grab().toImage().pixel(100, 100), Red);
    else
        QCOMPARE(EditorText::WholeText(*form().Text1()), RedProgram);
}

// The expected outcome is the same for each row, so the table has no column for it. The bare 2
// shows that an answer need not be Yes or OK to end the program.
void tst_ExitAbout::exitAnsweredOtherwiseEnds_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("runMode");
    QTest::newRow("Yes") << MsgAnswer::Yes << false;
    QTest::newRow("Yes in run mode") << MsgAnswer::Yes << true;
    QTest::newRow("OK") << MsgAnswer::Ok << false;
    QTest::newRow("an unknown answer") << 2 << false;
}

void tst_ExitAbout::exitAnsweredOtherwiseEnds()
{
    QFETCH(int, answer);
    QFETCH(bool, runMode);
    EnterMode(runMode);
    QSignalSpy ends(&form(), &Form1::ApplicationEnds);
    fixture->host.QueueAnswer(answer);
    form().Click(MenuItem::mnuEx);
    // Exactly one signal is wanted, although the exit also takes the window off the screen.
    QCOMPARE(ends.count(), 1);
    QVERIFY(!form().isVisible());
    QCOMPARE(fixture->host.Messages().size(), 1);
}

void tst_ExitAbout::closeBoxEndsWithoutAQuestion_data()
{
    QTest::addColumn<bool>("runMode");
    QTest::newRow("edit mode") << false;
    QTest::newRow("run mode") << true;
}

void tst_ExitAbout::closeBoxEndsWithoutAQuestion()
{
    QFETCH(bool, runMode);
    EnterMode(runMode);
    QSignalSpy ends(&form(), &Form1::ApplicationEnds);
    // close() returns false when the window refuses the close event, so this also shows that
    // nothing held it back.
    QVERIFY(form().close());
    QCOMPARE(ends.count(), 1);
    // Events() is checked rather than Messages(), so a beep or a prompt would fail the test as
    // well as a box.
    QVERIFY(fixture->host.Events().isEmpty());
}

void tst_ExitAbout::aboutStandsInForTheWindow_data()
{
    QTest::addColumn<bool>("runMode");
    QTest::addColumn<QString>("dismissal");
    // Two modes by three ways to dismiss the box make six rows.
    for (const bool runMode : {false, true})
        for (const char* dismissal : {"OK", "close box", "Escape"})
            QTest::addRow("%s, %s", dismissal, runMode ? "run mode" : "edit mode")
                << runMode << QString::fromLatin1(dismissal);
}

void tst_ExitAbout::aboutStandsInForTheWindow()
{
    QFETCH(bool, runMode);
    QFETCH(QString, dismissal);
    EnterMode(runMode);
    QSignalSpy ends(&form(), &Form1::ApplicationEnds);
    form().ButtonClick(11);
    // QPointer turns null when the box is destroyed; the wait for unloading further down depends
    // on that.
    QPointer<FrmAbout1> about = form().AboutBox();
    QVERIFY(about);
    QVERIFY(about->isVisible());
    // ButtonClick has returned with the box still up, so the test can dismiss it itself. The main
    // window is kept out of reach by being hidden, not by modality.
    QVERIFY(!about->isModal());
    QVERIFY(!form().isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(about.data()));
    if (dismissal == u"OK")
        QTest::mouseClick(about->cmdOk, Qt::LeftButton);
    else if (dismissal == u"close box")
        QVERIFY(about->close());
    else
        QTest::keyClick(about.data(), Qt::Key_Escape);
    // Destruction may wait for the event loop, so this polls instead of testing once.
    QTRY_VERIFY(!about);  // unloaded
    QVERIFY(form().isVisible());
    // Closing the box while the main window is hidden must not count as the end of the program.
    QCOMPARE(ends.count(), 0);
    QCOMPARE(form().PCode()->isVisible(), runMode);
    // Button 10 is Stop, enabled in run mode only.
    QCOMPARE(form().Button(10)->isEnabled(), runMode);
    if (runMode)
        QCOMPARE(form().PCode()->grab().toImage().pixel(100, 100), Red);
    else
        QCOMPARE(EditorText::WholeText(*form().Text1()), RedProgram);
}

void tst_ExitAbout::aboutBoxControls()
{
    form().Click(MenuItem::mnuAbout);
    FrmAbout1& about = *form().AboutBox();
    QCOMPARE(about.windowTitle(), QStringLiteral("About......"));
    QCOMPARE(about.size(), QSize(312, 248));
    // Equal minimum and maximum sizes keep the user from resizing the box.
    QVERIFY(about.minimumSize() == about.maximumSize());
    QVERIFY(about.windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(about.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    // Copies of a QIcon share a cache key, so the box must carry the form's own icon and not one
    // loaded separately.
    QCOMPARE(about.windowIcon().cacheKey(), form().windowIcon().cacheKey());
    QCOMPARE(about.Label1->text(), QStringLiteral("Orvane QZ ++"));
    QCOMPARE(about.Label1->pos(), QPoint(82, 33));
    QVERIFY(about.Label1->font().bold());
    QCOMPARE(about.Label1->font().pointSizeF(), 9.75);
    QCOMPARE(about.Label2->text(), QStringLiteral("Windows 95 and Windows 98 Basic Programming Language"));
    QCOMPARE(about.Label2->geometry(), QRect(83, 56, 203, 36));
    QVERIFY(about.Label2->wordWrap());
    QVERIFY(!about.Label3->text().isEmpty());
    QCOMPARE(about.Label3->pos(), QPoint(112, 105));
    QCOMPARE(about.Label3->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(about.cmdOk->text(), QStringLiteral("&OK"));
    QCOMPARE(about.cmdOk->geometry(), QRect(230, 205, 74, 29));
    QCOMPARE(about.Picture1->geometry(), QRect(2, 1, 71, 243));
    QCOMPARE(about.Shape1->geometry(), QRect(74, 3, 235, 154));
    QCOMPARE(about.Shape1->BorderColour(), QColor(224, 224, 224));
    // Line1 runs right to left along the top of Shape1 to its left edge at x 74. Line2 ends at y
    // 157, the shape's top 3 plus its height 154.
    QCOMPARE(about.Line1->From(), QPoint(307, 3));
    QCOMPARE(about.Line1->To(), QPoint(74, 3));
    QCOMPARE(about.Line2->To(), QPoint(74, 157));
    QCOMPARE(about.Line1->Colour(), QColor(0x80, 0x80, 0x80));
    QCOMPARE(about.Image1->geometry(), QRect(265, 13, 32, 32));
    QCOMPARE(about.Image1->pixmap().size(), QSize(32, 32));
    // center() rounds to whole pixels, so a small offset is allowed, such as one pixel across and
    // one down: 1 + 1 = 2.
    const QPoint screenCentre = about.screen()->availableGeometry().center();
    QVERIFY((about.geometry().center() - screenCentre).manhattanLength() <= 2);
}

// The box holds its nine designed controls and nothing more: no label of
// keys, no further button.
void tst_ExitAbout::aboutBoxHoldsOnlyItsControls()
{
    form().Click(MenuItem::mnuAbout);
    FrmAbout1& about = *form().AboutBox();
    QStringList controls;
    for (const QWidget* child : about.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        controls << child->objectName();
    // The sort is case sensitive and puts capitals first, which is why cmdOk comes last in the
    // expected list.
    controls.sort();
    QCOMPARE(controls, (QStringList{"Image1", "Label1", "Label2", "Label3", "Line1", "Line2", "Picture1", "Shape1",
                                    "cmdOk"}));
    // Without the direct-children option this search goes to any depth, so a label nested inside a
    // control would be counted too.
    QCOMPARE(about.findChildren<QLabel*>().size(), 5);  // Picture1, Image1 and the three labels
    QCOMPARE(about.findChildren<QPushButton*>().size(), 1);
    QVERIFY(about.isVisible());
    // Child geometry is relative to the box, so the box is taken as a rectangle at the origin.
    for (const QWidget* child : about.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        QVERIFY2(QRect(QPoint(), about.size()).contains(child->geometry()), qPrintable(child->objectName()));
}

void tst_ExitAbout::aboutBoxIsMadeAnewEachTime()
{
    form().Click(MenuItem::mnuAbout);
    QPointer<FrmAbout1> first = form().AboutBox();
    first->cmdOk->click();
    QTRY_VERIFY(!first);
    form().Click(MenuItem::mnuAbout);
    // The first box is already gone, so a box found here must be a new one.
    QVERIFY(form().AboutBox());
    QVERIFY(form().AboutBox()->isVisible());
}

void tst_ExitAbout::aboutIsTheOnlyWindow_data()
{
    QTest::addColumn<bool>("runMode");
    QTest::addColumn<bool>("byCloseBox");
    for (const bool runMode : {false, true})
        for (const bool byCloseBox : {false, true})
            QTest::addRow("%s, %s", runMode ? "run mode" : "edit mode", byCloseBox ? "close box" : "OK")
                << runMode << byCloseBox;
}

// With the help window open, About hides it too; its Try it, the window's
// keys and its commands do nothing meanwhile; OK brings both windows back
// as they were.
void tst_ExitAbout::aboutIsTheOnlyWindow()
{
    QFETCH(bool, runMode);
    QFETCH(bool, byCloseBox);
    EnterMode(runMode);
    form().Click(MenuItem::mnuKeyHelp);
    QPointer<HelpWindow> help = form().HelpWindowShown();
    QVERIFY(help);
    QVERIFY(help->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(help.data()));
    const QString anchor = help->ShownAnchor();
    const QRect helpPlace = help->geometry();
    // Taken before About opens, to be compared with the picture after the box is dismissed.
    const QImage drawing = form().PCode()->grab().toImage();
    // From here on the record must stay empty until the end of the test.
    fixture->host.Clear();

    form().Click(MenuItem::mnuAbout);
    QPointer<FrmAbout1> about = form().AboutBox();
    QVERIFY(about);
    QVERIFY(QTest::qWaitForWindowExposed(about.data()));
    // topLevelWidgets() lists hidden windows too, so they are filtered out before comparing.
    QWidgetList shown;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible())
            shown << top;
    QCOMPARE(shown, QWidgetList{about.data()});

    QVERIFY(!help->ExamplePrograms().isEmpty());
    // The signal is emitted directly because the hidden help window offers nothing to click.
    emit help->TryIt(help->ExamplePrograms().first());
    form().Click(MenuItem::mnuComp);
    form().Click(MenuItem::mnuStopComp);
    QTest::keyClick(&form(), Qt::Key_F5);
    QTest::keyClick(&form(), Qt::Key_Escape);
    QVERIFY(fixture->host.Events().isEmpty());
    QVERIFY(form().isHidden());
    QVERIFY(help->isHidden());

    if (byCloseBox)
        QVERIFY(about->close());
    else
        QTest::mouseClick(about->cmdOk, Qt::LeftButton);
    QTRY_VERIFY(!about);
    QVERIFY(form().isVisible());
    QVERIFY(help->isVisible());
    QCOMPARE(help->ShownAnchor(), anchor);
    QCOMPARE(help->geometry(), helpPlace);
    QCOMPARE(form().PCode()->isVisible(), runMode);
    QCOMPARE(form().Button(10)->isEnabled(), runMode);
    if (runMode) {
        // Compares the whole picture, not one pixel, so a partial redraw would be noticed.
        QCOMPARE(form().PCode()->grab().toImage(), drawing);
        // In run mode the program text is checked in SavedSource instead of the editor.
        QCOMPARE(form().SavedSource(), RedProgram);
    } else
        QCOMPARE(EditorText::WholeText(*form().Text1()), RedProgram);
    QVERIFY(fixture->host.Events().isEmpty());
}

QTEST_MAIN(tst_ExitAbout)
#include "tst_exitabout.moc"
