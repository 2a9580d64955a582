#pragma once

#include <QRgb>
#include <QString>
#include <cstddef>

class DrawingRecord;

// What was drawn, in words, for a screen reader: the record's operations
// in order, each in the canvas's pixels ("a red line from 100, 100 to 200,
// 150 pixels; a blue circle at 250, 130, radius 40; the text Hello at 10,
// 10"). A colour is the language's own name for it when one names it
// (clRed is "red"), else its hex value. The words stop before MaxLength
// characters, at the end of an operation, and end with how many were not
// told. A text is told by its first TextLength characters.
namespace DrawingWords {
inline constexpr qsizetype MaxLength = 500;
inline constexpr qsizetype TextLength = 40;

QString Of(const DrawingRecord& record, qsizetype maxLength = MaxLength);

// The colour's words: "red", or "#FF8000" when no name of the language
// gives it.
QString ColourName(QRgb rgb);
}
