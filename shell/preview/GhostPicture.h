#pragma once

#include <QImage>
#include <QRgb>

// The previous run's drawing shown faintly under the current one: an
// overlay of the canvas's size to paint over the current picture, and
// nothing else. Where the current picture shows its background and the
// previous one showed something else, the previous pixel shows at Faint
// strength; the pixels that changed are outlined, just outside, by a
// dashed line of dark and light dots, which stands out on any colour and
// needs no colour to be told apart. Unchanged pixels stay clear. The
// overlay is the view's alone: no drawing that is saved, copied or printed
// holds it.
namespace GhostPicture {
inline constexpr int Faint = 96;   // of 255

QImage Overlay(const QImage& previous, const QImage& current, QRgb background);
// How many pixels differ (both pictures of the same size).
qsizetype ChangedPixels(const QImage& previous, const QImage& current);
}
