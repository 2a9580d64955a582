#pragma once

#include "shell/canvas/DrawingDialog.h"
#include "shell/common/ShellTexts.h"

#include <QFileDialog>
#include <memory>

class QWidget;

// Save Drawing As on Qt's own file dialog: PNG pictures of three sizes or
// an SVG drawing, the kind's ending added when the name has none, and a
// question before replacing a file.
class QtDrawingDialog : public DrawingDialog {
public:
    QString SaveDrawingDialog(const QString& proposed) override;
    int ChosenScale() const override { return chosenScale; }

    // The scale of a PNG kind shown in the dialog; 1 for SVG.
    static int ScaleOfFilter(const QString& filter);

    // The dialog as it is shown, set up but not run.
    static std::unique_ptr<QFileDialog> MakeDialog(QWidget* parent, const QString& startDir,
                                                   const QString& fileName = ShellTexts::DrawingFileName);

private:
    int chosenScale = 1;
};
