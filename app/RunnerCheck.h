#pragma once

#include <QString>
#include <QStringList>

// qzpp-run --check FILE ...: what Compile would report for each file, and
// the checker's notes, one line each in the form editors' error lists read
// (FILE:LINE:COLUMN: error: TEXT), in line order, an error followed by its
// mend (FILE:LINE:COLUMN: note: TEXT). With --fixes, each fix that holds
// follows its finding (FILE:LINE:COLUMN: fix: LINE AS IT SHOULD READ).
// Each file is checked as in a fresh workbench. Nothing is drawn, paused or
// written but standard output. Of the runner's options it takes --raw,
// --encoding and --fixes.
struct RunnerOptions;

namespace CheckMode {
// The exit status: 0 when no file has an error predicted, 1 when one has,
// 2 for a file error (nothing is checked then) or an output error.
int Run(const RunnerOptions& options);
}
