// The main window as it opens: caption, border, client area, controls and
// their places, menus, toolbar, the etched rule and the sample program.

#include "ShellFixture.h"

#include "shell/canvas/CanvasView.h"
#include "shell/editor/EditorText.h"
#include "shell/window/LineControl.h"

#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

Q_DECLARE_METATYPE(MenuItem)

class tst_Window : public QObject {
    Q_OBJECT

private slots:
    // The form is made but not shown. A test that needs real focus, layout on the screen or the
    // late window icon shows it itself; the others read what is set up before that.
    void init() { fixture = std::make_unique<ShellFixture>(); }
    void cleanup() { fixture.reset(); }

    void captionAndBorder();
    void clientAreaIsFixedAt500By301();
    void windowIsCentred();
    void editorPlaceFontAndScrollBars();
    void editorHoldsTheSampleProgram();
    void editorIsFirstInTabOrder();
    void canvasCoversTheEditorHidden();
    void ruleRunsAcrossTheWindow();
    void menuBar_data();
    void menuBar();
    void onlyExamplesIsASubmenu();
    void toolbarButtons_data();
    void toolbarButtons();
    void toolbarShowsPicturesOnly();
    void windowIconHasBothSizes();
    void menuBarStaysInTheWindow();

private:
    Form1& form() { return *fixture->form; }
    std::unique_ptr<ShellFixture> fixture;
};

void tst_Window::captionAndBorder()
{
    QCOMPARE(form().windowTitle(), QStringLiteral("ZU++ Derazozo Didi 2"));
    const Qt::WindowFlags flags = form().windowFlags();
    // CustomizeWindowHint turns off the default title bar hints, so only the buttons asked for by
    // name appear. That is why the absence of the minimise and maximise hints is checked as well.
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::CustomizeWindowHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    // A taskbar entry stays: the window must be findable while About hides it.
    QCOMPARE(form().windowType(), Qt::Window);
}

void tst_Window::clientAreaIsFixedAt500By301()
{
    form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&form()));
    QCOMPARE(form().centralWidget()->size(), QSize(500, 301));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    QCOMPARE(form().minimumSize(), form().maximumSize());
    QCOMPARE(form().size().width(), 500);
    // The menu bar's height comes from the style and the font, so it is measured and not written
    // as a number. The toolbar adds nothing, since it lies inside the 301 pixels of the client
    // area.
    QCOMPARE(form().size().height(), form().menuBar()->height() + 301);
}

// The window is not shown here, so its place must already be set before it opens. One pixel of
// difference is allowed because QRect::center() works in whole pixels and rounds for even sizes.
void tst_Window::windowIsCentred()
{
    const QRect screen = form().screen()->availableGeometry();
    QVERIFY(qAbs(form().geometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(form().geometry().center().y() - screen.center().y()) <= 1);
}

void tst_Window::editorPlaceFontAndScrollBars()
{
    QPlainTextEdit* editor = form().Text1();
    QCOMPARE(editor->objectName(), QStringLiteral("Text1"));
    // In a client area of 500 by 301 this leaves one pixel free on the left and on the right (1 +
    // 498 = 499) and seven below (33 + 261 = 294).
    QCOMPARE(editor->geometry(), QRect(1, 33, 498, 261));
    // family() gives the name asked for, not the font the system found for it, so this holds on a
    // machine without Courier New too. The style hint steers the choice of a substitute there.
    QCOMPARE(editor->font().family(), QStringLiteral("Courier New"));
    QCOMPARE(editor->font().pointSizeF(), 8.25);
    QCOMPARE(editor->font().styleHint(), QFont::TypeWriter);
    QVERIFY(!editor->font().bold());
    QCOMPARE(editor->lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(editor->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(editor->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

void tst_Window::editorHoldsTheSampleProgram()
{
    const QString sample = QStringLiteral("#BEGIN\r\n\tShowMessage(\"Simple Hello World Test In QZ++\");\r\nEND.\r\n");
    // The editor widget itself parts lines with a bare line feed, so the comparison also covers
    // the carriage returns that WholeText gives back, the one after the last line included.
    QCOMPARE(EditorText::WholeText(*form().Text1()), sample);
    // The sample does not count as saved: the saved source starts empty although the editor holds
    // text.
    QCOMPARE(form().SavedSource(), QString());
}

void tst_Window::editorIsFirstInTabOrder()
{
    form().show();
    // Being exposed is not enough here: focusWidget() stays null until the window is active.
    QVERIFY(QTest::qWaitForWindowActive(&form()));
    QCOMPARE(QApplication::focusWidget(), form().Text1());
    QCOMPARE(form().Text1()->focusPolicy(), Qt::StrongFocus);
    QCOMPARE(form().PCode()->focusPolicy(), Qt::NoFocus);
}

void tst_Window::canvasCoversTheEditorHidden()
{
    QCOMPARE(form().PCode()->objectName(), QStringLiteral("PCode"));
    // isHidden tells whether the canvas itself was hidden. isVisible would be false for any child
    // here, because the form is not shown.
    QVERIFY(form().PCode()->isHidden());
    QCOMPARE(form().PCode()->geometry(), QRect(1, 33, 498, 261));
    QCOMPARE(form().PCode()->geometry(), form().Text1()->geometry());
    // The image is as large as the widget, so one pixel of the drawing is one pixel on the screen.
    QCOMPARE(form().Canvas().Image().size(), QSize(498, 261));
}

void tst_Window::ruleRunsAcrossTheWindow()
{
    form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&form()));
    LineControl* dark = form().Line1()[0];
    LineControl* light = form().Line1()[1];
    // The lines start 21 pixels left of the client area and are clipped there; x 499 is the last
    // column of a width of 500. Rows 27 and 28 lie between the toolbar, which ends at row 25, and
    // the editor, which starts at row 33.
    QCOMPARE(dark->From(), QPoint(-21, 27));
    QCOMPARE(dark->To(), QPoint(499, 27));
    QCOMPARE(light->From(), QPoint(-21, 28));
    QCOMPARE(light->To(), QPoint(499, 28));
    QCOMPARE(dark->Colour(), QColor(0x80, 0x80, 0x80));   // system colour 3
    QCOMPARE(light->Colour(), QColor(0xC0, 0xC0, 0xC0));  // system colour 0
    // Reading the painted pixels at the middle and at both ends shows that nothing covers the rule
    // and that it reaches both edges, which the stored end points alone would not.
    const QImage client = form().centralWidget()->grab().toImage();
    QCOMPARE(QColor(client.pixel(250, 27)), dark->Colour());
    QCOMPARE(QColor(client.pixel(250, 28)), light->Colour());
    QCOMPARE(QColor(client.pixel(0, 27)), dark->Colour());
    QCOMPARE(QColor(client.pixel(499, 28)), light->Colour());
}

// The window's own four menus, written out as they are designed: names,
// captions with their access keys, order, and no key on any item; then
// the further menu, between Compile and Help, with the keys it shows.
void tst_Window::menuBar_data()
{
    // Each row is one menu. The two lists run side by side, so an item added to one needs its
    // partner at the same index in the other. A caption of "-" marks a separator, and QMenu shows
    // the part after a tab in the column for keys.
    QTest::addColumn<QString>("menuName");
    QTest::addColumn<QString>("menuCaption");
    QTest::addColumn<QStringList>("itemNames");
    QTest::addColumn<QStringList>("itemCaptions");
    QTest::newRow("file") << "mnufile" << "&File"
                          << QStringList{"mnuOpen", "mnuSave", "mnuBlank", "mnuEx"}
                          << QStringList{"&Open Project", "&Save Project", "-", "E&xit"};
    QTest::newRow("edit") << "mnuEdit" << "&Edit"
                          << QStringList{"mnuCut", "mnuCopy", "mnuPaste", "mnuAll", "mnuBlank2", "mnuFindTxt"}
                          << QStringList{"&Cut", "&Copy", "&Paste", "Select &All", "-", "&Find Text"};
    QTest::newRow("compile") << "mnuComp1" << "&Compile" << QStringList{"mnuComp", "mnuStopComp"}
                             << QStringList{"C&ompile", "&Stop Compile"};
    QTest::newRow("help") << "mnuHelp" << "&Help" << QStringList{"mnuGuid", "mnuAbout"}
                          << QStringList{"&See Help Guid", "&About QZ++"};
    QTest::newRow("tools") << "mnuTools" << "&Tools"
                           << QStringList{"mnuWatch", "mnuBlank5", "mnuFindAgain", "mnuNextProblem",
                                          "mnuPrevProblem", "mnuFixLine", "mnuBlank4", "mnuKeyHelp", "mnuExamples",
                                          "mnuBlank6", "mnuZoomIn", "mnuZoomOut", "mnuZoom100", "mnuZoom125",
                                          "mnuZoom150", "mnuZoom200", "mnuZoom250", "mnuZoom300", "mnuBlank7",
                                          "mnuLivePreview", "mnuPreviousRun", "mnuNumberUp", "mnuNumberDown",
                                          "mnuColourNames", "mnuBlank3", "mnuKeys"}
                           << QStringList{"&Watch It Draw\tF6", "-", "Find A&gain\tF3", "&Next Problem\tF8",
                                          "P&revious Problem\tShift+F8", "&Fix This Line\tCtrl+.", "-",
                                          "Help on &Keyword\tF1", "&Examples",
                                          "-", "Zoom &In\tCtrl++", "Zoom &Out\tCtrl+-", "&100 %\tCtrl+0",
                                          "125 %", "150 %", "&200 %", "250 %", "&300 %", "-", "Li&ve Preview",
                                          "Show &Previous Run", "Number &Up\tAlt+Up", "Number &Down\tAlt+Down",
                                          "&Colour Names\tCtrl+Shift+C", "-", "&List of Keys"};
}

void tst_Window::menuBar()
{
    QFETCH(QString, menuName);
    QFETCH(QString, menuCaption);
    QFETCH(QStringList, itemNames);
    QFETCH(QStringList, itemCaptions);
    const auto* menu = form().menuBar()->findChild<QMenu*>(menuName);
    QVERIFY(menu);
    QCOMPARE(menu->title(), menuCaption);
    const QList<QAction*> actions = menu->actions();
    // This must come before the loop, which uses the same index for the actions and both lists.
    QCOMPARE(actions.size(), itemNames.size());
    for (qsizetype i = 0; i < actions.size(); ++i) {
        QCOMPARE(actions[i]->objectName(), itemNames[i]);
        // A separator is known by its kind, so its caption is not compared, but its name is.
        if (itemCaptions[i] == u"-")
            QVERIFY(actions[i]->isSeparator());
        else
            QCOMPARE(actions[i]->text(), itemCaptions[i]);
        // No item holds a key of its own: the window's keys stand for them.
        QVERIFY2(actions[i]->shortcuts().isEmpty(), qPrintable(itemNames[i]));
        // The item that stops a run is the one allowed to be disabled at the start.
        QVERIFY(actions[i]->isEnabled() || itemNames[i] == u"mnuStopComp");
    }
    QStringList bar;
    // The bar's order is checked again with each row, since the further menu must stand between
    // Compile and Help in the whole bar.
    for (const QAction* action : form().menuBar()->actions())
        bar << action->text();
    QCOMPARE(bar, (QStringList{"&File", "&Edit", "&Compile", "&Tools", "&Help"}));
}

// The Tools menu's Examples is a menu of its own; the window's own
// menus have none.
void tst_Window::onlyExamplesIsASubmenu()
{
    for (const QAction* action : form().menuBar()->actions())
        for (const QAction* item : action->menu()->actions())
            QCOMPARE(item->menu() != nullptr, item->objectName() == u"mnuExamples");
    QVERIFY(form().ExamplesMenu());
    QCOMPARE(form().ExamplesMenu()->menuAction()->objectName(), QStringLiteral("mnuExamples"));
}

void tst_Window::toolbarButtons_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");  // empty for a separator
    QTest::addColumn<QString>("tip");   // the text, and nothing added
    // The empty texts at places 3 and 8 are the separators. Buttons are counted from 1, so the
    // entry at index i belongs to button i + 1.
    const char* texts[] = {"Open Project", "Save Project", "", "Cut", "Copy", "Paste",
                           "Find Text", "", "Run", "Stop", "About", "Exit"};
    for (int i = 0; i < 12; ++i)
        QTest::addRow("button %d", i + 1) << i + 1 << QString::fromLatin1(texts[i]) << QString::fromLatin1(texts[i]);
}

void tst_Window::toolbarButtons()
{
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(QString, tip);
    QAction* button = form().Button(index);
    QVERIFY(button);
    QCOMPARE(button->isSeparator(), text.isEmpty());
    // A separator has neither picture nor words, so the checks of a real button end here.
    if (text.isEmpty()) {
        QVERIFY(button->icon().isNull());
        QVERIFY(button->text().isEmpty());
        return;
    }
    QCOMPARE(button->text(), text);
    QCOMPARE(button->toolTip(), tip);
    QVERIFY(button->shortcuts().isEmpty());
    QVERIFY(!button->icon().isNull());
}

void tst_Window::toolbarShowsPicturesOnly()
{
    QToolBar* toolbar = form().Toolbar1();
    QCOMPARE(toolbar->objectName(), QStringLiteral("Toolbar1"));
    QCOMPARE(toolbar->actions().size(), 12);
    // The toolbar lies inside the client area, across its whole width and above the etched rule.
    QCOMPARE(toolbar->geometry(), QRect(0, 0, 500, 26));
    QCOMPARE(toolbar->toolButtonStyle(), Qt::ToolButtonIconOnly);
    QCOMPARE(toolbar->iconSize(), QSize(18, 18));
    // Numbers on either side of 1 to 12 give null and not a neighbouring button.
    QVERIFY(!form().Button(0));
    QVERIFY(!form().Button(13));
}

// Given once the window is on the screen: decoding it does not hold the
// window back.
void tst_Window::windowIconHasBothSizes()
{
    QVERIFY(!form().testAttribute(Qt::WA_SetWindowIcon));
    form().show();
    // Qt sets this attribute when a window is given an icon of its own. QTRY_VERIFY keeps the
    // event loop running while it waits, so an icon set after show() can still arrive.
    QTRY_VERIFY(form().testAttribute(Qt::WA_SetWindowIcon));
    const QList<QSize> sizes = form().windowIcon().availableSizes();
    QVERIFY(sizes.contains(QSize(16, 16)));
    QVERIFY(sizes.contains(QSize(32, 32)));
}

// Never handed to a desktop's global menu: the layout has it in the window.
void tst_Window::menuBarStaysInTheWindow()
{
    // Both are checked because the attribute speaks for the application and the first line for
    // this one menu bar.
    QVERIFY(!form().menuBar()->isNativeMenuBar());
    QVERIFY(QCoreApplication::testAttribute(Qt::AA_DontUseNativeMenuBar));
}

QTEST_MAIN(tst_Window)
#include "tst_window.moc"
