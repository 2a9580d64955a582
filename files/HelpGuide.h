#pragma once

#include <QString>

class DocumentLauncher;
class Host;

inline const QString HelpFileName = QStringLiteral("Help.txt");

// Whether path names a file its folder shows: not a folder, not a hidden
// (dot-named) file, and not a dangling link. A file that cannot be read
// still counts; the viewer says why it cannot show it.
bool FileExists(const QString& path);

// The outcome of handing a document to the desktop.
enum class LaunchOutcome { Launched, Missing, NoViewer };

// Hands path to the launcher when FileExists says so; otherwise says that
// it cannot be found. NoViewer when the desktop could not open it: the
// caller then shows it another way, so the command never does nothing.
LaunchOutcome OpenDocument(const QString& path, DocumentLauncher& launcher, Host& host);

// Help.txt in applicationDir, with exactly one "/" before it.
QString HelpGuidePath(const QString& applicationDir);
