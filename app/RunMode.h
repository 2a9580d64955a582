#pragma once

struct RunnerOptions;

// qzpp-run FILE ...: every file runs in turn in one workbench, as Run,
// Stop, Run ... would; every box, beep and pause is a line of JSON on
// standard output, and the drawing of the last run goes where the options
// say. The exit status: 0 when no error was reported, 1 when one was, 2
// for a file or output error (a file that cannot be read runs nothing).
namespace RunMode {
int Run(const RunnerOptions& options);
}
