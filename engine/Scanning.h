#pragma once

#include <QString>
#include <QStringView>
#include <algorithm>
#include <bit>
#include <optional>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The scanning helpers shared by the run driver and the statements. Every
// search is exact and case-sensitive; positions count from 1, 0 is absent.
// Positions are 32-bit, so lines of any length scan alike.

// The index of the first c at or after from (0 or more), -1 when there is
// none. The first characters are compared in place, eight at a time where
// the processor can, and the rest left to Qt's vectorised search: most
// lines are short, and for them a call of that search costs several times
// what comparing them here does.
inline qsizetype IndexOfChar(QStringView text, char16_t c, qsizetype from = 0)
{
    constexpr qsizetype Walked = 256;
    const char16_t* const chars = text.utf16();
    const qsizetype end = std::min(text.size(), from + Walked);
    qsizetype at = from;
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi16(short(c));
    for (; at + 8 <= end; at += 8) {
        const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + at));
        const int found = _mm_movemask_epi8(_mm_cmpeq_epi16(eight, wanted));
        if (found != 0)
            return at + std::countr_zero(unsigned(found)) / 2;
    }
#endif
    for (; at < end; ++at) {
        if (chars[at] == c)
            return at;
    }
    return end < text.size() ? text.indexOf(QChar(c), end) : -1;
}

inline bool HasChar(QStringView text, char16_t c) { return IndexOfChar(text, c) >= 0; }

bool HasToken(QStringView text, QStringView search);
int TokenPos(QStringView text, QStringView search);
int TokenPos(QStringView text, char16_t search);

// True when the last character is an ASCII digit; nothing else is looked at.
bool CheckNumber(QStringView text);

// A bracket text as GetBracketText cuts it: a view of the line when it
// holds no double quote (the common case, which costs no copy), else a
// text of its own with the quotes removed. A view lives only as long as
// the line it was cut from.
class BracketText {
public:
    explicit BracketText(QStringView inner);
    QStringView View() const { return quoted ? QStringView(unquoted) : inner; }
    QString ToString() const { return quoted ? unquoted : inner.toString(); }

private:
    QStringView inner;
    QString unquoted;
    bool quoted = false;
};

// The characters between the first "(" and the first ")" after it, every
// double quote removed. Without "(" it is everything before the first ")".
// Empty optional when there is no such ")": the text cannot be cut.
std::optional<BracketText> GetBracketText(QStringView text);

// Leading and trailing U+0020 removed, and nothing else: tabs and line
// feeds belong to the line.
QStringView TrimBlanks(QStringView text);

// The text without its last character; empty optional for the empty text.
std::optional<QStringView> DropLast(QStringView text);
