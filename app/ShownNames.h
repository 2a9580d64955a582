#pragma once

#include <QRgb>
#include <QString>

// How a class run's page and feedback name what a program did, in the
// words the guide uses.
namespace ShownNames {
// The language's name of a colour where one gives it (clYellow), else its
// hex form (#c0c0c0).
QString Colour(QRgb rgb);
// A message box by its icon: "stop box", "exclamation box", "information
// box", "question box", or "plain box" for one without an icon.
QString Box(int style);
}
