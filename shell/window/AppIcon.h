#pragma once

#include <QIcon>

// The window icon: the installed icon's PNGs at the sizes a title bar, a
// task bar and the About box ask for. The About box
// borrows it from the window.
QIcon AppIcon();
