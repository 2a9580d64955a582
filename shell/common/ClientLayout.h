#pragma once

#include "statements/CanvasDesign.h"

#include <QRect>

// Where the window's controls stand, in twips as designed; the screen has
// CanvasDesign::TwipsPerPixel twips to a pixel.
namespace ClientLayout {
// The face of labels and buttons, asked for by name; fontconfig picks the closest.
inline constexpr const char* FormFont = "MS Sans Serif";

inline constexpr int Width = 7500;
inline constexpr int Height = 4515;
inline constexpr int ToolbarHeight = 390;

// The etched rule under the toolbar: a dark line over a light one.
inline constexpr int RuleLeft = -315;
inline constexpr int RuleDarkY = 405;
inline constexpr int RuleLightY = 420;
inline constexpr int RuleDarkColour = 3;   // system colour numbers
inline constexpr int RuleLightColour = 0;

inline constexpr int EditorLeft = 15;
inline constexpr int EditorTop = 495;
inline constexpr int EditorWidth = 7470;
inline constexpr int EditorHeight = 3915;
inline constexpr const char* EditorFont = "Courier New";
inline constexpr double EditorPoints = 8.25;
inline constexpr int EditorTabColumns = 8;
static_assert(EditorLeft == CanvasDesign::Left && EditorTop == CanvasDesign::Top
                  && EditorWidth == CanvasDesign::Width && EditorHeight == CanvasDesign::Height,
              "the canvas is designed to take the editor's place");

// Twips to pixels at a zoom of percent (100: the window as designed),
// rounding towards minus infinity so that a place left of the client area
// stays left of it. Every place and size of the window comes from here, so
// a zoomed window keeps the designed proportions.
constexpr int Pixels(int twips, int percent)
{
    const long long scaled = (long long)twips * percent;
    const long long p = (long long)CanvasDesign::TwipsPerPixel * 100;
    return int(scaled >= 0 ? scaled / p : -((-scaled + p - 1) / p));
}

constexpr int Pixels(int twips)
{
    return Pixels(twips, 100);
}

constexpr QRect PixelRect(int left, int top, int width, int height, int percent = 100)
{
    return QRect(Pixels(left, percent), Pixels(top, percent), Pixels(width, percent), Pixels(height, percent));
}
}
