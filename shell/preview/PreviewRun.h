#pragma once

#include "shell/preview/PreviewStart.h"

#include <QImage>
#include <QString>
#include <atomic>

// What a program asked of the desktop in a preview: counted, none carried
// out. An error's own box is the error's, not counted among the boxes.
struct PreviewCounts {
    qint64 boxes = 0;
    qint64 beeps = 0;
    qint64 pauseMs = 0;

    bool operator==(const PreviewCounts&) const = default;
};

// A preview's drawing: the picture Compile would leave on the canvas (at
// 1x, pixel for pixel), and the same drawing at ratio times its size for
// a zoomed or finer screen (null at ratio 1), the counts, and the first
// error the run reported: where the run stopped, when an error stopped it.
struct PreviewPicture {
    QImage image;
    QImage fine;
    double ratio = 1;
    QRgb background = 0;      // the colour the canvas was last filled with
    PreviewCounts counts;
    int errorLine = 0;        // the first error's line; 0 when none was reported
    QString errorText;        // its box's text
    bool stoppedByError = false;
    int stopLine = 0;         // where an error stopped the run
    QString stopText;
    bool abandoned = false;   // a newer text came first: nothing else here counts
    QString changes;          // the lines changed since the last run, when asked for
};

// Runs source with the driver, canvas state and statements of start, each
// a fresh copy, on a fresh image canvas; boxes answer OK (Yes for a Yes/No
// box), beeps and pauses are counted. Asked before each step, abandon ends
// the run there. Touches nothing but its own objects, so any thread may
// run it.
PreviewPicture RunPreview(const QString& source, const PreviewStart& start, double ratio = 1,
                          const std::atomic<bool>* abandon = nullptr);
