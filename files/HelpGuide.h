#pragma once

#include <QString>

class DocumentLauncher;
class Host;

inline const QString HelpFileName = QStringLiteral("Help.txt");

// Whether path names a file its folder shows: not a folder, not a hidden
// (dot-named) file, and not a dangling link. A file that cannot be read
// still counts; the viewer says why it cannot show it.
bool FileExists(const QString& path);

// Hands path to the launcher when FileExists says so; otherwise says that
// it cannot be found. What the viewer does then is its own affair.
void OpenDocument(const QString& path, DocumentLauncher& launcher, Host& host);

// Help.txt in applicationDir, with exactly one "/" before it.
QString HelpGuidePath(const QString& applicationDir);
