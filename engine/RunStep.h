#pragma once

#include <QStringView>

// One statement the driver carries out: a step. Steps are numbered from 1
// over the run; line is the source line, keyword the statement's index in
// the keyword table, text the line as it runs (blanks trimmed), valid while
// the step is being told.
struct RunStep {
    int n = 0;
    int line = 0;
    int keyword = 0;
    QStringView text;
};

// Whether a statement paints the surface: these are the steps a watched run
// waits before.
bool StepDraws(int keyword);
