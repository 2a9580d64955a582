#pragma once

#include <QByteArray>
#include <QList>

struct ClassEntry;

// The page of a class run: one grid of cards, one for every file, the
// model's first when the class is marked. A card is headed by the pupil's
// name (the folder, or the file's name at the class's top level) under its
// folder as a label, then the program's title and path, the match of shape
// and colour, the drawing at the run's size with the difference picture
// beside it, small, the feedback, its boxes (by their icons), errors and
// the checker's notes, beeps and pauses, its source folded until opened.
// Cards have one fixed height, fill the width on screen and go six to an
// A4 page in print. One file that needs no script and nothing but the
// files beside it, so that folders merge by copying; every text from a
// program or a file's name is escaped.
namespace ContactSheet {
// What a card shows at most; past that, a last line "and N more".
inline constexpr int ShownFeedback = 5;
inline constexpr int ShownNotes = 4;

struct Layout {
    bool marked = false;     // against a model
    bool byMatch = false;    // the cards in order of match, the best first, without groups
    bool stopped = false;    // the class run was stopped before its end
    int timeoutMs = 0;
    int scale = 1;
};

QByteArray Page(const QList<ClassEntry>& entries, const Layout& layout);
}
