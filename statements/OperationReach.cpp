/*
 * Bounds where an operation can paint and tests that against an area. Touches follows a line's
 * segment and a circle's ring, and falls back on Box for dots and texts. The margins lean outward,
 * so a hit may still turn out to have no pixel in the area.
 */
#include "statements/OperationReach.h"

#include "statements/CanvasDesign.h"
#include "statements/DrawingReplay.h"

#include <QFontMetricsF>
#include <QImage>
#include <algorithm>
#include <cmath>

namespace {
// Past the ideal shape: the draw width, a pixel of rounding and of
// antialiasing.
constexpr double Slack = CanvasDesign::DrawWidth + 1.0;

QRectF TextBox(const Drawn::Text& text)
{
    // Measured as the canvas draws: at its resolution.
    static const QImage device = DrawingReplay::Blank(QSize(1, 1), 0);
    const QFontMetricsF metrics(*text.font, &device);
    // fromRawData copies no characters, so the string must not outlive text.text; it is used only
    // within this call.
    const QRectF box = metrics.boundingRect(QString::fromRawData(text.text.data(), text.text.size()));
    const double slack = 2.0 + metrics.height() / 4;
    // The baseline is 0 and up is negative. With ascent 12, descent 3 and height 15, ink within
    // those bounds gives slack 5.75, top -17.75 and bottom 8.75.
    const double top = std::min(box.top(), -metrics.ascent()) - slack;
    const double bottom = std::max(box.bottom(), metrics.descent()) + slack;
    const double left = std::min(box.left(), 0.0) - slack;
    const double right = box.right() + slack;
    return QRectF(text.baseline.x() + left, text.baseline.y() + top, right - left, bottom - top);
}

// Whether the segment from a to b, grown by slack, meets area: the area
// grown instead, and the segment clipped to it (Liang and Barsky).
bool SegmentMeets(QPointF a, QPointF b, const QRectF& area)
{
    const QRectF box = area.adjusted(-Slack, -Slack, Slack, Slack);
    double t0 = 0, t1 = 1;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.x() - box.left(), box.right() - a.x(), a.y() - box.top(), box.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this edge there is no crossing to divide for, only a side to be on. A
        // segment of no length comes here for all four edges and is tested as a point.
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        // A negative p enters across this edge, a positive one leaves. From (0, 0) to (10, 0), a
        // grown box with x from 4 to 6 gives t0 = 0.4 and t1 = 0.6, so the stretch between lies
        // inside.
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    return true;
}
}

QRectF OperationReach::Box(const Drawn::Operation& operation)
{
    if (const auto* dot = std::get_if<Drawn::Dot>(&operation))
        return QRectF(dot->x - 1.0, dot->y - 1.0, CanvasDesign::DrawWidth + 2.0, CanvasDesign::DrawWidth + 2.0);
    if (const auto* line = std::get_if<Drawn::Line>(&operation))
        return QRectF(QPointF(std::min(line->x0, line->x1), std::min(line->y0, line->y1)),
                      QPointF(std::max(line->x0, line->x1), std::max(line->y0, line->y1)))
            .adjusted(-Slack, -Slack, Slack, Slack);
    if (const auto* circle = std::get_if<Drawn::Circle>(&operation)) {
        const double r = circle->r + Slack;
        return QRectF(circle->cx - r, circle->cy - r, 2 * r, 2 * r);
    }
    return TextBox(std::get<Drawn::Text>(operation));
}

bool OperationReach::Touches(const Drawn::Operation& operation, const QRectF& area)
{
    if (const auto* line = std::get_if<Drawn::Line>(&operation))
        return SegmentMeets(QPointF(line->x0, line->y0), QPointF(line->x1, line->y1), area);
    if (const auto* circle = std::get_if<Drawn::Circle>(&operation)) {
        // The ring meets the area where its nearest point is inside the
        // outer edge and its farthest outside the inner one.
        const double nx = std::clamp(circle->cx, area.left(), area.right());
        const double ny = std::clamp(circle->cy, area.top(), area.bottom());
        const double nearest = std::hypot(nx - circle->cx, ny - circle->cy);
        // The farthest point is a corner. A 10 by 10 area centred in a circle of radius 100 has
        // farthest about 7.1, so it lies in the hole and is not touched.
        const double fx = std::max(std::abs(area.left() - circle->cx), std::abs(area.right() - circle->cx));
        const double fy = std::max(std::abs(area.top() - circle->cy), std::abs(area.bottom() - circle->cy));
        const double farthest = std::hypot(fx, fy);
        const double slack = Slack + circle->r / 1024.0;
        return nearest <= circle->r + slack && farthest >= circle->r - slack;
    }
    // QRectF::intersects is false for an area without width or height, and for boxes that only
    // share an edge.
    return Box(operation).intersects(area);
}
