#pragma once

class QWidget;

// What a screen reader finds in the workbench's windows. Every widget has
// a name and a role: Qt's own controls name themselves from their texts
// and labels; the rest take theirs here, from one table by object name
// and a few rules by kind (a scroll bar after what it scrolls, a menu after
// its title). The drawing is a picture whose description says what was
// drawn (DrawingWords); the rules and the frame are separators and
// borders; the labels whose words change (the readout, the notice, the
// strip, the help window's find result) keep their names and give what
// they show as their descriptions.
namespace Accessibility {
// Names each widget under top, top too, that has no name of its own, and
// installs the roles above (once for the application).
void Name(QWidget& top);

// The drawing has changed: a screen reader reads its description again.
void DrawingChanged(QWidget& canvasView);
}
