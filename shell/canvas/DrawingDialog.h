#pragma once

#include <QString>

// The dialog that asks where a drawing goes, as the canvas's menu sees it.
// The window uses QtDrawingDialog; tests answer with a scripted form.
class DrawingDialog {
public:
    virtual ~DrawingDialog() = default;
    // The chosen full path, or the empty text on Cancel; the dialog opens
    // on proposed, a full path whose ending is the first kind's.
    virtual QString SaveDrawingDialog(const QString& proposed) = 0;
    // How many times the canvas's size a PNG is to be, as chosen with the
    // last path. A path ending .svg is an SVG drawing whatever this says.
    virtual int ChosenScale() const { return 1; }
};
