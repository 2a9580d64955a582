#pragma once

#include <QString>
#include <QStringView>

class QFontMetrics;

// The strip's words for a line, "line 12 · DrawEllipse(3000,2000,600);",
// cut at the right to width pixels with an ellipsis, as the font's own
// eliding of the whole would cut them; made from the part of the line that
// can show, so that a line of a million characters costs what a short one
// does. Only past MeasuredAtMost characters that all fit (a line of
// zero-width characters) are the words cut there instead.
namespace StripWords {
inline constexpr qsizetype MeasuredAtMost = 16384;

QString Cut(const QFontMetrics& metrics, const QString& whole, int width);
QString Of(const QFontMetrics& metrics, int line, QStringView text, int width);
}
