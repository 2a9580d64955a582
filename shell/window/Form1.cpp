#include "shell/common/LongWork.h"
#include "shell/window/Form1.h"

#include "shell/common/Accessibility.h"
#include "shell/window/AppIcon.h"
#include "shell/canvas/CanvasControls.h"
#include "shell/canvas/CanvasView.h"
#include "shell/canvas/DrawingExport.h"
#include "shell/canvas/DrawingMenu.h"
#include "shell/help/ExampleTrial.h"
#include "shell/help/ExamplesMenu.h"
#include "shell/editor/FindPresenter.h"
#include "shell/window/RecoveryOffer.h"
#include "shell/help/HelpPresenter.h"
#include "shell/preview/LivePreview.h"
#include "shell/common/ClientLayout.h"
#include "files/ExampleCatalogue.h"
#include "shell/editor/EditorText.h"
#include "shell/window/FirstPaint.h"
#include "shell/window/FrmAbout1.h"
#include "shell/window/ImageList1.h"
#include "shell/window/LineControl.h"
#include "shell/editor/ProblemMarks.h"
#include "shell/canvas/QtDrawingDialog.h"
#include "shell/canvas/ReadoutGuard.h"
#include "shell/window/RecoveryKeeper.h"
#include "shell/run/RunConductor.h"
#include "shell/common/ShellTexts.h"
#include "shell/window/Zoom.h"
#include "engine/SourceLines.h"
#include "shell/common/TipText.h"
#include "statements/SystemColours.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QToolBar>

namespace {
// A fixed border with a close box only.
constexpr Qt::WindowFlags Border = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

QColor SystemColour(int number)
{
    // The flag marks the number as a system colour's index, so Resolve looks it up instead of
    // taking it as a plain colour value.
    return SystemColours::Resolve(SystemColours::SystemFlag | Colour(number));
}
}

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
    // Before any widget: names given as widgets are made keep their roles.
    Accessibility::Install();
    connect(&zoom, &ZoomValue::Changed, this, &Form1::FollowZoom);
    createClientArea();
    createActions();
    createWindowKeys();
    createMenus();
    createToolbar();
    createRule();
    createEditor();
    createCanvas();
    createPresenters();
    load();
    placeWindow();
    Accessibility::Name(*this);
    // Looking the theme's icons up reads the theme's index files, and the
    // window's icon is pictures to decode, for the title bar and the task
    // bar only: both wait until the window is on the screen.
    AfterFirstPaint(*this, [this] {
        TakeWindowIcon();
        takeThemePictures();
    });
}

Form1::~Form1()
{
    // The box gets no parent, so nothing else would delete it with the window. Once it has closed
    // and deleted itself, the QPointer is null and this does nothing.
    delete aboutBox;
}

void Form1::createClientArea()
{
    setWindowTitle(ShellTexts::Caption);
    client = new QWidget(this);
    client->setFixedSize(ClientLayout::Pixels(ClientLayout::Width, zoom.Percent()),
                         ClientLayout::Pixels(ClientLayout::Height, zoom.Percent()));
    client->installEventFilter(this);
    setCentralWidget(client);
}

void Form1::createActions()
{
    for (const MenuRow& menu : CommandTables::MenuBar) {
        for (const MenuItemRow& row : menu.items) {
            if (!row.command)
                continue;
            auto* action = new QAction(QString::fromLatin1(row.caption), this);
            action->setObjectName(QString::fromLatin1(row.name));
            const MenuItem item = *row.command;
            connect(action, &QAction::triggered, this, [this, item] { Click(item); });
            items[size_t(item)] = action;
        }
    }
    // The further menu's items show their keys beside their captions; the
    // window's own items show none.
    for (const MenuItemRow& row : CommandTables::ToolsItems)
        if (row.command)
            Item(*row.command)->setText(ShellTexts::WithKey(QString::fromLatin1(row.caption),
                                                            CommandTables::ShownKeyOf(*row.command)));
}

// The keys stand for their items at the window, never on the items
// themselves, so each acts exactly as a click on its item.
void Form1::createWindowKeys()
{
    for (const WindowKeyRow& row : CommandTables::WindowKeys) {
        auto* key = new QShortcut(QKeySequence(QString::fromLatin1(row.key)), this);
        const MenuItem item = row.command;
        connect(key, &QShortcut::activated, this, [this, item] { Click(item); });
    }
}

void Form1::createMenus()
{
    // The menu bar stays in the window, where the layout places it: a
    // desktop's global menu would take it out, and asking the desktop
    // whether it has one waits on its message bus before the window shows.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    for (const MenuRow& row : CommandTables::MenuBar) {
        QMenu* menu = menuBar()->addMenu(QString::fromLatin1(row.caption));
        menu->setObjectName(QString::fromLatin1(row.name));
        if (row.items.data() == CommandTables::ToolsItems.data())
            createZoomItems(*menu);
        for (const MenuItemRow& itemRow : row.items) {
            if (itemRow.command)
                menu->addAction(Item(*itemRow.command));
            else if (itemRow.submenu)
                examples = new ::ExamplesMenu(*menu, itemRow, *Item(MenuItem::mnuOpen), boxes,
                                            {[this] { return text1->document()->isModified(); },
                                             [this](const QString& text) { TakeExample(text); }},
                                            *this);
            else
                menu->addSeparator()->setObjectName(QString::fromLatin1(itemRow.name));
        }
    }
}

void Form1::createToolbar()
{
    toolbar1 = new QToolBar(client);
    toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    PlaceToolbar();
    toolbar1->setMovable(false);
    toolbar1->setFloatable(false);
    toolbar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    toolbar1->setContextMenuPolicy(Qt::PreventContextMenu);
    for (const ToolbarButtonRow& row : CommandTables::ToolbarButtons) {
        if (!row.text) {
            buttons.append(toolbar1->addSeparator());
            continue;
        }
        const QString text = QString::fromLatin1(row.text);
        QAction* button = toolbar1->addAction(ImageList1::OwnPicture(row.picture), text);
        button->setToolTip(text);
        buttons.append(button);
    }
    connect(toolbar1, &QToolBar::actionTriggered, this,
            [this](QAction* button) { ButtonClick(int(buttons.indexOf(button)) + 1); });
}

void Form1::TakeWindowIcon()
{
    // setWindowIcon sets this attribute, so whichever of the first paint and the About box comes
    // second finds the work done.
    if (!testAttribute(Qt::WA_SetWindowIcon))
        setWindowIcon(AppIcon());
}

void Form1::takeThemePictures()
{
    // One index serves both table and list, which works because createToolbar added one entry per
    // row, separators included.
    for (qsizetype i = 0; i < qsizetype(CommandTables::ToolbarButtons.size()); ++i) {
        const ToolbarButtonRow& row = CommandTables::ToolbarButtons[size_t(i)];
        if (row.text)
            buttons[i]->setIcon(ImageList1::ThemePicture(row.picture, buttons[i]->icon()));
    }
}

void Form1::createRule()
{
    line1[0] = new LineControl(SystemColour(ClientLayout::RuleDarkColour), client);
    line1[1] = new LineControl(SystemColour(ClientLayout::RuleLightColour), client);
    line1[0]->setObjectName(QStringLiteral("Line1(0)"));
    line1[1]->setObjectName(QStringLiteral("Line1(1)"));
    SetLineEnds();
}

void Form1::createEditor()
{
    text1 = new SourceEditor(session.Driver().KeywordTable(), client);
    text1->setObjectName(QStringLiteral("Text1"));
    text1->setGeometry(ClientLayout::PixelRect(ClientLayout::EditorLeft, ClientLayout::EditorTop,
                                               ClientLayout::EditorWidth, ClientLayout::EditorHeight, zoom.Percent()));
    SetEditorFont();
    text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    EditorText::SetWholeText(*text1, ShellTexts::SampleProgram);
    text1->AddContextAction(Item(MenuItem::mnuKeyHelp));
    text1->Marks()->CheckFrom([this] { return CheckStart{canvas.ForeColour(), canvas.BackColour(), session.Statements().DrawColour()}; });
    text1->setFocus();
    // The sample text has started the checker's pause: its check runs from
    // the event loop, once the window shows.
}

void Form1::createCanvas()
{
    pCode = new CanvasView(canvas, zoom, client);
    pCode->setObjectName(QStringLiteral("PCode"));
    new ReadoutGuard(*pCode);
    pCode->hide();
    canvas.KeepHistory(&history);
    pCode->SetHistory(&history, [this](int line) { return savedLines.Text(savedSource, line); });
    connect(pCode, &CanvasView::LineWanted, this, &Form1::ShowSourceLine);
    conductor = std::make_unique<RunConductor>(session, boxes, *pCode);
    conductor->SetStopButton(toolbar1->widgetForAction(Button(CommandTables::ButtonIndex::Stop)));
    conductor->SetViewKeys([this](const QKeyEvent& key) { return ZoomKey(key); });
    CanvasControls* controls = pCode->Controls();
    connect(conductor.get(), &RunConductor::StepShown, pCode,
            [this](const RunStep& step) { pCode->ShowWatchedStep(step.n, step.line, step.text); });
    connect(conductor.get(), &RunConductor::PausedChanged, controls, &CanvasControls::SetPaused);
    connect(conductor.get(), &RunConductor::SpeedNudged, controls, &CanvasControls::NudgeSpeed);
    connect(controls, &CanvasControls::SpeedChosen, conductor.get(), &RunConductor::SetSpeed);
    conductor->SetSpeed(controls->Speed());
}

// The rooms of their own the window hands its commands to.
void Form1::createPresenters()
{
    longWork = new LongWork(pCode, *this);
    longWork->setParent(this);
    longWork->SetStopButton(toolbar1->widgetForAction(Button(CommandTables::ButtonIndex::Stop)));
    drawingMenu = new DrawingMenu(*pCode, canvas, *drawingDialog, boxes, [this] {
        return DrawingExport::ProposedPath(dialogs.Project(), dialogs.StartFolder());
    }, *this, *longWork);
    trial = new ExampleTrial(*this, boxes);
    // Try it acts on this window, never while the About box stands in for it.
    help = new HelpPresenter(*this, zoom, launcher, boxes, [this](const QString& program) {
        if (!aboutBox)
            trial->Try(program, help->Shown());
    });
    find = new FindPresenter(*text1, boxes, *this);
    recovery = std::make_unique<RecoveryOffer>(*text1, boxes, [this] { return dialogs.Project(); }, nullptr);
    preview = new LivePreview({*client, *text1, session.Driver().KeywordTable(), *pCode,
                               [this] { return PreviewStart{session.Driver(), canvas.ForeColour(), canvas.BackColour(),
                                                            session.Statements().DrawColour(), canvas.FontSize()}; },
                               zoom, [this] { PlaceControls(); }, [this](int percent) { SetZoom(percent); },
                               *Item(MenuItem::mnuLivePreview), *Item(MenuItem::mnuPreviousRun)},
                              this);
}

// What the window does before it is first shown: the driver's keyword
// table and the black drawing colour came with the session.
void Form1::load()
{
    // Start in editing mode: Run, Open and Save enabled, Stop disabled.
    SetRunMode(false);
    PlaceCanvas();
}

void Form1::placeWindow()
{
    // The window's size now follows its fixed-size client area, and the user cannot drag it.
    // adjustSize applies that size at once, since the centring below reads size().
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    if (const QScreen* screen = this->screen())
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen->availableGeometry()));
}

// The rule runs across the whole window: from outside its left edge to one
// twip short of its right one.
void Form1::SetLineEnds()
{
    const int right = client->width() * CanvasDesign::TwipsPerPixel * 100 / zoom.Percent() - 1;
    line1[0]->SetEnds(ClientLayout::RuleLeft, ClientLayout::RuleDarkY, right, ClientLayout::RuleDarkY, zoom.Percent());
    line1[1]->SetEnds(ClientLayout::RuleLeft, ClientLayout::RuleLightY, right, ClientLayout::RuleLightY, zoom.Percent());
}

bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    // The filter is installed before createRule runs, so a resize may arrive while line1 is still
    // null. The event is passed on, not consumed.
    if (watched == client && event->type() == QEvent::Resize && line1[0])
        SetLineEnds();
    return QMainWindow::eventFilter(watched, event);
}

void Form1::ShowDrawing()
{
    // The pointer is null until createCanvas. repaint draws at once, whereas update would wait for
    // the event loop, which does not run during a pause.
    if (pCode)
        pCode->repaint();
}
