/*
 * Wraps text greedily, adding words to a line while its measured width fits. In a fixed-width font
 * with room for 8 characters, "ab cdefghijklm" becomes "ab", "cdefghij" and "klm".
 */
#include "shell/common/TipText.h"

#include <QFontMetrics>
#include <QStringList>
#include <QToolTip>
#include <QWidget>

#include <algorithm>

namespace {
// The tooltip's own frame and margins, kept inside the window too.
constexpr int FrameRoom = 16;
}

QString TipText(const QString& text, const QWidget& over)
{
    return TipText(text, over.window()->width() - FrameRoom);
}

QString TipText(const QString& text, int width)
{
    const QFontMetrics metrics(QToolTip::font());
    // The floor of eight W's keeps lines usable when the window is very narrow or the width passed
    // is negative.
    width = std::max(width, metrics.horizontalAdvance(u'W') * 8);
    QStringList lines;
    for (const QString& paragraph : text.split(u'\n')) {
        QString line;
        for (QString word : paragraph.split(u' ')) {
            const QString joined = line.isEmpty() ? word : line + u' ' + word;
            if (metrics.horizontalAdvance(joined) <= width) {
                line = joined;
                continue;
            }
            if (!line.isEmpty())
                lines.append(line);
            // A word wider than a line is cut where it reaches the edge.
            while (metrics.horizontalAdvance(word) > width && word.size() > 1) {
                // Starts at one so that each pass shortens the word, even if a single character is
                // too wide.
                qsizetype fits = 1;
                while (fits < word.size() && metrics.horizontalAdvance(word.left(fits + 1)) <= width)
                    ++fits;
                lines.append(word.left(fits));
                word = word.mid(fits);
            }
            // The rest of a cut word opens the next line, where following words can still join it.
            line = word;
        }
        lines.append(line);
    }
    return lines.join(u'\n');
}
