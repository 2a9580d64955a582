#include "engine/KeywordFinder.h"

#include <QtAlgorithms>

KeywordFinder::KeywordFinder(const QStringList& keywords)
{
    Q_ASSERT(keywords.size() <= qsizetype(texts.size()));
    count = int(std::min<qsizetype>(keywords.size(), qsizetype(texts.size())));
    for (int k = 0; k < count; ++k) {
        texts[size_t(k)] = keywords[k];
        const QStringView text = texts[size_t(k)];
        if (text.isEmpty())
            always |= LineKeywords::Bit(k);     // the empty text occurs in every line, at its start
        else if (text.front().unicode() < startingWith.size())
            startingWith[text.front().unicode()] |= LineKeywords::Bit(k);
        else
            startingElsewhere |= LineKeywords::Bit(k);
    }
}

LineKeywords KeywordFinder::Find(QStringView line) const
{
    LineKeywords found;
    found.present = always;
    for (qsizetype at = 0; at < line.size(); ++at) {
        const char16_t c = line[at].unicode();
        quint32 candidates = (c < startingWith.size() ? startingWith[c] : startingElsewhere) & ~found.present;
        while (candidates) {
            const int k = int(qCountTrailingZeroBits(candidates));
            candidates &= candidates - 1;
            if (line.sliced(at).startsWith(texts[size_t(k)])) {
                found.present |= LineKeywords::Bit(k);
                found.first[size_t(k)] = at;
            }
        }
    }
    return found;
}
