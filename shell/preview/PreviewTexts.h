#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The words of the live preview, the previous run's ghost, the numbers one
// drags and the colour palette.
namespace PreviewTexts {
// The item when the screen holds the preview only at a smaller size.
inline QString PreviewAtSize(const QString& caption, int percent)
{
    return caption + QStringLiteral(" (at %1 %, the largest size that fits)").arg(percent);
}
inline const QString PaneName = QStringLiteral("Live preview");
inline const QString CountsName = QStringLiteral("What the preview did not carry out");
inline const QString NoteName = QStringLiteral("Preview notes");
inline const QString PaletteName = QStringLiteral("Colour names");
inline const QString SwatchesName = QStringLiteral("Colour swatches");
// Its drawing is the view's alone: the canvas's description never tells it.
inline const QString GhostName = QStringLiteral("Previous run, shown faintly");

inline QString Plural(qint64 n, const char* one, const char* many)
{
    return QString::number(n) + u' ' + QString::fromLatin1(n == 1 ? one : many);
}

// "2 boxes · 1 beep · pauses 1.3 s": what a Compile of the text would show,
// sound and wait for.
inline QString Counts(qint64 boxes, qint64 beeps, qint64 pauseMs)
{
    const QString seconds = pauseMs % 1000 == 0 ? QString::number(pauseMs / 1000)
                                                : QString::number(double(pauseMs) / 1000.0, 'f', 1);
    return Plural(boxes, "box", "boxes") + QStringLiteral(" \u00b7 ") + Plural(beeps, "beep", "beeps")
           + QStringLiteral(" \u00b7 pauses ") + seconds + QStringLiteral(" s");
}

inline QString StopsAt(int line, const QString& text)
{
    return QStringLiteral("Stops at line %1: %2").arg(line).arg(text);
}
inline QString ErrorAt(int line, const QString& text)
{
    return QStringLiteral("Error at line %1: %2").arg(line).arg(text);
}

// The lines changed since the last run, as ranges ("3, 5-7"), at most a few.
inline QString LineList(const QList<int>& lines)
{
    constexpr int Shown = 6;
    QStringList ranges;
    for (qsizetype i = 0; i < lines.size();) {
        qsizetype j = i;
        while (j + 1 < lines.size() && lines[j + 1] == lines[j] + 1)
            ++j;
        if (ranges.size() == Shown) {
            ranges.append(QStringLiteral("..."));
            break;
        }
        ranges.append(j == i ? QString::number(lines[i])
                             : QStringLiteral("%1-%2").arg(lines[i]).arg(lines[j]));
        i = j + 1;
    }
    return ranges.join(QStringLiteral(", "));
}
inline const QString Unchanged = QStringLiteral("No line changed since the previous run");
inline QString Changed(const QList<int>& lines)
{
    return (lines.size() == 1 ? QStringLiteral("Changed since the previous run: line ")
                              : QStringLiteral("Changed since the previous run: lines ")) + LineList(lines);
}
inline QString RemovedBefore(int line)
{
    return QStringLiteral("Changed since the previous run: lines taken out before line %1").arg(line);
}
}
