#include "engine/KeywordSpans.h"

#include "engine/Keywords.h"

#include <algorithm>

QList<KeywordSpan> KeywordSpans(QStringView line, int lineNumber, const QStringList& keywordTable)
{
    QList<KeywordSpan> spans;
    for (int index = 0; index < keywordTable.size(); ++index) {
        if (index == Keyword::Begin && lineNumber != 1)
            continue;
        const KeywordSpan::Kind kind = index == Keyword::Begin ? KeywordSpan::Begin
            : index == Keyword::End                            ? KeywordSpan::End
                                                               : KeywordSpan::Statement;
        const QString& keyword = keywordTable[index];
        for (qsizetype at = line.indexOf(keyword); at >= 0; at = line.indexOf(keyword, at + keyword.size()))
            spans.append({at, keyword.size(), kind});
    }
    std::sort(spans.begin(), spans.end(),
              [](const KeywordSpan& a, const KeywordSpan& b) { return a.start < b.start; });
    return spans;
}
