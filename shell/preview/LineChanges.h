#pragma once

#include <QList>
#include <QString>

// The lines of after that differ from before, the driver's lines (cut at
// line breaks), numbered from 1. The lines both share at the start and at
// the end are unchanged; between them, lines are compared one with one
// when as many are left on both sides, otherwise all of after's count as
// changed. When after only lost lines, removedBefore is the line of after
// that follows where they were (one past its last line at the end).
struct LineChanges {
    QList<int> lines;
    int removedBefore = 0;

    bool None() const { return lines.isEmpty() && removedBefore == 0; }
    bool operator==(const LineChanges&) const = default;
};

LineChanges ChangedLines(const QString& before, const QString& after);
// The words the strip shows for them.
QString ChangesText(const LineChanges& changes);
