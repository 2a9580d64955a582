#pragma once

#include "engine/RunDriver.h"
#include "engine/StopRequest.h"
#include "statements/ModPas.h"

#include <functional>

class Canvas;
class Host;

// What one workbench keeps from start to end: the driver (its keyword table
// and "#BEGIN" flag) and the statements' state, with the canvas and the
// host they work on. Run and Stop are the canvas side of the two commands;
// the window adds the editor side.
//
// A run can be ended before any of its steps: its stop request is asked
// before each one, after the step listener has been told of it.
class RunSession {
public:
    RunSession(Canvas& canvas, Host& host);

    // TCompile's result: the empty text, which the editor then holds. A stop
    // asked before the run, and not withdrawn, ends it before its first step.
    QString Run(const QString& source);
    // Clears the canvas, then resets the pending position, font and text colour.
    void Stop();

    // Told before each step of every run, before the step is carried out:
    // the window paces and handles its events here, the runner prints it.
    void SetStepListener(std::function<void(const RunStep&)> listener) { this->listener = std::move(listener); }
    StopRequest& StopAsked() { return stop; }
    // The last run ended at a stop request, not at its end or an error.
    bool Stopped() const { return stopped; }
    // The last step of the last run that was carried out (n is 0 when none was).
    const RunStep& LastStep() const { return last; }

    RunDriver& Driver() { return driver; }
    ModPas& Statements() { return modPas; }
    Canvas& Surface() { return canvas; }

private:
    class Watch;

    Canvas& canvas;
    Host& host;
    RunDriver driver;
    ModPas modPas;
    StopRequest stop;
    std::function<void(const RunStep&)> listener;
    bool stopped = false;
    RunStep last;
};
