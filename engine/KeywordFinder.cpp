/*
 * Sorts the keywords into bit masks by first character, so that Find tests only those that can
 * begin at a position.
 */
#include "engine/KeywordFinder.h"


KeywordFinder::KeywordFinder(const QStringList& keywords)
{
    Q_ASSERT(keywords.size() <= qsizetype(texts.size()));
    count = int(std::min<qsizetype>(keywords.size(), qsizetype(texts.size())));
    for (int k = 0; k < count; ++k) {
        // Only a view is kept: the caller's strings must outlive the finder.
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
