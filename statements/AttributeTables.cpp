/*
 * Looks up colour names and font-size modes by walking two small constant tables, and lists the
 * keys of those tables in their order. An unknown name or mode gives nullopt, so the caller
 * decides what a miss means. Lookups and lists read the same tables, so an entry added to a table
 * shows up in both.
 */
#include "statements/AttributeTables.h"

#include <algorithm>
#include <array>

namespace {
struct NamedColour {
    const char16_t* name;
    Colour value;
};

// A new name must be in upper case, because a converted name is compared with it exactly.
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

namespace {
bool IsAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}
}

std::optional<Colour> AttributeTables::ColourByName(QStringView name)
{
    // An ASCII name is compared without a copy. Any other goes through the
    // full conversion, which may turn a letter outside ASCII into one of
    // the names' letters.
    const QString upper = IsAscii(name) ? QString() : name.toString().toUpper();
    // An empty name counts as ASCII, leaves upper null and matches no entry by size.
    for (const NamedColour& colour : Colours) {
        const QStringView wanted(colour.name);
        const bool same = upper.isNull()
            ? name.size() == wanted.size() && name.compare(wanted, Qt::CaseInsensitive) == 0
            : upper == wanted;
        if (same)
            return colour.value;
    }
    return std::nullopt;
}

std::optional<float> AttributeTables::FontSizeOfMode(int mode)
{
    // Only an exact match counts: 12 gives 16 points, 11 gives nullopt.
    for (const ModeSize& size : Modes)
        if (size.mode == mode)
            return size.points;
    return std::nullopt;
}

QStringList AttributeTables::ColourNames()
{
    QStringList names;
    for (const NamedColour& colour : Colours)
        names.append(QString::fromUtf16(colour.name));
    return names;
}

QList<int> AttributeTables::ModeNumbers()
{
    QList<int> numbers;
    for (const ModeSize& size : Modes)
        numbers.append(size.mode);
    return numbers;
}
