#pragma once

#include "engine/Scanning.h"

#include <QStringView>
#include <optional>

// One line as the run driver cuts the source: from the start of the text,
// or from the second character after a CR, up to the next CR. Untrimmed.
struct SourceLine {
    int number;         // 1 for the text before the first CR
    qsizetype start;    // 0-based, in the source
    qsizetype length;
};

// The driver's walk over the source. A line ends at a CR; the character
// after it (the LF of a CR LF pair) is skipped unread, and the text after
// the last CR is no line at all: it never runs.
class SourceLines {
public:
    explicit SourceLines(QStringView source) : source(source) {}

    std::optional<SourceLine> Next()
    {
        const qsizetype cr = position < source.size() ? IndexOfChar(source, u'\r', position) : -1;
        if (cr < 0)
            return std::nullopt;
        const SourceLine line{++number, position, cr - position};
        position = cr + 2;
        return line;
    }

    // Where the text that never runs begins, once Next has found no line.
    qsizetype RestStart() const { return std::min(position, source.size()); }

private:
    QStringView source;
    qsizetype position = 0;
    int number = 0;
};

// The text of line number as the driver runs it, blanks trimmed; empty for
// a number that is no line.
inline QStringView LineText(QStringView source, int number)
{
    SourceLines lines(source);
    while (const auto line = lines.Next())
        if (line->number == number)
            return TrimBlanks(source.mid(line->start, line->length));
    return {};
}
