#pragma once

#include "statements/Canvas.h"

// The canvas as it is designed: its place on the window, its size, its
// scale and its drawing settings at load.
namespace CanvasDesign {
inline constexpr int TwipsPerPixel = 15;
inline constexpr int Left = 15;        // twips, the editor's left
inline constexpr int Top = 495;        // twips, the editor's top
inline constexpr int Width = 7470;     // twips, the editor's width
inline constexpr int Height = 3915;    // twips, as designed
inline constexpr int PixelWidth = Width / TwipsPerPixel;    // 498
inline constexpr int PixelHeight = Height / TwipsPerPixel;  // 261
inline constexpr int DrawWidth = 2;    // pixels
inline constexpr float FontSize = 9.75f;  // points, the design size
inline constexpr const char* FontFamily = "MS Sans Serif";
inline constexpr bool FontBold = true;
inline constexpr int Dpi = 96;

// Default colours of a picture box: the button face behind the button text.
inline constexpr Colour BackColour = 0x8000000F;
inline constexpr Colour ForeColour = 0x80000012;
}
