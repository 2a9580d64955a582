#pragma once

#include "engine/SourceLines.h"

#include <QStringView>
#include <vector>

// LineText for one source asked many times, at any line: where every
// Every-th line starts is found in one walk, at the first question, so that
// each question after it walks fewer than Every lines.
class SourceLineIndex {
public:
    static constexpr int Every = 256;

    // The source is another from here on.
    void Forget() { starts.clear(); built = false; }

    // The text of line number as the driver runs it, blanks trimmed; empty
    // for a number that is no line. source is the same text every time
    // until Forget.
    QStringView Text(QStringView source, int number)
    {
        if (!built) {
            SourceLines lines(source);
            // starts[i] is where line i * Every + 1 begins.
            starts.push_back(0);
            while (const auto line = lines.Next())
                if (line->number % Every == 0)
                    starts.push_back(line->start + line->length + 2);
            built = true;
        }
        if (number < 1)
            return {};
        const std::size_t block = std::size_t(number - 1) / Every;
        if (block >= starts.size() || starts[block] > source.size())
            return {};
        const int first = int(block) * Every + 1;
        SourceLines lines(source.mid(starts[block]));
        while (const auto line = lines.Next())
            if (line->number + first - 1 == number)
                return TrimBlanks(source.mid(starts[block] + line->start, line->length));
        return {};
    }

private:
    std::vector<qsizetype> starts;
    bool built = false;
};
