/*
 * Finds, tests and cuts pieces of a line for the driver and the statements, mostly as views into
 * the caller's text, so that text must outlive the results.
 */
#include "engine/Scanning.h"

bool HasToken(QStringView text, QStringView search)
{
    return text.contains(search);
}

int TokenPos(QStringView text, QStringView search)
{
    return int(text.indexOf(search)) + 1;
}

int TokenPos(QStringView text, char16_t search)
{
    return int(IndexOfChar(text, search)) + 1;
}

bool CheckNumber(QStringView text)
{
    if (text.isEmpty())
        return false;
    // "x7" passes and "7 " does not, so a caller has to trim first and still read the number with
    // care.
    const char16_t last = text.back().unicode();
    return last >= u'0' && last <= u'9';
}

BracketText::BracketText(QStringView inner) : inner(inner), quoted(HasChar(inner, u'"'))
{
    if (quoted) {
        unquoted = inner.toString();
        unquoted.remove(u'"');
    }
}

std::optional<BracketText> GetBracketText(QStringView text)
{
    const qsizetype open = IndexOfChar(text, u'(');          // -1 when absent, as position 0
    // With no "(" the search starts at 0. In "a(b)" open is 1 and close 3, so one character from
    // index 2 is cut: "b".
    const qsizetype close = IndexOfChar(text, u')', open + 1);
    if (close < 0)
        return std::nullopt;
    return BracketText(text.mid(open + 1, close - open - 1));
}

QStringView TrimBlanks(QStringView text)
{
    qsizetype start = 0, end = text.size();
    while (start < end && text[start] == u' ')
        ++start;
    while (end > start && text[end - 1] == u' ')
        --end;
    return text.mid(start, end - start);
}

std::optional<QStringView> DropLast(QStringView text)
{
    if (text.isEmpty())
        return std::nullopt;
    return text.chopped(1);
}
