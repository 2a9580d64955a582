#pragma once

#include <QString>

class QWidget;

// A tooltip's or note's text broken into lines that fit within the window
// of over, in the tooltip's font: between words where it can, inside a
// word longer than a line. Lines it already has are kept.
QString TipText(const QString& text, const QWidget& over);
// The same, for a width in pixels.
QString TipText(const QString& text, int width);
