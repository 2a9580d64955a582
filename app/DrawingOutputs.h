#pragma once

struct RunnerOptions;
class ImageCanvas;

// The runner's copies of the drawing: --png (at --scale, 1 to 8) and --svg.
namespace DrawingOutputs {
// Writes what options ask for, each file whole or not at all. A larger
// copy or an SVG made from the picture, because the record is past its
// bound, is said on standard error. False, with a line on standard error,
// when a file could not be written.
bool Write(const RunnerOptions& options, const ImageCanvas& canvas);
}
