#pragma once

#include <QIcon>

// The window icon: a drawing on a framed canvas, at 16 and at 32 pixels,
// in sixteen colours. The About box borrows it from the window.
QIcon AppIcon();
