#pragma once

#include "engine/RunStep.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <utility>

class CanvasView;
class Host;
class QEventLoop;
class QKeyEvent;
class RunSession;

// Carries a run out on the window's thread with the window alive: it hands
// the window its events every EventsMs of run time (the host's pauses
// handle them all through), lets only Stop act meanwhile, and ends the run
// before its next step once Stop is asked. A watched run waits before each
// step that draws, at the chosen speed; Space pauses and goes on, Right
// carries out one step while paused, Up and Down change the speed.
class RunConductor : public QObject {
    Q_OBJECT
public:
    static constexpr int EventsMs = 25;
    // Steps a second of a watched run; AtOnce waits for nothing.
    static constexpr int SlowestSpeed = 1;
    static constexpr int FastestSpeed = 100;
    static constexpr int AtOnce = 0;

    RunConductor(RunSession& session, Host& host, CanvasView& view);

    // The window's Stop button, which keeps its clicks during a run.
    void SetStopButton(QWidget* button) { stopButton = button; }
    // The keys that change only the view, which act during a run too.
    void SetViewKeys(std::function<bool(const QKeyEvent& key)> keys) { viewKeys = std::move(keys); }

    // Runs source, watched or not, and returns TCompile's result when the
    // run has ended: at its end, at an error or at a stop.
    QString Run(const QString& source, bool watched);
    bool Running() const { return running; }
    // Ends the run before its next step; a pause under way ends at once.
    void RequestStop();

    // What the window does once the run going now has ended, asked during
    // it: close, or show a source line (0: none). Either stops the run.
    struct AfterRun {
        bool close = false;
        int line = 0;
    };
    void StopToClose();
    void StopToShowLine(int line);
    // What was asked during the run that has ended, forgotten as it is taken.
    AfterRun TakeAfterRun() { return std::exchange(after, AfterRun{}); }

    // A watched run's speed, in steps a second or AtOnce; it lasts as long
    // as the window.
    void SetSpeed(int stepsPerSecond);
    int Speed() const { return speed; }
    bool Paused() const { return paused; }

    // How a watched run waits ms milliseconds (-1: until Space, Right or
    // Stop). The window waits on an event loop; tests put their own here.
    void SetWait(std::function<void(int ms)> wait) { this->wait = std::move(wait); }
    // Wakes a wait of the window's own, for Space, Right and Stop.
    void Wake();

signals:
    // Before each step is carried out: the strip shows its line.
    void StepShown(const RunStep& step);
    void PausedChanged(bool paused);
    // Up (+1) or Down (-1) in a watched run: one speed faster or slower.
    void SpeedNudged(int by);

private:
    void BeforeStep(const RunStep& step);
    void Pace(const RunStep& step);
    bool RunKey(int key);
    void WaitOnEvents(int ms);

    RunSession& session;
    Host& host;
    CanvasView& view;
    QPointer<QWidget> stopButton;
    std::function<void(int ms)> wait;
    std::function<bool(const QKeyEvent&)> viewKeys;
    QEventLoop* waiting = nullptr;
    QElapsedTimer sinceEvents;
    int speed = 10;
    bool running = false;
    bool watched = false;
    bool paused = false;
    bool stepOnce = false;
    AfterRun after;
};
