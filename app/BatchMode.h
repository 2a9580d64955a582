#pragma once

// qzpp-run --each --out-dir DIR [-j N] [--timeout S] [--expect TASK.qz]
// FILE|FOLDER...: every file runs in a fresh workbench of its own (a runner
// process of its own, as if the workbench had just started), N at a time,
// and leaves DIR/NAME.png, DIR/NAME.jsonl, with --expect DIR/NAME-diff.png,
// and a page of them all, DIR/index.html, with DIR/summary.csv and
// DIR/summary.json. Every output is checked before any file runs (a link,
// a pipe, a file of another user's or one of the inputs in its place ends
// the batch at once) and made without following a link. A file that cannot
// be read or run is reported and the others still run. Standard error
// tells the progress as it goes (ClassProgress). The exit status is the
// worst of the files': 0 a clean run, 1 errors reported, a time limit
// reached or an empty file, 2 a file not run or an output not written (and
// 2 for a refusal before anything runs); or 128 and the signal when SIGINT
// or SIGTERM stopped the batch (the page then tells the files that
// finished).
struct RunnerOptions;

namespace BatchMode {
int Run(const RunnerOptions& options);
}
