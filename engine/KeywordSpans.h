#pragma once

#include <QList>
#include <QStringList>
#include <QStringView>

// Where the keywords of the table stand in one source line, by the same
// rule the driver runs them: every case-sensitive occurrence, anywhere in
// the line, inside arguments too. "#BEGIN" counts only on line 1.
struct KeywordSpan {
    enum Kind { Statement, Begin, End };
    qsizetype start;    // 0-based, in the line as given
    qsizetype length;
    Kind kind;

    bool operator==(const KeywordSpan&) const = default;
};

QList<KeywordSpan> KeywordSpans(QStringView line, int lineNumber, const QStringList& keywordTable);
