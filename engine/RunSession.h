#pragma once

#include "engine/RunDriver.h"
#include "statements/ModPas.h"

class Canvas;
class Host;

// What one workbench keeps from start to end: the driver (its keyword table
// and "#BEGIN" flag) and the statements' canvas state, with the canvas and
// the host they work on. Run and Stop are the canvas side of the two
// commands; the window adds the editor side.
class RunSession {
public:
    RunSession(Canvas& canvas, Host& host);

    // TCompile's result: the empty text, which the editor then holds.
    QString Run(const QString& source);
    // Clears the canvas, then resets the pending position, font and text colour.
    void Stop();

    RunDriver& Driver() { return driver; }
    ModPas& Statements() { return modPas; }
    Canvas& Surface() { return canvas; }

private:
    Canvas& canvas;
    Host& host;
    RunDriver driver;
    ModPas modPas;
};
