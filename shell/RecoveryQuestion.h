#pragma once

#include <QDateTime>
#include <QString>

// The start-up question about a program a workbench kept and nobody saved.
namespace RecoveryQuestion {
// A first line longer than this is cut, with an ellipsis.
inline constexpr int FirstLineShown = 60;

// Names the program's first line, its size and when it was written.
QString Text(const QString& program, const QDateTime& written);
}
