#pragma once

#include <QList>
#include <QRgb>
#include <QString>
#include <optional>

// What a class page tells of a program from its source: its title, its
// lines to show, and what a run in a fresh workbench draws, counted by the
// real driver on a canvas that only counts (no pixel is painted, no pause
// is waited for, every box is answered as the runner answers it).
struct ProgramFacts {
    static constexpr int ShownLines = 500;
    static constexpr int ShownLineCharacters = 200;

    QString title;              // the program's "Title:" line, without the word; empty for none
    QList<QString> lines;       // the first ShownLines lines as the driver numbers them, from 1
    qint64 moreLines = 0;       // lines past those
    bool ran = false;           // whether the two below are known
    qint64 drawingSteps = 0;    // texts, points, lines and circles drawn
    QRgb background = 0;        // the colour of the last fill (the first canvas's when none)

    // The shown text of line n (from 1), when it is among the shown ones.
    std::optional<QString> Line(int n) const;
};

// With run false, only what the text itself tells: a source too long for
// the batch to hold while it runs it.
ProgramFacts ReadProgramFacts(const QString& source, bool run = true);
