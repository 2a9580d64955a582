#pragma once

#include <functional>

class QWidget;

// Runs work from the event loop once widget has been painted for the
// first time, so whatever can wait (pictures from the theme, the recovery
// copies, a file named at start) never holds the window back from the
// screen. Work runs once; if widget goes first, never.
void AfterFirstPaint(QWidget& widget, std::function<void()> work);
