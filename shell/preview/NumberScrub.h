#pragma once

#include <QString>
#include <QStringView>
#include <optional>

class KeywordFinder;

// A number one can drag: a whole number that is, by itself, one argument
// of a statement the line runs, in that statement's units. Numbers inside
// a TextOut's or ShowMessage's text, in a remark, on a Title: or About:
// line, and parts of words, decimals or &H numbers are none.
struct ScrubNumber {
    qsizetype start = 0;     // in the line, 0-based, its sign included
    qsizetype length = 0;
    qint64 value = 0;
    int keyword = 0;         // the statement's, Keyword::Index
    int unitsPerPixel = 1;   // the statement's units for one canvas pixel
    qint64 low = 0;          // the values the statement reads
    qint64 high = 0;

    bool operator==(const ScrubNumber&) const = default;
};

namespace NumberScrub {
inline constexpr int Tenfold = 10;   // with Shift

// The number that the place (0-based, in the line; just after the number
// counts) stands on.
std::optional<ScrubNumber> NumberAt(QStringView line, qsizetype place, const KeywordFinder& finder);
// The value after moving by pixels canvas pixels (ten times as far when
// tenfold), kept to the statement's range.
qint64 Moved(const ScrubNumber& number, qint64 pixels, bool tenfold);
}
