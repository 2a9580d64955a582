#pragma once

#include <array>
#include <optional>
#include <span>

// Every command of the window is a menu item; a toolbar button only names
// the item whose command it runs, and a key bound at the window only names
// the item whose command it stands for.
enum class MenuItem {
    mnuOpen, mnuSave, mnuEx,
    mnuCut, mnuCopy, mnuPaste, mnuAll, mnuFindTxt,
    mnuComp, mnuStopComp,
    mnuGuid, mnuAbout,
    mnuFindAgain, mnuKeyHelp,
    mnuNextProblem, mnuPrevProblem,
    mnuWatch,
    mnuZoomIn, mnuZoomOut,
    mnuZoom100, mnuZoom125, mnuZoom150, mnuZoom200, mnuZoom250, mnuZoom300,
    mnuLivePreview, mnuPreviousRun, mnuNumberUp, mnuNumberDown, mnuColourNames,
    mnuKeys,
    mnuFixLine,
};
// Keep in step with the last item above.
inline constexpr int MenuItemCount = int(MenuItem::mnuFixLine) + 1;

// A row without a command is a separator, or the Examples submenu, which
// the window fills from the examples folder when it first opens. No item
// carries a shortcut of its own: keys are the window's (WindowKeys).
struct MenuItemRow {
    const char* name;
    const char* caption;
    std::optional<MenuItem> command;
    bool submenu = false;
};

struct MenuRow {
    const char* name;
    const char* caption;
    std::span<const MenuItemRow> items;
};

struct ToolbarButtonRow {
    int index;                        // 1-based, left to right
    const char* text;                 // the tooltip; nullptr for a separator
    int picture;                      // in ImageList1, 1-based; 0 for none
    std::optional<MenuItem> command;  // the item whose command the button runs
};

// A key bound at the window, in the form QKeySequence reads ("Ctrl+O").
// It runs its item's command as a click on the item would, so it does
// nothing while the item is disabled.
struct WindowKeyRow {
    const char* key;
    MenuItem command;
};

namespace CommandTables {
// The window's own four menus, exactly as designed. Cut and Copy share
// their access key.
inline constexpr std::array<MenuItemRow, 4> FileItems{{
    {"mnuOpen", "&Open Project", MenuItem::mnuOpen},
    {"mnuSave", "&Save Project", MenuItem::mnuSave},
    {"mnuBlank", "-", std::nullopt},
    {"mnuEx", "E&xit", MenuItem::mnuEx},
}};
inline constexpr std::array<MenuItemRow, 6> EditItems{{
    {"mnuCut", "&Cut", MenuItem::mnuCut},
    {"mnuCopy", "&Copy", MenuItem::mnuCopy},
    {"mnuPaste", "&Paste", MenuItem::mnuPaste},
    {"mnuAll", "Select &All", MenuItem::mnuAll},
    {"mnuBlank2", "-", std::nullopt},
    {"mnuFindTxt", "&Find Text", MenuItem::mnuFindTxt},
}};
inline constexpr std::array<MenuItemRow, 2> CompileItems{{
    {"mnuComp", "C&ompile", MenuItem::mnuComp},
    {"mnuStopComp", "&Stop Compile", MenuItem::mnuStopComp},
}};
inline constexpr std::array<MenuItemRow, 2> HelpItems{{
    {"mnuGuid", "&See Help Guid", MenuItem::mnuGuid},
    {"mnuAbout", "&About QZ++", MenuItem::mnuAbout},
}};

// Everything the workbench offers beyond those four menus, one row an
// item; each item shows its first key from WindowKeys. Watch It Draw runs
// as Compile does, a step at a time; the view sizes last until the
// workbench closes, and the size items are in step with Zoom::Percents.
// Live Preview and Show Previous Run are checked while on, for the session;
// Number Up and Down, with Shift ten times as far, change the number at
// the caret, Colour Names offers the palette for the colour name on the
// caret's line. The list of keys stays last, after a separator.
inline constexpr std::array<MenuItemRow, 26> ToolsItems{{
    {"mnuWatch", "&Watch It Draw", MenuItem::mnuWatch},
    {"mnuBlank5", "-", std::nullopt},
    {"mnuFindAgain", "Find A&gain", MenuItem::mnuFindAgain},
    {"mnuNextProblem", "&Next Problem", MenuItem::mnuNextProblem},
    {"mnuPrevProblem", "P&revious Problem", MenuItem::mnuPrevProblem},
    {"mnuFixLine", "&Fix This Line", MenuItem::mnuFixLine},
    {"mnuBlank4", "-", std::nullopt},
    {"mnuKeyHelp", "Help on &Keyword", MenuItem::mnuKeyHelp},
    {"mnuExamples", "&Examples", std::nullopt, true},
    {"mnuBlank6", "-", std::nullopt},
    {"mnuZoomIn", "Zoom &In", MenuItem::mnuZoomIn},
    {"mnuZoomOut", "Zoom &Out", MenuItem::mnuZoomOut},
    {"mnuZoom100", "&100 %", MenuItem::mnuZoom100},
    {"mnuZoom125", "125 %", MenuItem::mnuZoom125},
    {"mnuZoom150", "150 %", MenuItem::mnuZoom150},
    {"mnuZoom200", "&200 %", MenuItem::mnuZoom200},
    {"mnuZoom250", "250 %", MenuItem::mnuZoom250},
    {"mnuZoom300", "&300 %", MenuItem::mnuZoom300},
    {"mnuBlank7", "-", std::nullopt},
    {"mnuLivePreview", "Li&ve Preview", MenuItem::mnuLivePreview},
    {"mnuPreviousRun", "Show &Previous Run", MenuItem::mnuPreviousRun},
    {"mnuNumberUp", "Number &Up", MenuItem::mnuNumberUp},
    {"mnuNumberDown", "Number &Down", MenuItem::mnuNumberDown},
    {"mnuColourNames", "&Colour Names", MenuItem::mnuColourNames},
    {"mnuBlank3", "-", std::nullopt},
    {"mnuKeys", "&List of Keys", MenuItem::mnuKeys},
}};

// The further menu stands between Compile and Help.
inline constexpr std::array<MenuRow, 5> MenuBar{{
    {"mnufile", "&File", FileItems},
    {"mnuEdit", "&Edit", EditItems},
    {"mnuComp1", "&Compile", CompileItems},
    {"mnuTools", "&Tools", ToolsItems},
    {"mnuHelp", "&Help", HelpItems},
}};

inline constexpr std::array<ToolbarButtonRow, 12> ToolbarButtons{{
    {1, "Open Project", 1, MenuItem::mnuOpen},
    {2, "Save Project", 2, MenuItem::mnuSave},
    {3, nullptr, 0, std::nullopt},
    {4, "Cut", 9, MenuItem::mnuCut},
    {5, "Copy", 10, MenuItem::mnuCopy},
    {6, "Paste", 11, MenuItem::mnuPaste},
    {7, "Find Text", 12, MenuItem::mnuFindTxt},
    {8, nullptr, 0, std::nullopt},
    {9, "Run", 3, MenuItem::mnuComp},
    {10, "Stop", 4, MenuItem::mnuStopComp},
    {11, "About", 5, MenuItem::mnuAbout},
    {12, "Exit", 6, MenuItem::mnuEx},
}};

// The keys bound at the window, one row a key; an item's first row is the
// key its menu shows. Cut, Copy, Paste, Select All, Undo and Redo are the
// editor's own keys (Ctrl+X, Ctrl+C, Ctrl+V, Ctrl+A, Ctrl+Z, Ctrl+Y and
// Ctrl+Shift+Z), which it keeps. During a run Esc and Shift+F5 reach Stop
// through the run's own gate. Ctrl+Alt with the arrows switches
// workspaces on several desktops: the number keys are Alt with them.
inline constexpr std::array<WindowKeyRow, 22> WindowKeys{{
    {"Ctrl+O", MenuItem::mnuOpen},
    {"Ctrl+S", MenuItem::mnuSave},
    {"Ctrl+Q", MenuItem::mnuEx},
    {"Ctrl+F", MenuItem::mnuFindTxt},
    {"F5", MenuItem::mnuComp},
    {"Esc", MenuItem::mnuStopComp},
    {"Shift+F5", MenuItem::mnuStopComp},
    {"F6", MenuItem::mnuWatch},
    {"F3", MenuItem::mnuFindAgain},
    {"F8", MenuItem::mnuNextProblem},
    {"Shift+F8", MenuItem::mnuPrevProblem},
    {"F1", MenuItem::mnuKeyHelp},
    {"Ctrl++", MenuItem::mnuZoomIn},
    {"Ctrl+=", MenuItem::mnuZoomIn},
    {"Ctrl+-", MenuItem::mnuZoomOut},
    {"Ctrl+0", MenuItem::mnuZoom100},
    {"Ctrl+.", MenuItem::mnuFixLine},
    {"Alt+Up", MenuItem::mnuNumberUp},
    {"Alt+Shift+Up", MenuItem::mnuNumberUp},
    {"Alt+Down", MenuItem::mnuNumberDown},
    {"Alt+Shift+Down", MenuItem::mnuNumberDown},
    {"Ctrl+Shift+C", MenuItem::mnuColourNames},
}};

// The buttons that Run and Stop switch.
namespace ButtonIndex {
inline constexpr int Open = 1;
inline constexpr int Save = 2;
inline constexpr int Run = 9;
inline constexpr int Stop = 10;
}

// The command of a toolbar button; none for a separator or an index that
// names no button.
std::optional<MenuItem> CommandOfButton(int index);
// The key an item shows in its menu: its first in WindowKeys, or null.
const char* ShownKeyOf(MenuItem item);
}
