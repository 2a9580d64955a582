#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

class Host;

// The start-up question about a program a workbench kept and nobody saved.
namespace RecoveryQuestion {
// A first line longer than this is cut, with an ellipsis.
inline constexpr int FirstLineShown = 60;

// Names the program's first line that is neither "#BEGIN" nor blank, its
// size, when it was written and, when it had one, its project's name.
QString Text(const QString& program, const QDateTime& written, const QString& project = QString());

// Names where copies too large to offer were set aside; one line each.
QString SetAsideText(const QStringList& paths);
// Says so in one box, when there are any: they are never offered again,
// so the box comes once.
void TellSetAside(const QStringList& paths, Host& host);
}
