#include "shell/editor/Contrast.h"

#include <cmath>
#include <initializer_list>

namespace {
double Linear(unsigned channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

unsigned Channel(Contrast::Rgb colour, int shift)
{
    return (colour >> shift) & 0xFF;
}
}

double Contrast::Luminance(Rgb colour)
{
    return 0.2126 * Linear(Channel(colour, 16)) + 0.7152 * Linear(Channel(colour, 8))
           + 0.0722 * Linear(Channel(colour, 0));
}

double Contrast::Ratio(Rgb a, Rgb b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return la > lb ? (la + 0.05) / (lb + 0.05) : (lb + 0.05) / (la + 0.05);
}

Contrast::Rgb Contrast::Mix(Rgb from, Rgb to, double t)
{
    Rgb mixed = 0;
    for (const int shift : {16, 8, 0}) {
        const double f = Channel(from, shift), g = Channel(to, shift);
        mixed |= Rgb(std::lround(f + (g - f) * t)) << shift;
    }
    return mixed;
}

// Moving towards the far end only raises the ratio once the colour has
// passed base's luminance, and a colour that starts short of minimum has
// not: so the colours that stand minimum are the moves from some t to 1,
// and halving finds the least. The far end itself stands at least 4.58:1
// against any base.
Contrast::Rgb Contrast::AtLeast(Rgb colour, Rgb base, double minimum)
{
    colour &= 0xFFFFFF;
    if (Ratio(colour, base) >= minimum)
        return colour;
    const Rgb end = Ratio(0x000000, base) > Ratio(0xFFFFFF, base) ? 0x000000 : 0xFFFFFF;
    double low = 0, high = 1;
    for (int step = 0; step < 24; ++step) {
        const double middle = (low + high) / 2;
        (Ratio(Mix(colour, end, middle), base) >= minimum ? high : low) = middle;
    }
    return Mix(colour, end, high);
}
