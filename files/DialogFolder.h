#pragma once

#include <QString>
#include <functional>

// Where both project dialogs start. Within one run of the workbench, the
// folder of the last project opened or saved; before that the program's own
// folder where the user may write there (a build tree, a copy in the home
// folder), else the user's documents folder, else the home folder. Nothing
// is kept between runs.
class DialogFolder {
public:
    // Whether the user may create files in folder. The system's answer by
    // default; tests answer for it, since permission bits do not stop root.
    using WritableTest = std::function<bool(const QString& folder)>;

    explicit DialogFolder(QString programFolder, WritableTest writable = IsWritableFolder);

    QString Start() const;
    // path names a project that was just opened or saved.
    void ProjectUsed(const QString& path);

    static bool IsWritableFolder(const QString& folder);
    // The documents folder where it exists, else the home folder.
    static QString UserFolder();

private:
    QString programFolder;
    WritableTest writable;
    QString lastFolder;
};
