#pragma once

#include "statements/DrawingRecord.h"

#include <QRectF>

// Where an operation's pixels can lie on the surface, in its pixels: a
// box round all it can touch (a text's ink, antialiased edges and the
// draw width included), and whether it can touch a part of the surface,
// the line along its path and the circle along its ring, not their boxes.
namespace OperationReach {
QRectF Box(const Drawn::Operation& operation);
bool Touches(const Drawn::Operation& operation, const QRectF& area);
}
