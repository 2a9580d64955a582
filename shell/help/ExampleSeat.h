#pragma once

#include "shell/common/CommandTables.h"

class ImageCanvas;
class QAction;
class QWidget;
class RunSession;
class SourceEditor;

// What Try it asks of the window it acts on: its menu items and their
// clicks, its editor, its canvas and run session, and the window itself
// (raised for the run, the help window stepping aside from it). The main
// window is one; Try it knows nothing else of it.
class ExampleSeat {
public:
    virtual QAction* Item(MenuItem item) const = 0;
    virtual void Click(MenuItem item) = 0;
    virtual SourceEditor* Text1() const = 0;
    virtual const ImageCanvas& Canvas() const = 0;
    virtual RunSession& Session() = 0;
    virtual QWidget& Window() = 0;

protected:
    ~ExampleSeat() = default;
};
