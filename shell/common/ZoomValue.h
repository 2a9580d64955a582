#pragma once

#include <QObject>

// The workbench's one view size, in percent: the main window sets it, and
// what follows the zoom (the window's parts, the canvas view, the live
// preview and its pane, the help window) reads it here and hears of each
// change through Changed; none keeps a percent of its own. A zoom lasts
// until the workbench closes; every start is at 100 %.
class ZoomValue : public QObject {
    Q_OBJECT
public:
    int Percent() const { return percent; }
    // Changed follows when percent differs from the value now.
    void Set(int percent);

signals:
    void Changed(int percent);

private:
    int percent = 100;
};
