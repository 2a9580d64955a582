#include "files/ProjectCommands.h"

#include "files/FileDialogs.h"
#include "host/Host.h"

// Placeholders until the project file commands land: each does nothing.
void SaveProject(const QString& editorText, FileDialogs& dialogs, Host& host)
{
    (void)editorText; (void)dialogs; (void)host;
}

std::optional<QString> OpenProject(FileDialogs& dialogs, Host& host)
{
    (void)dialogs; (void)host;
    return std::nullopt;
}

void ShowHelpGuide(const QString& applicationDir, DocumentLauncher& launcher, Host& host)
{
    (void)applicationDir; (void)launcher; (void)host;
}
