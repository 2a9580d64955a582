#pragma once

#include "app/DrawingMatch.h"
#include "app/StrokeDrawing.h"

#include <QStringList>

// What differs from the model, in short lines a pupil can read (at most
// MaxWords words each), naming the lines of the two programs whose
// statements drew the strokes: the background, the model's strokes that
// are missing, strokes drawn in another place or another colour, strokes
// the model does not have. Most telling first; none for a drawing that is
// the model's within the match's tolerance.
namespace MatchFeedback {
inline constexpr int MaxWords = 15;
// A stroke counts as drawn by the other when this much of it is.
inline constexpr double DrawnShare = 0.5;

QStringList Lines(const StrokeDrawing& pupil, const StrokeDrawing& model, const DrawingMatch& match);
}
