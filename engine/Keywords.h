#pragma once

#include "statements/CanvasDesign.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstddef>

// The language's keywords, in the order each line tests them. The index is
// the keyword's number; "#BEGIN" counts only on line 1 and "END." is kept in
// the table but never runs. No keyword is a substring of another. A new
// keyword is a number here and a row below; the driver's steps are indexed
// by the same number and say so at compile time when one is missing.
namespace Keyword {
enum Index {
    Begin = 0,
    TextOut = 1,
    Mode = 2,
    TextColour = 3,
    ShowMessage = 4,
    Plot = 5,
    Beep = 6,
    Cls = 7,
    DrawLine = 8,
    End = 9,
    BkColour = 10,
    CurrentX = 11,
    CurrentY = 12,
    DrawEllipse = 13,
    Delay = 14,
    Count = 15
};

// One row per keyword, indexed by its number: its text as the keyword
// table spells it (and as the guide heads its section), and what its
// statement does, in a note's words ("" for the two markers), and how many
// of its numbers' units one canvas pixel is when one drags them in the
// editor (15 twips, 1 pixel; Delay's tenths one a pixel; 0 for none). The
// driver's steps (RunDriver.cpp) are indexed by the same number.
struct Row {
    Index index;
    const char* text;
    const char* does;
    int unitsPerPixel = 0;
};

inline constexpr std::array<Row, Count> Rows = {{
    {Begin, "#BEGIN", ""},
    {TextOut, "TextOut", "prints text on the canvas"},
    {Mode, "Mode", "changes the text size"},
    {TextColour, "TextColour", "changes the text colour"},
    {ShowMessage, "ShowMessage", "shows a message box"},
    {Plot, "Plot", "draws a point", CanvasDesign::TwipsPerPixel},
    {Beep, "Beep", "beeps"},
    {Cls, "Cls", "clears the canvas"},
    {DrawLine, "DrawLine", "draws a line", 1},
    {End, "END.", ""},
    {BkColour, "BkColour", "changes the background colour"},
    {CurrentX, "CurrentX", "sets where text starts across", CanvasDesign::TwipsPerPixel},
    {CurrentY, "CurrentY", "sets where text starts down", CanvasDesign::TwipsPerPixel},
    {DrawEllipse, "DrawEllipse", "draws a circle", CanvasDesign::TwipsPerPixel},
    {Delay, "Delay", "pauses", 1},
}};

constexpr bool RowsStandAtTheirNumbers()
{
    for (std::size_t i = 0; i < Rows.size(); ++i)
        if (Rows[i].index != int(i))
            return false;
    return true;
}
static_assert(RowsStandAtTheirNumbers(), "each keyword's row stands at its number");

// The keyword table: every keyword's text, in the order each line tests them.
inline const QStringList& Texts()
{
    static const QStringList texts = [] {
        QStringList all;
        for (const Row& row : Rows)
            all.append(QLatin1String(row.text));
        return all;
    }();
    return texts;
}

// What the keyword's statement does; empty for the markers.
constexpr const char* Does(int index) { return Rows[std::size_t(index)].does; }

// The statement keywords that run, in the order a line tests them.
constexpr bool IsStatement(int index) { return index != Begin && index != End; }
}
