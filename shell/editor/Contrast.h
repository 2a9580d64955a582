#pragma once

#include <cstdint>

// Contrast between two colours as the accessibility guidelines measure it
// (relative luminance of sRGB, ratios from 1:1 to 21:1). No toolkit types:
// a colour is 0xRRGGBB; any alpha byte is ignored.
namespace Contrast {
using Rgb = std::uint32_t;

// The ratio that normal-size text needs against its background.
inline constexpr double Readable = 4.5;

double Luminance(Rgb colour);
double Ratio(Rgb a, Rgb b);
// from moved towards to by t (0 stays at from, 1 is to), channel by channel.
Rgb Mix(Rgb from, Rgb to, double t);
// colour where it already stands minimum against base; else the least move
// of it towards black or white (whichever stands further from base) that does.
Rgb AtLeast(Rgb colour, Rgb base, double minimum = Readable);
}
