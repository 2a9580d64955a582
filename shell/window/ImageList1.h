#pragma once

#include <QIcon>
#include <QSize>

// The toolbar's pictures by their 1-based number: the desktop theme's icon
// where the theme has one, else a picture of our own of the same meaning.
// Pictures 7 and 8 are in the list but shown by no button.
namespace ImageList1 {
inline constexpr int Count = 12;
inline constexpr QSize PictureSize{18, 18};

QIcon Picture(int number);
// The theme's icon for the picture, or own where the theme has none.
QIcon ThemePicture(int number, const QIcon& own);
// Our own picture, whatever the theme offers, drawn at percent of its
// size and at the screen's resolution; null for a number past the list.
QIcon OwnPicture(int number, int percent = 100);
}
