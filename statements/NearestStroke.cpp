/*
 * Walks the square of surface pixels around a view point and keeps the step of the nearest stroke.
 * strokeAt is asked only about pixels no farther away than the best one so far.
 */
#include "statements/NearestStroke.h"

#include <algorithm>
#include <cmath>

int NearestStroke::Find(const std::function<int(int x, int y)>& strokeAt, QPointF point, double zoom, double reach)
{
    // The surface's pixel i spans i * zoom up to (i + 1) * zoom in the view.
    auto gap = [zoom](double v, int i) {
        const double from = i * zoom, to = (i + 1) * zoom;
        // With zoom 4, pixel 2 spans 8 to 12: v = 5 gives 3 and v = 14 gives 2.
        return v < from ? from - v : v >= to ? v - to : 0.0;
    };
    const int left = int(std::floor((point.x() - reach) / zoom));
    const int right = int(std::floor((point.x() + reach) / zoom));
    const int top = int(std::floor((point.y() - reach) / zoom));
    const int bottom = int(std::floor((point.y() + reach) / zoom));
    int best = 0;
    // Starting at reach lets a pixel exactly that far away still count.
    double bestDistance = reach;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            const double distance = std::hypot(gap(point.x(), x), gap(point.y(), y));
            if (distance > bestDistance)
                continue;
            const int step = strokeAt(x, y);
            if (step <= 0)
                continue;
            if (distance < bestDistance || step > best) {
                best = step;
                bestDistance = distance;
            }
        }
    return best;
}
