#pragma once

#include <QByteArray>
#include <QList>

struct ClassEntry;

// The page of a class run: a card for every file (its title and path, its
// drawing at the run's size, its boxes, errors, beeps and pauses, its source
// folded until opened), grouped by subfolder, the model's first when the
// class is marked. Cards fill the width on screen and go six to an A4 page
// in print. One file that needs no script and nothing but the files beside
// it, so that folders merge by copying; every text from a program or a
// file's name is escaped.
namespace ContactSheet {
struct Layout {
    bool marked = false;     // against a model
    bool byMatch = false;    // the cards in order of match, the best first, without groups
    bool stopped = false;    // the class run was stopped before its end
    int timeoutMs = 0;
    int scale = 1;
};

QByteArray Page(const QList<ClassEntry>& entries, const Layout& layout);
}
