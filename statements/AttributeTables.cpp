#include "statements/AttributeTables.h"

#include <array>

namespace {
struct NamedColour {
    const char16_t* name;
    Colour value;
};

constexpr std::array<NamedColour, 9> Colours = {{
    {u"CLRED", 0x0000FF},
    {u"CLBLUE", 0xFF0000},
    {u"CLGREEN", 0x00FF00},
    {u"CLBLACK", 0x000000},
    {u"CLYELLOW", 0x00FFFF},
    {u"CLWHITE", 0xFFFFFF},
    {u"CLDESKTOP", 0x80000001},
    {u"CLCYAN", 0xFFFF00},
    {u"CLMAGENTA", 0xFF00FF},
}};

struct ModeSize {
    int mode;
    float points;
};

// Mode 10 selects 5 points, not 10.
constexpr std::array<ModeSize, 4> Modes = {{{10, 5.0f}, {12, 16.0f}, {13, 18.0f}, {16, 20.0f}}};
}

std::optional<Colour> AttributeTables::ColourByName(QStringView upperName)
{
    for (const NamedColour& colour : Colours)
        if (upperName == QStringView(colour.name))
            return colour.value;
    return std::nullopt;
}

std::optional<float> AttributeTables::FontSizeOfMode(int mode)
{
    for (const ModeSize& size : Modes)
        if (size.mode == mode)
            return size.points;
    return std::nullopt;
}
