#pragma once

#include <QList>
#include <QStringList>
#include <QStringView>

class KeywordFinder;

// Where the keywords that run stand in one source line, by the driver's own
// rule (KeywordFinder): the first occurrence of each keyword, anywhere in
// the line, inside arguments and words too; a second occurrence does
// nothing and is no span. "#BEGIN" counts only on line 1. In line order.
struct KeywordSpan {
    enum Kind { Statement, Begin, End };
    qsizetype start;    // 0-based, in the line as given
    qsizetype length;
    Kind kind;

    bool operator==(const KeywordSpan&) const = default;
};

QList<KeywordSpan> KeywordSpans(QStringView line, int lineNumber, const KeywordFinder& finder);
QList<KeywordSpan> KeywordSpans(QStringView line, int lineNumber, const QStringList& keywordTable);
