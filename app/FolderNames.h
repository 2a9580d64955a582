#pragma once

#include <QByteArray>
#include <QList>

// The names in the folder held as dir, by their bytes, "." and ".." left
// out, in the folder's own order; none when it cannot be read. The
// descriptor is neither moved nor closed: the listing reads a copy of it
// from the start.
QList<QByteArray> FolderNames(int dir);
