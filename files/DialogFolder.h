#pragma once

#include <QString>
#include <functional>

// Where both project dialogs start. Within one run of the workbench, the
// folder of the last project opened or saved; before that the program's own
// folder where it is the program's own build or portable folder (the user
// may write there, and no share/qzpp of an installed program lies beside
// it), else the user's documents folder, else the home folder. An installed
// program never starts them in its system folder, not even for root, who
// may write there. Nothing is kept between runs.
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
    // Whether programFolder is the bin folder of an installed program: its
    // prefix holds share/qzpp, where an install puts the guide and examples.
    static bool IsInstalledFolder(const QString& programFolder);
    // The documents folder where it exists, else the home folder.
    static QString UserFolder();

private:
    QString programFolder;
    WritableTest writable;
    QString lastFolder;
};
