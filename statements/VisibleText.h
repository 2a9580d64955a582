#pragma once

#include <QString>

class QFontMetricsF;

// How many leading characters of a text drawn from pixel x can reach a
// surface `width` pixels wide; what follows lies wholly right of it. Zero
// when the text starts past the right edge. Laying out only that part makes
// a long text cost what shows, not what it holds.
qsizetype ReachingLength(QStringView text, const QFontMetricsF& metrics, double x, int width);
