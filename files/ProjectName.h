#pragma once

#include <QString>

// A project name ends in "QZ" in any letter case; only the last two
// characters count, so no dot is needed ("notesqz" is one).
namespace ProjectName {
bool IsProjectName(const QString& name);

// The name to save under: name itself when it qualifies, else name with
// ".qz" appended.
QString WithProjectEnding(const QString& name);
}
