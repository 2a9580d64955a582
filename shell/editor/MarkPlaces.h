#pragma once

#include "engine/ProgramChecker.h"

#include <QList>
#include <QString>

// One finding as a mark on the editor's document: its span as document
// positions, where a line break counts one character.
struct ProblemMark {
    int start;
    int end;
    Finding::Kind kind;
    QString text;
};

// Where the findings of a check of text stand in the editor's document
// holding that text: text is the whole text as the editor gives it (every
// line break a CR LF, no other CR), so the driver's line n is block n - 1.
// A span is cut to its line. In the order of the text. Needs no widget, so
// the check's worker works it out beside the check; time linear in the text.
QList<ProblemMark> MarkPlaces(const QString& text, const QList<Finding>& findings);
