#pragma once

#include <QString>

// The file dialogs as the project commands see them. The Qt form is in
// files/widgets/; tests answer with a scripted form.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The chosen full path followed by one NUL, or the empty text on Cancel.
    virtual QString OpenDialog() = 0;
    virtual QString SaveDialog() = 0;
    // path names a project that was just opened or saved: the dialogs that
    // follow start in its folder.
    virtual void ProjectUsed(const QString& path) { (void)path; }
    // The folder the dialogs start in; the empty text where there is none
    // of their own (the current folder then).
    virtual QString StartFolder() const { return QString(); }
};

// Hands a document to the desktop's viewer for its file type, and says
// whether the desktop took it (false when it has no viewer for the type).
class DocumentLauncher {
public:
    virtual ~DocumentLauncher() = default;
    virtual bool Launch(const QString& path) = 0;
};
