#include "statements/LinePixels.h"

#include <algorithm>

namespace {
// Minor-axis offset of step i on a line of major length major and minor
// length minor (both >= 0): the nearest pixel, halves rounding up.
// Worked in 128 bits, so any two 32-bit end points are safe.
qint64 MinorOffset(qint64 i, qint64 major, qint64 minor)
{
    const __int128 twice = __int128(2) * i * minor + major;
    return qint64(twice / (__int128(2) * major));
}

// The steps i in [0, n) whose major coordinate start + i*step lies in [0, limit).
void VisibleSteps(qint64 start, int step, qint64 n, int limit, qint64& first, qint64& last)
{
    if (step > 0) {
        first = std::max<qint64>(0, -start);
        last = std::min<qint64>(n - 1, limit - 1 - start);
    } else {
        first = std::max<qint64>(0, start - (limit - 1));
        last = std::min<qint64>(n - 1, start);
    }
}
}

void ForEachLinePixel(qint64 x0, qint64 y0, qint64 x1, qint64 y1, int width, int height,
                      const std::function<void(int x, int y)>& visit)
{
    const qint64 dx = x1 - x0, dy = y1 - y0;
    const qint64 adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    const bool xMajor = adx >= ady;
    const qint64 n = xMajor ? adx : ady;
    if (n == 0)
        return;

    qint64 first = 0, last = 0;
    if (xMajor)
        VisibleSteps(x0, sx, n, width, first, last);
    else
        VisibleSteps(y0, sy, n, height, first, last);

    for (qint64 i = first; i <= last; ++i) {
        const qint64 x = xMajor ? x0 + i * sx : x0 + sx * MinorOffset(i, ady, adx);
        const qint64 y = xMajor ? y0 + sy * MinorOffset(i, adx, ady) : y0 + i * sy;
        if (x >= 0 && x < width && y >= 0 && y < height)
            visit(int(x), int(y));
    }
}

// A line steps one pixel at a time, so a row's pixels come one after
// another, leftwards or rightwards: each joins the run when it is next to
// either end.
void ForEachLineRun(qint64 x0, qint64 y0, qint64 x1, qint64 y1, int width, int height,
                    const std::function<void(int x, int y, int length)>& visit)
{
    int runX = 0, runY = 0, runLength = 0;
    ForEachLinePixel(x0, y0, x1, y1, width, height, [&](int x, int y) {
        if (runLength > 0 && y == runY && x == runX + runLength) {
            ++runLength;
        } else if (runLength > 0 && y == runY && x == runX - 1) {
            runX = x;
            ++runLength;
        } else {
            if (runLength > 0)
                visit(runX, runY, runLength);
            runX = x;
            runY = y;
            runLength = 1;
        }
    });
    if (runLength > 0)
        visit(runX, runY, runLength);
}
