#pragma once

#include "statements/CanvasDesign.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

// One thing the checker found: an error the run will report, or a note on
// something that will surprise (NoteRules.h). The place is in the line as
// written, before the driver trims it.
struct Finding {
    enum Kind { Error, Note };
    int line;           // from 1, as the driver counts lines
    int column;         // from 1
    int length;         // characters of that line; 0 when the place is between two (where a ";" goes)
    Kind kind;
    QString text;       // an error's text is its box's, exactly
    int code = 0;       // an error's code; 0 for a note
    // An error's mend in the guide's words for this very case, naming what
    // to write; empty for a note, whose text holds its own.
    QString mend = {};
    // The whole line as written with the mend made, when the mend is a
    // change of this one line; offered only once FixHolds says so.
    std::optional<QString> fix = {};

    bool operator==(const Finding&) const = default;
};

// The colours the next Compile starts from: a fresh workbench's design
// colours unless the window has run and stopped since it started.
struct CheckStart {
    Colour fore = CanvasDesign::ForeColour;    // the canvas's text colour
    Colour back = CanvasDesign::BackColour;
    Colour drawColour = 0;                     // the colour of points and circles

    bool operator==(const CheckStart&) const = default;
};

// What Compile would report for source in a workbench whose colours are
// start's, and the notes of the rules table. Errors come from a real run of
// the driver on a host that answers every box with OK and never pauses, and
// a canvas that draws nothing: same codes, lines, texts and order as
// Compile, ending where the run stops. Notes cover every line up to the one
// where the run stops, and none after it (the text after the last CR, which
// never runs, has its notes unless a line lies between). Sorted by line;
// within a line the errors first, in the order the run reports them, then
// the notes by column. Time linear in the source.
QList<Finding> CheckProgram(const QString& source, const CheckStart& start = {});

// The same findings in the same order, each handed on as soon as the run
// has left its line, so that a check of any size keeps no more than the
// facts of the line at hand beside the source (and a line number for each
// line whose text position a later step decides). found returns false to
// end the check there: nothing more is handed on, the run ends at its next
// step, and the result is false.
using FindingSink = std::function<bool(const Finding&)>;
bool CheckProgram(const QString& source, const FindingSink& found, const CheckStart& start = {});
