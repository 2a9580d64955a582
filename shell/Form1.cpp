/*
 * Builds the main window: the menus and toolbar from CommandTables, then the editor and the
 * canvas, which share one place in the client area. Menu actions go straight to Click, while
 * toolbar buttons reach it through ButtonClick, so both obey the same enabled state. The session
 * draws on the canvas, the canvas view shows it, and the conductor ties the session to the view
 * and its speed controls. The build steps depend on one another and must keep their order.
 */
#include "shell/Form1.h"

#include "shell/Accessibility.h"
#include "shell/AppIcon.h"
#include "shell/CanvasControls.h"
#include "shell/CanvasView.h"
#include "shell/ClientLayout.h"
#include "files/ExampleCatalogue.h"
#include "shell/EditorText.h"
#include "shell/FrmAbout1.h"
#include "shell/ImageList1.h"
#include "shell/LineControl.h"
#include "shell/QtDrawingDialog.h"
#include "shell/RecoveryKeeper.h"
#include "shell/RunConductor.h"
#include "shell/ShellTexts.h"
#include "engine/SourceLines.h"
#include "statements/SystemColours.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

namespace {
// A fixed border with a close box only.
constexpr Qt::WindowFlags Border = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

QColor SystemColour(int number)
{
    return SystemColours::Resolve(SystemColours::SystemFlag | Colour(number));
}
}

// A drawingDialog passed in is used as it is and not owned; with null, a QtDrawingDialog is made
// and owned here. The host is wrapped in boxes, so its waiting calls can repaint the canvas
// through ShowDrawing.
Form1::Form1(Host& host, FileDialogs& dialogs, DocumentLauncher& launcher, DrawingDialog* drawingDialog)
    : QMainWindow(nullptr, Border),
      dialogs(dialogs),
      launcher(launcher),
      desktopDrawingDialog(drawingDialog ? nullptr : std::make_unique<QtDrawingDialog>()),
      drawingDialog(drawingDialog ? drawingDialog : desktopDrawingDialog.get()),
      boxes(host, [this] { ShowDrawing(); }),
      runHost(boxes),
      session(canvas, runHost)
{
    // Menus and toolbar need the actions, the editor needs the Help action for its context menu,
    // the canvas needs the toolbar's Stop button, and load() needs both the editor and the canvas.
    createClientArea();
    createActions();
    createMenus();
    createToolbar();
    createRule();
    createEditor();
    createCanvas();
    createCanvasMenu();
    load();
    placeWindow();
    Accessibility::Name(*this);
    // Looking the theme's icons up reads the theme's index files: that
    // waits until the window is on the screen with its own pictures.
    QTimer::singleShot(0, this, &Form1::takeThemePictures);
}

Form1::~Form1()
{
    // About() creates the box without passing this window as its parent, so the clean-up of child
    // widgets is not relied on for it.
    delete aboutBox;
}

void Form1::createClientArea()
{
    setWindowTitle(ShellTexts::Caption);
    setWindowIcon(AppIcon());
    client = new QWidget(this);
    client->setFixedSize(ClientLayout::Pixels(ClientLayout::Width), ClientLayout::Pixels(ClientLayout::Height));
    // Lets eventFilter see the client's resizes, so that the rule keeps to its width.
    client->installEventFilter(this);
    setCentralWidget(client);
}

void Form1::createActions()
{
    for (const MenuRow& menu : CommandTables::MenuBar) {
        for (const MenuItemRow& row : menu.items) {
            // Separators and the examples submenu have no command; createMenus deals with them.
            if (!row.command)
                continue;
            auto* action = new QAction(QString::fromLatin1(row.caption), this);
            action->setObjectName(QString::fromLatin1(row.name));
            QList<QKeySequence> keys;
            // The order counts: shortcut() returns the first key, which is the one createToolbar
            // shows in the tool tips.
            for (const char* key : {row.shortcut, row.otherShortcut})
                if (key)
                    keys.append(QKeySequence(QString::fromLatin1(key)));
            action->setShortcuts(keys);
            const MenuItem item = *row.command;
            connect(action, &QAction::triggered, this, [this, item] { Click(item); });
            // Stored under the enum's value, so an action's place in the menus does not matter.
            items[size_t(item)] = action;
        }
    }
}

void Form1::createMenus()
{
    for (const MenuRow& row : CommandTables::MenuBar) {
        QMenu* menu = menuBar()->addMenu(QString::fromLatin1(row.caption));
        menu->setObjectName(QString::fromLatin1(row.name));
        for (const MenuItemRow& itemRow : row.items) {
            // A row is a command, a submenu or, failing both, a separator.
            if (itemRow.command)
                menu->addAction(Item(*itemRow.command));
            else if (itemRow.submenu)
                createExamplesMenu(*menu, itemRow);
            else
                menu->addSeparator()->setObjectName(QString::fromLatin1(itemRow.name));
        }
    }
}

void Form1::createToolbar()
{
    // A plain child of the client area, not docked with addToolBar(), so its place and size are
    // set by hand.
    Toolbar1 = new QToolBar(client);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setGeometry(0, 0, client->width(), ClientLayout::Pixels(ClientLayout::ToolbarHeight));
    Toolbar1->setMovable(false);
    Toolbar1->setFloatable(false);
    Toolbar1->setIconSize(ImageList1::PictureSize);
    Toolbar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // A right click ends here and is not left to the parent widget.
    Toolbar1->setContextMenuPolicy(Qt::PreventContextMenu);
    for (const ToolbarButtonRow& row : CommandTables::ToolbarButtons) {
        if (!row.text) {
            // Separators are stored too, so that an index in buttons is also the row's index in
            // the table. takeThemePictures and the click handler both rely on this.
            buttons.append(Toolbar1->addSeparator());
            continue;
        }
        const QString text = QString::fromLatin1(row.text);
        QAction* button = Toolbar1->addAction(ImageList1::OwnPicture(row.picture), text);
        button->setToolTip(ShellTexts::ButtonTip(text, Item(*row.command)->shortcut()));
        // The Compile button's tip also names the shortcut of Watch, which starts from the menu's
        // own item.
        if (row.command == MenuItem::mnuComp)
            button->setToolTip(ShellTexts::RunButtonTip(button->toolTip(), Item(MenuItem::mnuWatch)->shortcut()));
        buttons.append(button);
    }
    // ButtonClick counts from 1 and counts separators: the table's third row has index 2 and
    // arrives as 3.
    connect(Toolbar1, &QToolBar::actionTriggered, this,
            [this](QAction* button) { ButtonClick(int(buttons.indexOf(button)) + 1); });
}

void Form1::takeThemePictures()
{
    for (qsizetype i = 0; i < qsizetype(CommandTables::ToolbarButtons.size()); ++i) {
        const ToolbarButtonRow& row = CommandTables::ToolbarButtons[size_t(i)];
        // Separators keep their index but have no picture to change.
        if (row.text)
            buttons[i]->setIcon(ImageList1::ThemePicture(row.picture, buttons[i]->icon()));
    }
}

void Form1::createRule()
{
    Line1[0] = new LineControl(SystemColour(ClientLayout::RuleDarkColour), client);
    Line1[1] = new LineControl(SystemColour(ClientLayout::RuleLightColour), client);
    Line1[0]->setObjectName(QStringLiteral("Line1(0)"));
    Line1[1]->setObjectName(QStringLiteral("Line1(1)"));
    // Sets both lines at once, so it must come after both have been created.
    SetLineEnds();
}

void Form1::createEditor()
{
    Text1 = new SourceEditor(session.Driver().KeywordTable(), client);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(ClientLayout::PixelRect(ClientLayout::EditorLeft, ClientLayout::EditorTop,
                                               ClientLayout::EditorWidth, ClientLayout::EditorHeight));
    QFont font(QString::fromLatin1(ClientLayout::EditorFont));
    // If the named font is not installed, the hint asks Qt for a typewriter face instead.
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSizeF(ClientLayout::EditorPoints);
    Text1->setFont(font);
    // The distance is in pixels, so it is worked out from the width of a blank in the font just
    // chosen.
    Text1->setTabStopDistance(ClientLayout::EditorTabColumns * QFontMetricsF(font).horizontalAdvance(u' '));
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    EditorText::SetWholeText(*Text1, ShellTexts::SampleProgram);
    Text1->AddContextAction(Item(MenuItem::mnuKeyHelp));
    Text1->setFocus();
    // The sample text has started the checker's pause: its check runs from
    // the event loop, once the window shows.
}

void Form1::createCanvas()
{
    PCode = new CanvasView(canvas, client);
    PCode->setObjectName(QStringLiteral("PCode"));
    PCode->hide();
    // The canvas and its view are given the same history object, which belongs to this window. The
    // lambda below reads savedSource when it is called, so it gives lines of the source held at
    // that moment.
    canvas.KeepHistory(&history);
    PCode->SetHistory(&history, [this](int line) { return LineText(savedSource, line).toString(); });
    connect(PCode, &CanvasView::LineWanted, this, &Form1::ShowSourceLine);
    conductor = std::make_unique<RunConductor>(session, boxes, *PCode);
    // The conductor wants the button widget, not its action; the toolbar has one only once the
    // action has been added.
    conductor->SetStopButton(Toolbar1->widgetForAction(Button(CommandTables::ButtonIndex::Stop)));
    CanvasControls* controls = PCode->Controls();
    // With controls as the context object, the connection ends when controls is destroyed, so the
    // captured pointer is not used after that.
    connect(conductor.get(), &RunConductor::StepShown, controls,
            [controls](const RunStep& step) { controls->ShowStrip(step.line, step.text); });
    connect(conductor.get(), &RunConductor::SpeedNudged, controls, &CanvasControls::NudgeSpeed);
    connect(controls, &CanvasControls::SpeedChosen, conductor.get(), &RunConductor::SetSpeed);
    // The connection carries later choices only, so the speed set at the start is handed over by
    // hand.
    conductor->SetSpeed(controls->Speed());
}

// The canvas's own menu, on a right click while it shows a run's drawing.
void Form1::createCanvasMenu()
{
    // With this policy the menu is made of the widget's own actions, in the order they are added
    // below.
    PCode->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* copy = new QAction(ShellTexts::CopyDrawing, PCode);
    copy->setObjectName(QStringLiteral("CopyDrawing"));
    connect(copy, &QAction::triggered, this, &Form1::CopyDrawing);
    auto* save = new QAction(ShellTexts::SaveDrawing, PCode);
    save->setObjectName(QStringLiteral("SaveDrawing"));
    connect(save, &QAction::triggered, this, &Form1::SaveDrawing);
    showCoordinates = new QAction(ShellTexts::ShowCoordinates, PCode);
    showCoordinates->setObjectName(QStringLiteral("ShowCoordinates"));
    showCoordinates->setCheckable(true);
    // Checked before the connection is made, so SetReadoutOn hears only of later changes.
    showCoordinates->setChecked(true);
    connect(showCoordinates, &QAction::toggled, PCode, &CanvasView::SetReadoutOn);
    auto* separator = new QAction(PCode);
    separator->setSeparator(true);
    auto* print = new QAction(ShellTexts::PrintDrawing, PCode);
    print->setObjectName(QStringLiteral("PrintDrawing"));
    connect(print, &QAction::triggered, this, &Form1::PrintDrawing);
    PCode->addActions({copy, save, print, separator, showCoordinates});
}

// The examples are looked up when the menu first opens, not at start-up.
// Like Open Project, the menu can be chosen in edit mode only: in run
// mode the editor is hidden and Stop would put the source back over it.
void Form1::createExamplesMenu(QMenu& parent, const MenuItemRow& row)
{
    examplesMenu = parent.addMenu(QString::fromLatin1(row.caption));
    examplesMenu->setObjectName(QString::fromLatin1(row.name));
    examplesMenu->menuAction()->setObjectName(QString::fromLatin1(row.name));
    connect(examplesMenu, &QMenu::aboutToShow, this, &Form1::FillExamplesMenu);
    // The submenu has no MenuItem of its own, so it copies each change of Open's enabled state.
    connect(Item(MenuItem::mnuOpen), &QAction::enabledChanged, examplesMenu->menuAction(), &QAction::setEnabled);
}

void Form1::FillExamplesMenu()
{
    // Filled once only. The disabled "no examples" entry counts as content too, so the folders are
    // not searched again.
    if (!examplesMenu->isEmpty())
        return;
    const QList<Example> examples =
        ExampleCatalogue::List(ExampleCatalogue::Folders(QCoreApplication::applicationDirPath()));
    if (examples.isEmpty()) {
        examplesMenu->addAction(ShellTexts::NoExamples)->setEnabled(false);
        return;
    }
    for (const Example& example : examples) {
        QAction* action = examplesMenu->addAction(ShellTexts::ExampleItem(example.title, example.description));
        action->setToolTip(example.description);
        action->setStatusTip(example.description);
        action->setData(example.path);
        // The path is copied into the lambda because the list of examples ends with this function.
        connect(action, &QAction::triggered, this, [this, path = example.path] { OpenExample(path); });
    }
    // A QMenu does not show its actions' tool tips unless told to.
    examplesMenu->setToolTipsVisible(true);
}

// What the window does before it is first shown: the driver's keyword
// table and the black drawing colour came with the session.
void Form1::load()
{
    SetRunMode(false);
    // The canvas takes the editor's corner and width but has a height of its own.
    PCode->setGeometry(Text1->x(), Text1->y(), Text1->width(), ClientLayout::Pixels(CanvasDesign::Height));
}

void Form1::placeWindow()
{
    // The layout holds the window at its size hint, so the user cannot resize it. adjustSize()
    // then settles the size before it is used for centring.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    if (const QScreen* screen = this->screen())
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen->availableGeometry()));
}

// The rule runs across the whole window: from outside its left edge to one
// twip short of its right one.
void Form1::SetLineEnds()
{
    const int right = client->width() * CanvasDesign::TwipsPerPixel - 1;
    Line1[0]->SetEnds(ClientLayout::RuleLeft, ClientLayout::RuleDarkY, right, ClientLayout::RuleDarkY);
    Line1[1]->SetEnds(ClientLayout::RuleLeft, ClientLayout::RuleLightY, right, ClientLayout::RuleLightY);
}

bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    // The filter is installed before createRule() runs, so a resize may come while there are no
    // lines yet.
    if (watched == client && event->type() == QEvent::Resize && Line1[0])
        SetLineEnds();
    // The event is only watched: the base class decides whether it goes on to the client.
    return QMainWindow::eventFilter(watched, event);
}

void Form1::ShowDrawing()
{
    // Host calls can come before createCanvas has run. repaint() draws at once, where update()
    // would wait for the event loop, which a sleeping program does not reach.
    if (PCode)
        PCode->repaint();
}
