#pragma once

#include <QStringView>
#include <optional>

// The leading-numeric reading of the language: blanks, tabs and line feeds
// are ignored wherever they stand ("1 2" reads 12); then an optional sign,
// digits with at most one decimal point and an optional exponent (E or e,
// an optional sign, digits); or, for a text that begins with "&H" or "&O"
// (either case), hexadecimal or octal digits. Reading stops at the first
// character that does not fit; nothing readable gives 0. A value past the
// double range reads as an infinity, which no rounding below accepts.
double ReadNumber(QStringView text);

// The whole text as one number, blanks (U+0020) around it allowed and
// nothing else: no blanks inside, nothing after. Empty when it is not.
std::optional<double> ReadWholeNumber(QStringView text);

// Rounded to the nearest integer, a half going to the even neighbour.
// Empty when the result leaves the 16-bit (or 32-bit) signed range.
std::optional<qint16> RoundTo16(double value);
std::optional<qint32> RoundTo32(double value);

// Empty when the value leaves the single-precision range.
std::optional<float> ToSingle(double value);
