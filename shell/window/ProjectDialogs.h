#pragma once

#include "files/FileDialogs.h"

#include <QString>

// The window's file dialogs: the desktop's (or a test's), which it asks
// for every name, and the project the editor holds, the one last opened or
// saved, which Save Drawing As names its drawing after.
class ProjectDialogs : public FileDialogs {
public:
    explicit ProjectDialogs(FileDialogs& dialogs) : dialogs(dialogs) {}

    QString OpenDialog() override { return dialogs.OpenDialog(); }
    QString SaveDialog() override { return dialogs.SaveDialog(); }
    void ProjectUsed(const QString& path) override
    {
        project = path;
        dialogs.ProjectUsed(path);
    }
    QString StartFolder() const override { return dialogs.StartFolder(); }

    // The path of the project the editor holds, or the empty text.
    const QString& Project() const { return project; }
    // The editor holds a program of no project file (an example).
    void NoProject() { project.clear(); }

private:
    FileDialogs& dialogs;
    QString project;
};
