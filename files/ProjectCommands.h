#pragma once

#include "files/HelpGuide.h"

#include <QString>
#include <optional>

class DocumentLauncher;
class FileDialogs;
class Host;

// Save Project: asks for a name and writes editorText under it. True when
// the file was written (characters the user agreed to lose are "?" there).
bool SaveProject(const QString& editorText, FileDialogs& dialogs, Host& host);

// Open Project: asks for a name and returns the text that replaces the
// editor's, or nothing when the editor is to keep its text.
std::optional<QString> OpenProject(FileDialogs& dialogs, Host& host);

// Open Project for a name already chosen (the workbench's command line):
// the same name rule, boxes, size bound and encoding question.
std::optional<QString> OpenProjectFile(const QString& name, FileDialogs& dialogs, Host& host);

// See Help Guid: hands Help.txt to the launcher, looked for from
// applicationDir as SharedFiles finds it, or says that it cannot be found.
LaunchOutcome ShowHelpGuide(const QString& applicationDir, DocumentLauncher& launcher, Host& host);
