/*
 * Turns the finder's result for one line into a list of spans, leaving out a keyword that does not
 * count on that line.
 */
#include "engine/KeywordSpans.h"

#include "engine/KeywordFinder.h"

#include <algorithm>

QList<KeywordSpan> KeywordSpans(QStringView line, int lineNumber, const KeywordFinder& finder)
{
    QList<KeywordSpan> spans;
    const LineKeywords found = finder.Find(line);
    for (int index = 0; index < finder.Count(); ++index) {
        if (!found.Has(index) || !KeywordCounts(index, lineNumber))
            continue;
        const KeywordSpan::Kind kind = index == Keyword::Begin ? KeywordSpan::Begin
            : index == Keyword::End                            ? KeywordSpan::End
                                                               : KeywordSpan::Statement;
        spans.append({found.first[size_t(index)], finder.Length(index), kind});
    }
    // The loop ran in table order: in "Cls;Beep;" Beep, at 4, was added before Cls, at 0.
    std::sort(spans.begin(), spans.end(),
              [](const KeywordSpan& a, const KeywordSpan& b) { return a.start < b.start; });
    return spans;
}

QList<KeywordSpan> KeywordSpans(QStringView line, int lineNumber, const QStringList& keywordTable)
{
    // The finder can be a temporary, since the spans hold positions and no views.
    return KeywordSpans(line, lineNumber, KeywordFinder(keywordTable));
}
