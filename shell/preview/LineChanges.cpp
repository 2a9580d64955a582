/*
 * Finds which lines differ between two texts by stripping the equal lines at both ends and
 * comparing what is left in the middle, then words the result. The outcome holds changed lines or
 * a place of removal, not both.
 */
#include "shell/preview/LineChanges.h"

#include "shell/preview/PreviewTexts.h"

#include <QStringView>
#include <algorithm>

namespace {
// The lines as the editor's text holds them, each break CR LF; a lone CR
// or LF breaks a line too.
QList<QStringView> Lines(const QString& text)
{
    // Views into text, not copies, so text must outlive the list.
    QList<QStringView> lines;
    const QStringView all(text);
    qsizetype start = 0;
    for (qsizetype i = 0; i < all.size(); ++i) {
        const QChar c = all[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(all.sliced(start, i - start));
        if (c == u'\r' && i + 1 < all.size() && all[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // A break at the very end opens no further line: "a" and "a" with CR LF both give one line.
    if (start < all.size())
        lines.append(all.sliced(start));
    return lines;
}
}

LineChanges ChangedLines(const QString& before, const QString& after)
{
    const QList<QStringView> old = Lines(before);
    const QList<QStringView> now = Lines(after);
    const qsizetype shorter = std::min(old.size(), now.size());
    qsizetype head = 0;
    while (head < shorter && old[head] == now[head])
        ++head;
    qsizetype tail = 0;
    // Stopping at shorter - head keeps a line from counting in both head and tail, so neither
    // middle goes negative.
    while (tail < shorter - head && old[old.size() - 1 - tail] == now[now.size() - 1 - tail])
        ++tail;
    const qsizetype oldMiddle = old.size() - head - tail;
    const qsizetype newMiddle = now.size() - head - tail;
    LineChanges changes;
    // From A, B, C to A, C: head 1, tail 1, nothing new between, so removedBefore is 2.
    if (newMiddle == 0) {
        if (oldMiddle > 0)
            changes.removedBefore = int(head + 1);
        return changes;
    }
    for (qsizetype i = 0; i < newMiddle; ++i)
        if (oldMiddle != newMiddle || old[head + i] != now[head + i])
            changes.lines.append(int(head + i + 1));
    return changes;
}

QString ChangesText(const LineChanges& changes)
{
    if (!changes.lines.isEmpty())
        return PreviewTexts::Changed(changes.lines);
    if (changes.removedBefore > 0)
        return PreviewTexts::RemovedBefore(changes.removedBefore);
    return PreviewTexts::Unchanged;
}
