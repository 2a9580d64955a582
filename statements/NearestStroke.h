#pragma once

#include <QPointF>
#include <functional>

// Aim by the eye: the step of the stroke nearest a point of a view that
// shows the surface zoom times its size, among the pixels within reach of
// it, in the view's pixels (the distance to a pixel is to its nearest
// edge, 0 inside it); at equal distance the step painted last. strokeAt
// names the step that drew a pixel of the surface, 0 where only a fill or
// nothing painted it. 0 when no stroke is within reach.
namespace NearestStroke {
inline constexpr double Reach = 3.0;

int Find(const std::function<int(int x, int y)>& strokeAt, QPointF point, double zoom, double reach = Reach);
}
