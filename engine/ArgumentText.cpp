/*
 * Cuts argument views out of a line around its first "=", copying no text, so a result lasts only
 * as long as the line's characters.
 */
#include "engine/ArgumentText.h"

#include "engine/Scanning.h"

namespace {
int EqualsPos(QStringView line) { return TokenPos(line, u'='); }
}

std::optional<QStringView> ColourText(QStringView line)
{
    const int e = EqualsPos(line);
    const qsizetype length = line.size() - 1 - e;
    if (length < 0)
        return std::nullopt;
    return line.mid(e, length);
}

std::optional<QStringView> DelayText(QStringView line)
{
    const int e = EqualsPos(line);
    // "Delay=50;" has e 6 and L 9: the cut gives "=50;", then "50;", then "50".
    QStringView piece = line.mid(e - 1, line.size() - 2);
    if (piece.isEmpty())
        return std::nullopt;
    piece = piece.mid(1);
    return DropLast(piece);
}

QStringView PositionText(QStringView line)
{
    return line.mid(EqualsPos(line));
}
