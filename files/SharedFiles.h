#pragma once

#include <QString>

// Where the guide and the examples are found: beside the program (the
// build tree), then in ../share/qzpp relative to it (an installed program,
// wherever its prefix), then in qzpp/ under each of the user's and the
// system's data folders, in that order.
namespace SharedFiles {
// The first of those places that holds name (a file or a folder); where
// none does, the place beside the program, so a box can say what is missing.
QString Find(const QString& programFolder, const QString& name);
}
