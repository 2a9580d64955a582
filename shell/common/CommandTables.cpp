/*
 * Scans the constant tables from the top and takes the first match, so the row order in WindowKeys
 * decides which key a menu shows.
 */
#include "shell/common/CommandTables.h"

std::optional<MenuItem> CommandTables::CommandOfButton(int index)
{
    for (const ToolbarButtonRow& row : ToolbarButtons)
        if (row.index == index)
            return row.command;
    return std::nullopt;
}

const char* CommandTables::ShownKeyOf(MenuItem item)
{
    for (const WindowKeyRow& row : WindowKeys)
        if (row.command == item)
            return row.key;
    return nullptr;
}

