#pragma once

#include <array>
#include <optional>
#include <span>

// Every command of the window is a menu item; a toolbar button only names
// the item whose command it runs.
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
};
// Keep in step with the last item above.
inline constexpr int MenuItemCount = int(MenuItem::mnuZoom300) + 1;

// A row without a command is a separator, or the Examples submenu, which
// the window fills from the examples folder when it first opens.
struct MenuItemRow {
    const char* name;
    const char* caption;
    std::optional<MenuItem> command;
    // Shortcuts in the form QKeySequence reads ("Ctrl+O"); none when null.
    // They sit beside the access keys and run the item's command, so a
    // disabled item's shortcut does nothing.
    const char* shortcut = nullptr;
    const char* otherShortcut = nullptr;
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

namespace CommandTables {
// Cut and Copy share their access key; their shortcuts are the editor's
// own Ctrl+X and Ctrl+C, which it keeps.
inline constexpr std::array<MenuItemRow, 4> FileItems{{
    {"mnuOpen", "&Open Project", MenuItem::mnuOpen, "Ctrl+O"},
    {"mnuSave", "&Save Project", MenuItem::mnuSave, "Ctrl+S"},
    {"mnuBlank", "-", std::nullopt},
    {"mnuEx", "E&xit", MenuItem::mnuEx, "Ctrl+Q"},
}};
inline constexpr std::array<MenuItemRow, 10> EditItems{{
    {"mnuCut", "&Cut", MenuItem::mnuCut},
    {"mnuCopy", "&Copy", MenuItem::mnuCopy},
    {"mnuPaste", "&Paste", MenuItem::mnuPaste},
    {"mnuAll", "Select &All", MenuItem::mnuAll},
    {"mnuBlank2", "-", std::nullopt},
    {"mnuFindTxt", "&Find Text", MenuItem::mnuFindTxt, "Ctrl+F"},
    {"mnuFindAgain", "Find A&gain", MenuItem::mnuFindAgain, "F3"},
    {"mnuBlank4", "-", std::nullopt},
    {"mnuNextProblem", "&Next Problem", MenuItem::mnuNextProblem, "F8"},
    {"mnuPrevProblem", "P&revious Problem", MenuItem::mnuPrevProblem, "Shift+F8"},
}};
// Escape stops a run: Stop Compile is enabled in run mode only. Watch It
// Draw runs as Compile does, a step at a time.
inline constexpr std::array<MenuItemRow, 4> CompileItems{{
    {"mnuComp", "C&ompile", MenuItem::mnuComp, "F5"},
    {"mnuStopComp", "&Stop Compile", MenuItem::mnuStopComp, "Shift+F5", "Esc"},
    {"mnuBlank5", "-", std::nullopt},
    {"mnuWatch", "&Watch It Draw", MenuItem::mnuWatch, "F6"},
}};
// The view sizes, kept until the workbench closes; the size items are in
// step with Zoom::Percents.
inline constexpr std::array<MenuItemRow, 9> ViewItems{{
    {"mnuZoomIn", "Zoom &In", MenuItem::mnuZoomIn, "Ctrl++", "Ctrl+="},
    {"mnuZoomOut", "Zoom &Out", MenuItem::mnuZoomOut, "Ctrl+-"},
    {"mnuBlank6", "-", std::nullopt},
    {"mnuZoom100", "&100 %", MenuItem::mnuZoom100, "Ctrl+0"},
    {"mnuZoom125", "125 %", MenuItem::mnuZoom125},
    {"mnuZoom150", "150 %", MenuItem::mnuZoom150},
    {"mnuZoom200", "&200 %", MenuItem::mnuZoom200},
    {"mnuZoom250", "250 %", MenuItem::mnuZoom250},
    {"mnuZoom300", "&300 %", MenuItem::mnuZoom300},
}};
inline constexpr std::array<MenuItemRow, 5> HelpItems{{
    {"mnuGuid", "&See Help Guid", MenuItem::mnuGuid},
    {"mnuKeyHelp", "Help on &Keyword", MenuItem::mnuKeyHelp, "F1"},
    {"mnuExamples", "&Examples", std::nullopt, nullptr, nullptr, true},
    {"mnuBlank3", "-", std::nullopt},
    {"mnuAbout", "&About QZ++", MenuItem::mnuAbout},
}};

inline constexpr std::array<MenuRow, 5> MenuBar{{
    {"mnufile", "&File", FileItems},
    {"mnuEdit", "&Edit", EditItems},
    {"mnuComp1", "&Compile", CompileItems},
    {"mnuView", "&View", ViewItems},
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
}
