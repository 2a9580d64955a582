#pragma once

#include <QStringView>

// The floor of a run: the text cut into its lines at CR, the character
// after each CR skipped, and nothing else done with them. Returns the
// lines and their characters added up, so that the work cannot vanish.
inline qsizetype SplitLines(QStringView text)
{
    qsizetype lines = 0, characters = 0, position = 0;
    for (qsizetype cr = text.indexOf(u'\r'); cr >= 0; cr = text.indexOf(u'\r', position)) {
        const QStringView line = text.mid(position, cr - position);
        characters += line.size();
        ++lines;
        position = cr + 2;
    }
    return lines + characters;
}
