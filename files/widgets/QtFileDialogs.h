#pragma once

#include "files/DialogFolder.h"
#include "files/FileDialogs.h"

#include <QFileDialog>
#include <memory>

class QWidget;

// The project dialogs on Qt's own (non-native) file dialog. Both start
// where folder says, never ask about replacing, add no ending and take a
// name that does not exist yet. Each is owned by the window that is active
// when it opens, so it is modal to it and centred on it.
class QtFileDialogs : public FileDialogs {
public:
    // Starting from the application directory.
    QtFileDialogs();
    explicit QtFileDialogs(DialogFolder folder);

    QString OpenDialog() override;
    QString SaveDialog() override;
    void ProjectUsed(const QString& path) override;
    QString StartFolder() const override { return folder.Start(); }

    enum class Kind { Open, Save };
    // The dialog as it is shown, set up but not run.
    static std::unique_ptr<QFileDialog> MakeDialog(Kind kind, QWidget* parent, const QString& startDir);

private:
    QString Run(Kind kind);

    DialogFolder folder;
};
