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

// Twips to pixels, rounding towards minus infinity so that a place left of
// the client area stays left of it.
constexpr int Pixels(int twips)
{
    const int p = CanvasDesign::TwipsPerPixel;
    return twips >= 0 ? twips / p : -((-twips + p - 1) / p);
}

constexpr QRect PixelRect(int left, int top, int width, int height)
{
    return QRect(Pixels(left), Pixels(top), Pixels(width), Pixels(height));
}
}
