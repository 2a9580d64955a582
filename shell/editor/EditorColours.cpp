#include "shell/editor/EditorColours.h"

#include "shell/editor/Contrast.h"

#include <QPalette>

namespace {
using Contrast::Rgb;

// The keyword colours, in KeywordSpan::Kind's order, for a light page and a
// dark one: statements blue, "#BEGIN" green, "END." (a marker that never
// runs) magenta.
constexpr Rgb LightKeywords[] = {0x00007F, 0x006400, 0x8B008B};
constexpr Rgb DarkKeywords[] = {0x8CB4FF, 0x7FD77F, 0xF08CF0};
constexpr Rgb LightErrorMark = 0xC00000;
constexpr Rgb DarkErrorMark = 0xFF8080;
constexpr Rgb LightJumpMark = 0x0050D0;
constexpr Rgb DarkJumpMark = 0x80B0FF;
// How far the unstressed numbers and the rule lean from the text to the page.
constexpr double NumberFade = 0.45;
constexpr double RuleFade = 0.5;
// The error line's tint: mostly page, a little mark.
constexpr double ErrorLineTint = 0.18;

Rgb ToRgb(const QColor& colour)
{
    return colour.rgb() & 0xFFFFFF;
}

QColor Readable(Rgb colour, Rgb base)
{
    return QColor::fromRgb(0xFF000000 | Contrast::AtLeast(colour, base));
}
}

bool EditorColours::IsDark(const QPalette& palette)
{
    return Contrast::Luminance(ToRgb(palette.color(QPalette::Text)))
           > Contrast::Luminance(ToRgb(palette.color(QPalette::Base)));
}

EditorColours EditorColours::ForPalette(const QPalette& palette)
{
    const Rgb base = ToRgb(palette.color(QPalette::Base));
    const Rgb text = ToRgb(palette.color(QPalette::Text));
    const bool dark = IsDark(palette);
    EditorColours colours;
    for (size_t kind = 0; kind < colours.keyword.size(); ++kind)
        colours.keyword[kind] = Readable(dark ? DarkKeywords[kind] : LightKeywords[kind], base);
    colours.currentNumber = Readable(text, base);
    colours.number = Readable(Contrast::Mix(text, base, NumberFade), base);
    colours.rule = Readable(Contrast::Mix(text, base, RuleFade), base);
    const Rgb mark = Contrast::AtLeast(dark ? DarkErrorMark : LightErrorMark, base);
    colours.errorMark = QColor::fromRgb(0xFF000000 | mark);
    // The tint leans back towards the page until the text reads on it.
    const Rgb tint = Contrast::Mix(base, mark, ErrorLineTint);
    colours.errorLine = QColor::fromRgb(0xFF000000 | Contrast::AtLeast(tint, text));
    const Rgb jump = Contrast::AtLeast(dark ? DarkJumpMark : LightJumpMark, base);
    colours.jumpLine = QColor::fromRgb(0xFF000000 | Contrast::AtLeast(Contrast::Mix(base, jump, ErrorLineTint), text));
    return colours;
}
