#pragma once

#include <QString>

// What a box can show of a text. A program may hand a box megabytes; no
// screen holds more than a few thousand characters in some dozens of
// lines, and laying out the rest would keep the box from opening for many
// seconds. The text shown is the first lines, each cut to what a line of
// a screen holds, with an ellipsis wherever something was left out. The
// program itself still gets the whole text's answer.
namespace ShownText {
inline constexpr qsizetype MaxLines = 40;
inline constexpr qsizetype MaxLineLength = 300;
inline constexpr qsizetype MaxTitleLength = 200;
inline constexpr QChar Ellipsis = QChar(0x2026);

// The text as a box shows it: text itself when it fits, else its lines
// with line feeds between them.
QString OfPrompt(const QString& text);
// A title's start, cut with an ellipsis when it is too long.
QString OfTitle(const QString& title);
}
