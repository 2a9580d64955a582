#pragma once

#include <QtGlobal>
#include <cstdint>
#include <functional>

// The pixels of a line from (x0, y0) towards (x1, y1), the start included
// and the end excluded, as the classic midpoint stepping gives them; only
// those inside width x height are visited. The work is bounded by the
// visible span, not by the line's length, so a far-off end point costs no
// more than a near one.
void ForEachLinePixel(qint64 x0, qint64 y0, qint64 x1, qint64 y1, int width, int height,
                      const std::function<void(int x, int y)>& visit);

// The same pixels as runs of neighbours along a row, each run once, from
// its leftmost pixel: the shapes a vector copy draws a line with.
void ForEachLineRun(qint64 x0, qint64 y0, qint64 x1, qint64 y1, int width, int height,
                    const std::function<void(int x, int y, int length)>& visit);
