#pragma once

#include "shell/DrawingDialog.h"

#include <QFileDialog>
#include <memory>

class QWidget;

// Save Drawing As on Qt's own file dialog: PNG pictures only, the ending
// added when the name has none, and a question before replacing a file.
class QtDrawingDialog : public DrawingDialog {
public:
    QString SaveDrawingDialog() override;

    // The dialog as it is shown, set up but not run.
    static std::unique_ptr<QFileDialog> MakeDialog(QWidget* parent, const QString& startDir);
};
