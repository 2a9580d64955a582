#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QKeyEvent;
class QWidget;

// While a run is under way the window keeps handling its events, so that
// it paints, moves and can be stopped; this filter, installed on the
// application for the run's length, lets only Stop act. Stop's keys (Esc,
// Shift+F5) ask the stop; its toolbar button, the menus (whose other items
// do nothing during a run) and the canvas's own controls get the mouse;
// the program's boxes get all their input, and Shift+F5 in one answers it
// as Esc would and asks the stop. The view's own keys (the zoom) act as
// well. Every other input is dropped, not kept for after the run.
class RunGate : public QObject {
public:
    struct Handlers {
        std::function<void()> stop;
        // A key the run itself answers (a watched run's Space and Right);
        // true when it was one.
        std::function<bool(int key)> runKey;
        // A key that changes only the view (the zoom's), which acts during
        // a run too; true when it was one.
        std::function<bool(const QKeyEvent& key)> viewKey = {};
    };

    // canvas gets the mouse, its controls too; stopButton the clicks.
    RunGate(QWidget* canvas, QWidget* stopButton, Handlers handlers);
    ~RunGate() override;
    RunGate(const RunGate&) = delete;
    RunGate& operator=(const RunGate&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Key(QObject* watched, QEvent* event);
    bool Mouse(QObject* watched, QEvent* event);

    QPointer<QWidget> canvas;
    QPointer<QWidget> stopButton;
    Handlers handlers;
};
