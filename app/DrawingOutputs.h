#pragma once

#include "files/Failure.h"

#include <QString>
#include <functional>

struct RunnerOptions;
class ImageCanvas;

// The runner's copies of the drawing: --png (at --scale, 1 to 8) and --svg.
namespace DrawingOutputs {
// Why the copies asked for may not be written, before anything runs: a name
// ending in .qz (in any letter case) is a program's, and a copy that is one
// of the files to run (the same file, by any name) would overwrite it.
// None when they may.
Failure Refusal(const RunnerOptions& options);

// Writes what options ask for, each file whole or not at all, its name
// opened once without following a link or waiting for a pipe's reader. A
// larger copy or an SVG made from the picture, because the record is past
// its bound, is said on standard error. False, with a line on standard
// error, when a file could not be written; a write that waits on a pipe
// ends when interrupted says so.
bool Write(const RunnerOptions& options, const ImageCanvas& canvas, const std::function<bool()>& interrupted = {});
}
