#pragma once

#include "statements/Canvas.h"

#include <QList>
#include <QStringList>
#include <QStringView>
#include <optional>

// The colour names (tested in their order, upper case) and the mode numbers
// with the font size each selects, in points.
namespace AttributeTables {
// The name is compared after its conversion to upper case.
std::optional<Colour> ColourByName(QStringView name);
std::optional<float> FontSizeOfMode(int mode);

// The colour names in their order, as compared (upper case), and the mode
// numbers that select a size, in their order.
QStringList ColourNames();
QList<int> ModeNumbers();

inline constexpr Colour White = 0xFFFFFF;
}
