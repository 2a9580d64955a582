#pragma once

#include <QChar>
#include <QStringView>
#include <utility>

// The checker reads a space or a tab between the parts of a statement as
// a blank; the driver's own trimming (TrimBlanks) takes spaces only.
inline bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }

// Where text lies once its leading and trailing blanks are left out:
// [from, to).
inline std::pair<qsizetype, qsizetype> InnerSpan(QStringView text)
{
    qsizetype from = 0, to = text.size();
    while (from < to && IsBlank(text[from]))
        ++from;
    while (to > from && IsBlank(text[to - 1]))
        --to;
    return {from, to};
}
