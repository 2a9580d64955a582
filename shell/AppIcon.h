#pragma once

#include <QIcon>

// The window icon, drawn from the same SVG as the installed icon at the
// sizes a title bar, a task bar and the About box ask for. The About box
// borrows it from the window.
QIcon AppIcon();
