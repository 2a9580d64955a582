#pragma once

#include "checker/ProgramChecker.h"

#include <QList>
#include <QString>

// One finding as a mark on the editor's document: its span as document
// positions, where a line break counts one character.
struct ProblemMark {
    int start;
    int end;              // start itself for the place a ";" goes at the end of a line
    Finding::Kind kind;
    QString text;
    QString mend = {};    // an error's: what to write
    // The finding's line as it should read, and what a check of the fixed
    // program is weighed against (FixHolds); code and line as found.
    std::optional<QString> fix = {};
    int code = 0;
    int line = 0;

    // What hovering shows: an error's message as its box shows it, then its mend.
    QString Shown() const { return mend.isEmpty() ? text : text + u'\n' + mend; }
};

// Where the findings of a check of text stand in the editor's document
// holding that text: text is the whole text as the editor gives it (every
// line break a CR LF, no other CR), so the driver's line n is block n - 1.
// A span is cut to its line; the place a ";" goes is the character
// there, or no character at the end of the line. In the order of the text. Needs no widget, so
// the check's worker works it out beside the check; time linear in the text.
QList<ProblemMark> MarkPlaces(const QString& text, const QList<Finding>& findings);
