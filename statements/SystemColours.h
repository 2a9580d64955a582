#pragma once

#include "statements/Canvas.h"

#include <QColor>

// A colour value with the high bit set names the desktop's display colour n
// (its low byte). The canvas keeps no link to the live desktop theme: these
// are the classic scheme's values, so a drawing looks the same wherever it
// runs. A number past the table gives black.
namespace SystemColours {
inline constexpr Colour SystemFlag = 0x80000000u;
inline constexpr int Desktop = 1;
inline constexpr int InactiveCaption = 3;
inline constexpr int MenuText = 7;
inline constexpr int ScrollBar = 0;

QColor Resolve(Colour colour);
// The same colour as Resolve gives it, as a pixel value.
QRgb ResolveRgb(Colour colour);
}
