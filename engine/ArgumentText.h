#pragma once

#include <QStringView>
#include <optional>

// The arguments the driver cuts after a line's first "=". line is the
// trimmed line and holds an "="; e is the place of that "=", from 1.

// The colour text of TextColour and BkColour: positions e + 1 to L - 1,
// the line's last character left out. Empty optional when the "=" is the
// last character: that cut would need a negative length.
std::optional<QStringView> ColourText(QStringView line);

// The delay text: at most L - 2 characters from the "=" on, less their
// first and then their last character. Empty optional when nothing is
// left to take the last character from.
std::optional<QStringView> DelayText(QStringView line);

// The position text of CurrentX and CurrentY: everything after the "=".
QStringView PositionText(QStringView line);
