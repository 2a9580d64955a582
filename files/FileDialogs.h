#pragma once

#include <QString>
#include <functional>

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
// A launch the desktop took can still fail a moment later, when its opener
// finds no viewer after all: the handler given here hears of it, on the
// window's thread and never from within Launch.
class DocumentLauncher {
public:
    virtual ~DocumentLauncher() = default;
    virtual bool Launch(const QString& path) = 0;

    using FailureHandler = std::function<void(const QString& path)>;
    void WhenLaunchFails(FailureHandler handler) { failed = std::move(handler); }

protected:
    void LaunchFailed(const QString& path) const
    {
        if (failed)
            failed(path);
    }

private:
    FailureHandler failed;
};
