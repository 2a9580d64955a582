#include "statements/SystemColours.h"

#include <array>

namespace {
// Display colours 0 to 30 as 0xRRGGBB, in the order of their numbers.
constexpr std::array<QRgb, 31> ClassicScheme = {
    0xC0C0C0, // 0 scroll bar
    0x008080, // 1 desktop
    0x000080, // 2 active title bar
    0x808080, // 3 inactive title bar
    0xC0C0C0, // 4 menu
    0xFFFFFF, // 5 window
    0x000000, // 6 window frame
    0x000000, // 7 menu text
    0x000000, // 8 window text
    0xFFFFFF, // 9 title text
    0xC0C0C0, // 10 active border
    0xC0C0C0, // 11 inactive border
    0x808080, // 12 application workspace
    0x000080, // 13 highlight
    0xFFFFFF, // 14 highlighted text
    0xC0C0C0, // 15 button face
    0x808080, // 16 button shadow
    0x808080, // 17 grey text
    0x000000, // 18 button text
    0xC0C0C0, // 19 inactive title text
    0xFFFFFF, // 20 button highlight
    0x000000, // 21 dark 3-D shadow
    0xDFDFDF, // 22 3-D light
    0x000000, // 23 tooltip text
    0xFFFFE1, // 24 tooltip background
    0xC0C0C0, // 25 (unused)
    0x0000FF, // 26 hot-tracked item
    0x1084D0, // 27 active title gradient
    0xB5B5B5, // 28 inactive title gradient
    0x000080, // 29 menu highlight
    0xC0C0C0, // 30 menu bar
};
}

QColor SystemColours::Resolve(Colour colour)
{
    if (colour & SystemFlag) {
        const Colour n = colour & ~SystemFlag;
        return n < ClassicScheme.size() ? QColor::fromRgb(ClassicScheme[n]) : QColor(Qt::black);
    }
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

QRgb SystemColours::ResolveRgb(Colour colour)
{
    // Made in place: the colour's constructor checks each channel's range,
    // which a byte is always in.
    if (colour & SystemFlag) {
        const Colour n = colour & ~SystemFlag;
        return n < ClassicScheme.size() ? ClassicScheme[n] | 0xFF000000u : qRgb(0, 0, 0);
    }
    return qRgb(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}
