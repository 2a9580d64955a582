#pragma once

#include "engine/RunSession.h"
#include "engine/SourceLineIndex.h"
#include "shell/common/CommandTables.h"
#include "shell/common/ZoomValue.h"
#include "shell/window/DrawingFirstHost.h"
#include "shell/editor/EditorPlace.h"
#include "shell/window/FirstErrorLine.h"
#include "shell/window/ProjectDialogs.h"
#include "shell/editor/SourceEditor.h"
#include "shell/help/ExampleSeat.h"
#include "statements/ImageCanvas.h"
#include "statements/RunHistory.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <memory>

class ApplicationZoom;
class CanvasView;
class DocumentLauncher;
class DrawingDialog;
class FileDialogs;
class FrmAbout1;
class DrawingMenu;
class LongWork;
class ExampleTrial;
class ExamplesMenu;
class FindPresenter;
class HelpPresenter;
class HelpWindow;
class LineControl;
class LivePreview;
class QAction;
class QKeyEvent;
class QMenu;
class QToolBar;
class RecoveryKeeper;
class RecoveryOffer;
class RunConductor;
struct MenuItemRow;

// The workbench's one working window: editor, canvas, menus and toolbar.
// It owns what lasts as long as the application: the run driver and the
// statements' state (in the session) and SavedSource. Every command is a
// menu item; a toolbar button and a key bound at the window run their
// item's command, and a command runs only while its item is enabled and
// the window is not away behind the About box. The canvas has a menu of
// its own for the drawing; without a drawing dialog of the caller's, it
// asks on the desktop's.
class Form1 : public QMainWindow, public ExampleSeat {
    Q_OBJECT
public:
    Form1(Host& host, FileDialogs& dialogs, DocumentLauncher& launcher, DrawingDialog* drawingDialog = nullptr);
    ~Form1() override;

    // The window's parts, by the names its design gives them.
    QToolBar* Toolbar1() const { return toolbar1; }
    const std::array<LineControl*, 2>& Line1() const { return line1; }
    SourceEditor* Text1() const override { return text1; }
    CanvasView* PCode() const { return pCode; }

    QAction* Item(MenuItem item) const override { return items[size_t(item)]; }
    // A toolbar button by its 1-based index; separators are buttons too.
    QAction* Button(int index) const { return buttons.value(index - 1); }
    // The About box while it shows.
    FrmAbout1* AboutBox() const;
    // The help window, once it has been asked for; it is made on first use.
    HelpWindow* HelpWindowShown() const;
    QMenu* ExamplesMenu() const;
    QAction* ShowCoordinatesItem() const;

    const QString& SavedSource() const { return savedSource; }
    const ImageCanvas& Canvas() const override { return canvas; }
    RunSession& Session() override { return session; }
    QWidget& Window() override { return *this; }
    RunConductor& Conductor() { return *conductor; }
    LivePreview& Preview() const { return *preview; }

    // Keeps a recovery copy of unsaved work in folder from now on, and
    // offers a copy that a workbench which is no longer running left there,
    // once the window is on the screen. Without this call nothing is kept.
    void KeepRecoveryCopies(const QString& folder);
    RecoveryKeeper* Recovery() const;

    // The view size in percent, until the workbench closes: the whole window,
    // its fonts, icons and canvas grow by it. A size the screen's available
    // area cannot hold gives way to the largest that it can; the Tools menu
    // says which sizes those are.
    int ZoomPercent() const { return zoom.Percent(); }
    void SetZoom(int percent);

    // The click of a menu item, and of a toolbar button by index.
    void Click(MenuItem item) override;
    void ButtonClick(int index);
    // Opens the project name as Open Project would once name is chosen.
    void OpenFile(const QString& name);

signals:
    // Exit was confirmed or the window was closed: the application ends.
    void ApplicationEnds();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createClientArea();
    void createActions();
    void createWindowKeys();
    void createMenus();
    void createToolbar();
    void takeThemePictures();
    // The window's own icon, once: after the first paint, or when the About box
    // asks for it before then.
    void TakeWindowIcon();
    void createRule();
    void createEditor();
    void createCanvas();
    void createPresenters();
    void load();
    void placeWindow();
    void createZoomItems(QMenu& menu);
    void ZoomTo(MenuItem sizeItem);
    bool ZoomKey(const QKeyEvent& key);

    void PlaceControls();
    void PlaceToolbar();
    void PlaceCanvas();
    void SetEditorFont();
    void ZoomIcons();
    void FollowZoom(int percent);
    void ShowZoomItems();

    void SetLineEnds();
    void ShowDrawing();
    void SetRunMode(bool running);


    void Open();
    void TakeOpenedText(const std::optional<QString>& text);
    void Save();
    void Exit();
    void Run(bool watched = false);
    void Stop();
    // Back in the editor with the caret on line, marked as an error's line
    // is; a run under way is stopped first.
    void ShowSourceLine(int line);
    void About();
    void Edit(const QString& word);
    void TakeExample(const QString& text);

    ProjectDialogs dialogs;
    DocumentLauncher& launcher;
    std::unique_ptr<DrawingDialog> desktopDrawingDialog;
    DrawingDialog* drawingDialog;
    ImageCanvas canvas;
    // What the runs drew, step by step, for the canvas's timeline.
    RunHistory history;
    SourceLineIndex savedLines;   // the strip's lines of SavedSource
    DrawingFirstHost boxes;
    // The run's own host: it keeps the first line an error named.
    FirstErrorLine runHost;
    RunSession session;
    QString savedSource;
    EditorPlace placeBeforeRun;
    // Goes with the window's members, before the editor whose document it watches.
    std::unique_ptr<RecoveryOffer> recovery;
    std::unique_ptr<RunConductor> conductor;

    QToolBar* toolbar1 = nullptr;
    std::array<LineControl*, 2> line1{};
    SourceEditor* text1 = nullptr;
    CanvasView* pCode = nullptr;
    QWidget* client = nullptr;
    std::array<QAction*, MenuItemCount> items{};
    QList<QAction*> buttons;
    QPointer<FrmAbout1> aboutBox;
    ::ExamplesMenu* examples = nullptr;
    DrawingMenu* drawingMenu = nullptr;
    LongWork* longWork = nullptr;   // Save Drawing As and Print Drawing, off the thread
    HelpPresenter* help = nullptr;
    ExampleTrial* trial = nullptr;
    FindPresenter* find = nullptr;
    LivePreview* preview = nullptr;
    ZoomValue zoom;
    std::unique_ptr<ApplicationZoom> applicationZoom;
};
