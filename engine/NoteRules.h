#pragma once

#include "engine/KeywordFinder.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <span>

// What the run did at one statement of one line, as the checker saw it.
struct StepFact {
    enum Kind {
        Error,              // an error report; text is its box's
        Box,                // a box of the statement's own (an unknown colour, a Mode without a size)
        HiddenText,         // text drawn in the background's colour
        HiddenShape,        // a point or circle in the background's colour
        TextInLeftColour,   // text before the run chose a text colour
    };
    Kind kind;
    int line;
    int keyword;        // Keyword::Begin for the "#BEGIN" rule
    int code = 0;       // Error
    QString text = {};  // Error, Box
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

struct LineNote {
    qsizetype start;
    qsizetype length;
    QString text;
};

// Every rule of the table on one line, its notes in the table's order.
QList<LineNote> LineNotes(const LineFacts& line);
