#pragma once

class QLabel;
class QWidget;

// What a screen reader finds in the workbench's windows. Every widget has
// a name and a role: Qt's own controls name themselves from their texts
// and labels; the rest take theirs here, from one table by object name
// and a few rules by kind (a scroll bar after what it scrolls, a menu after
// its title). The drawing is a picture whose description says what was
// drawn (DrawingWords); the rules and the frame are separators and
// borders; the labels whose words change (the readout, the notice, the
// strip, the help window's find result) keep their names and give what
// they show as their descriptions and their text; the notice and the strip
// are notifications, which a reader speaks as they change. The timeline's
// value is the step it shows in words.
namespace Accessibility {
// Installs the roles above, once for the application. A widget whose
// interface was asked for before keeps the plain one it got then, so a
// window calls this before it makes its first widget.
void Install();
// Names each widget under top, top too, that has no name of its own
// (installing the roles first, when that has not been done).
void Name(QWidget& top);

// The drawing has changed: a screen reader reads its description again.
void DrawingChanged(QWidget& canvasView);
// A changing label shows new words: a reader hears them.
void WordsChanged(QLabel& label);
}
