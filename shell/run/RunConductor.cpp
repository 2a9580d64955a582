/*
 * Runs a program on the window's thread and lets events in from the step listener. session.Run
 * calls BeforeStep, which paces a watched run and handles events at intervals; keys and Stop
 * arriving then only set flags, and Wake ends the nested loop so that the waiting code looks at
 * them again.
 */
#include "shell/run/RunConductor.h"

#include "engine/RunSession.h"
#include "host/Host.h"
#include "shell/canvas/CanvasView.h"
#include "shell/common/RunGate.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>

RunConductor::RunConductor(RunSession& session, Host& host, CanvasView& view)
    : session(session), host(host), view(view)
{
    wait = [this](int ms) { WaitOnEvents(ms); };
    session.SetStepListener([this](const RunStep& step) { BeforeStep(step); });
}

QString RunConductor::Run(const QString& source, bool watchIt)
{
    running = true;
    watched = watchIt;
    paused = false;
    stepOnce = false;
    // A stop asked earlier would otherwise carry over into this run.
    session.StopAsked().Withdraw();
    const RunGate gate(&view, stopButton, {[this] { RequestStop(); }, [this](int key) { return RunKey(key); }, viewKeys});
    sinceEvents.start();
    const QString result = session.Run(source);
    running = false;
    watched = false;
    // A run can be stopped while paused, so listeners are told that the pause is over.
    if (paused) {
        paused = false;
        emit PausedChanged(false);
    }
    return result;
}

void RunConductor::RequestStop()
{
    if (!running)
        return;
    // Asked before the waits are ended, because Pace tests it as soon as it wakes.
    session.StopAsked().Ask();
    host.EndPause();
    Wake();
}

void RunConductor::StopToClose()
{
    after.close = true;
    RequestStop();
}

void RunConductor::StopToShowLine(int line)
{
    after.line = line;
    RequestStop();
}

void RunConductor::SetSpeed(int stepsPerSecond)
{
    // AtOnce lies below the range, so it is let through unclamped: 250 becomes 100, -3 becomes 1
    // and 0 stays 0.
    speed = stepsPerSecond == AtOnce ? AtOnce : std::clamp(stepsPerSecond, SlowestSpeed, FastestSpeed);
}

void RunConductor::Wake()
{
    if (waiting)
        waiting->quit();
}

// The window is handed its events at least every EventsMs of run time, and
// shows what has been drawn so far.
void RunConductor::BeforeStep(const RunStep& step)
{
    if (watched) {
        emit StepShown(step);
        Pace(step);
    }
    if (sinceEvents.elapsed() >= EventsMs) {
        view.update();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        sinceEvents.restart();
    }
}

void RunConductor::Pace(const RunStep& step)
{
    const bool draws = StepDraws(step.keyword);
    // While paused, steps that draw nothing are held as well, so Right moves on by one step of any
    // kind.
    if (!paused && (!draws || speed == AtOnce))
        return;
    view.update();
    // The return above keeps a speed of 0 from the division: 10 waits 100 ms, 30 waits 33. Space
    // during this wait ends it early and the loop below then holds the same step.
    if (!paused) {
        wait(1000 / speed);
    }
    // Paused: each Right lets one step through.
    while (paused && !stepOnce && !session.StopAsked().Asked())
        wait(-1);
    stepOnce = false;
    sinceEvents.restart();
}

bool RunConductor::RunKey(int key)
{
    if (!watched)
        return false;
    if (key == Qt::Key_Space) {
        paused = !paused;
        emit PausedChanged(paused);
        Wake();
        return true;
    }
    if (key == Qt::Key_Right && paused) {
        stepOnce = true;
        Wake();
        return true;
    }
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        emit SpeedNudged(key == Qt::Key_Up ? 1 : -1);
        // Cuts the present wait short; a paused run finds itself still paused and waits again.
        Wake();
        return true;
    }
    return false;
}

void RunConductor::WaitOnEvents(int ms)
{
    QEventLoop loop;
    QTimer timer;
    // A negative ms starts no timer, so the loop lasts until Wake.
    if (ms >= 0) {
        timer.setSingleShot(true);
        timer.setTimerType(Qt::PreciseTimer);
        connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        timer.start(ms);
    }
    waiting = &loop;
    view.update();
    loop.exec();
    // The loop is a local object, so Wake must not find its address after the return.
    waiting = nullptr;
}
