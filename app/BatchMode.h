#pragma once

// qzpp-run --each --out-dir DIR [-j N] FILE...: every FILE runs in a fresh
// workbench of its own (a runner process of its own, as if the workbench
// had just started), N at a time, and leaves DIR/NAME.png, DIR/NAME.jsonl
// and a contact sheet of them all, DIR/index.html. A file that cannot be
// read is reported and the others still run; the exit status is the worst
// of the files'.
struct RunnerOptions;

namespace BatchMode {
int Run(const RunnerOptions& options);
}
