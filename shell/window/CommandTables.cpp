/*
 * Looks a toolbar button's command up by searching the table for its index.
 */
#include "shell/window/CommandTables.h"

std::optional<MenuItem> CommandTables::CommandOfButton(int index)
{
    for (const ToolbarButtonRow& row : ToolbarButtons)
        if (row.index == index)
            return row.command;
    return std::nullopt;
}
