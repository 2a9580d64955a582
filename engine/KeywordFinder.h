#pragma once

#include "engine/Keywords.h"

#include <QStringList>
#include <QtAlgorithms>
#include <QStringView>
#include <array>

// The keywords of the table that one line holds, as the driver runs them:
// each keyword at most once, at its first occurrence, wherever it stands
// in the line (inside a word or an argument too). Positions are 0-based in
// the line as given.
struct LineKeywords {
    static constexpr quint32 Bit(int keyword) { return 1u << keyword; }

    quint32 present = 0;                      // bit k: keyword k occurs
    std::array<qsizetype, 32> first;          // where keyword k first occurs; only read when present

    bool Has(int keyword) const { return present & Bit(keyword); }
};

// Whether an occurrence of the keyword counts on this line: "#BEGIN" is
// looked for on line 1 only, every other keyword on every line.
inline bool KeywordCounts(int keyword, int lineNumber)
{
    return keyword != Keyword::Begin || lineNumber == 1;
}

// Finds a line's keywords in one walk over the line instead of one search
// per keyword. Each position is held only against the keywords that begin
// with its character and have not been found yet, so the first occurrence
// of each is the one found.
class KeywordFinder {
public:
    explicit KeywordFinder(const QStringList& keywords);

    LineKeywords Find(QStringView line) const;   // inline: the driver's hottest loop

    QStringView Text(int keyword) const { return texts[size_t(keyword)]; }
    qsizetype Length(int keyword) const { return texts[size_t(keyword)].size(); }
    int Count() const { return count; }

private:
    // Compared in place: keywords are a few characters, and the library's
    // comparison costs a call and its set-up for each.
    static bool StartsAt(QStringView line, qsizetype at, QStringView text)
    {
        if (text.size() > line.size() - at)
            return false;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (line[at + i] != text[i])
                return false;
        }
        return true;
    }

    std::array<QStringView, 32> texts{};
    std::array<quint32, 128> startingWith{};   // by first character, when it is ASCII
    quint32 startingElsewhere = 0;
    quint32 always = 0;
    int count = 0;
};

inline LineKeywords KeywordFinder::Find(QStringView line) const
{
    LineKeywords found;
    found.present = always;
    for (qsizetype at = 0; at < line.size(); ++at) {
        const char16_t c = line[at].unicode();
        quint32 candidates = (c < startingWith.size() ? startingWith[c] : startingElsewhere) & ~found.present;
        while (candidates) {
            const int k = int(qCountTrailingZeroBits(candidates));
            candidates &= candidates - 1;
            if (StartsAt(line, at, texts[size_t(k)])) {
                found.present |= LineKeywords::Bit(k);
                found.first[size_t(k)] = at;
            }
        }
    }
    return found;
}
