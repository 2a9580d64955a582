#pragma once

#include "statements/DrawingRecord.h"

#include <QImage>
#include <QPoint>
#include <QRgb>
#include <QString>

// What a run drew, step by step, over the whole run: every operation and
// every fill of the surface (Cls, BkColour) with the step it belongs to,
// so that the picture can be shown as it stood after any step, and every
// pixel can tell which step painted it last. The image canvas feeds it
// while the window keeps one; the headless runner keeps none.
class RunHistory {
public:
    RunHistory();
    ~RunHistory();
    RunHistory(const RunHistory&) = delete;
    RunHistory& operator=(const RunHistory&) = delete;

    // A run starts on a clear surface of this colour: nothing kept before.
    void Begin(QRgb background);
    // From here on, what is drawn or filled belongs to step (from 1), which
    // carries out the statement on line.
    void StepBegins(int step, int line);
    // The whole surface filled with colour, at the current step.
    void Fill(QRgb colour);
    // An operation drawn at the current step, as the canvas drew it.
    void Add(const Drawn::Operation& operation);

    // The last step begun, 0 before the first.
    int Steps() const;
    // The source line of a step begun, 0 for any other number.
    int LineOf(int step) const;
    // False once the run drew more than the history can keep: then it
    // cannot be stepped through, and says why.
    bool Whole() const;
    QString LimitReason() const;

    // The surface, 1x, as it stood after step (0: as the run began), pixel
    // for pixel as the canvas drew it; step past the last is the whole run.
    // A null image when the history is not whole.
    QImage PictureAfter(int step) const;
    // The step that last painted the surface's pixel (a fill paints every
    // pixel), 0 when no step of the run painted it or the pixel is off the
    // surface.
    int OwnerAt(QPoint pixel) const;
};
