#pragma once

#include "engine/KeywordFinder.h"
#include "statements/Canvas.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <optional>
#include <span>

// What the run did at one statement of one line, as the checker saw it.
struct StepFact {
    enum Kind {
        Error,              // an error report; text is its box's
        Box,                // a box of the statement's own (an unknown colour, a Mode without a size)
        HiddenText,         // text drawn in the background's colour
        HiddenShape,        // a point or circle in the background's colour
        HiddenLine,         // a line in the background's colour that no shown line goes on from
        TextInLeftColour,   // text in the white a Stop leaves, on the first background
        OffCanvas,          // a point, circle or line end off the canvas: x, y (and radius) in pixels
        BackWipes,          // a BkColour over a drawing that showed
        PositionHalfSet,    // this CurrentX or CurrentY is set, the other is 0 when text is printed
        PositionZero,       // this CurrentX or CurrentY set 0, the other is set when text is printed
        ColourUnused,       // a TextColour after something showed that nothing later draws in
        TwipsAsPixels,      // a point, circle or text place of a program whose every one fits in pixels: x, y, radius in twips
        ZeroRadius,         // a circle of radius 0
    };
    Kind kind;
    int line;
    int keyword;        // Keyword::Begin for the "#BEGIN" rule
    int code = 0;       // Error
    QString text = {};  // Error, Box
    double x = 0, y = 0, radius = 0;   // OffCanvas
    Colour back = 0;    // the background at that moment: Hidden...
};

// One line as the note rules see it. Positions in keywords and in the
// notes are 0-based in trimmed.
struct LineFacts {
    int number;
    QStringView trimmed;             // the line as the driver holds it
    const LineKeywords& keywords;    // the driver's: first occurrences in trimmed
    const KeywordFinder& finder;
    bool runs;                       // false for the text after the last CR
    std::span<const StepFact> facts; // what the run did on this line, in order
};

// A change of one line: length characters from at, 0-based in the
// trimmed line, replaced by with.
struct LineEdit {
    qsizetype at;
    qsizetype length;
    QString with;
};

struct LineNote {
    qsizetype start;
    qsizetype length;
    QString text;
    std::optional<LineEdit> fix = {};   // when the note's mend is a change of this line
};

// Every rule of the table on one line, its notes in the table's order.
QList<LineNote> LineNotes(const LineFacts& line);
