#pragma once

#include <QPixmap>

// The decorative picture down the About box's left side: the kind of
// drawing a QZ++ program makes, on the picture box's black.
QPixmap AboutPicture(QSize size);
