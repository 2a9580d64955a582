#pragma once

#include "statements/DrawingRecord.h"
#include "statements/OwnerMap.h"

#include <QImage>
#include <QPoint>
#include <QRgb>
#include <QString>
#include <cstddef>
#include <memory>
#include <vector>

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
    // True when the history would keep the picture as it stands after the
    // last operation, so that a picture after any step needs only the few
    // thousand operations since one of those kept drawn again. The canvas
    // then hands over its own picture, which shares its pixels until the
    // canvas next draws.
    bool WantsPicture() const;
    void KeepPicture(const QImage& picture);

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

    // It keeps at most DrawingRecord's operations and bytes, and this many
    // steps' lines, counted in its bytes.
    static constexpr int MaxSteps = 4'000'000;
    // Pictures kept along the run, so that any step's picture is at most a
    // few thousand operations from one or from a fill: at most this many,
    // each the surface's 498 by 261 pixels, beside the record's bytes; when
    // one more is due every other one goes and the spacing doubles.
    static constexpr std::size_t MaxCheckpoints = 32;
    static constexpr std::size_t FirstCheckpointEvery = 1024;

    // Memory counted against DrawingRecord::MaxBytes: the operations, the
    // steps' lines and the fills; 0 once the history is not whole.
    std::size_t Bytes() const { return bytes; }
    // Pictures kept along the run, for the benchmark.
    std::size_t Checkpoints() const { return checkpoints.size(); }

private:
    enum class Limit { None, Operations, Bytes, Steps };

    // What was drawn after one fill, up to the next.
    struct Stretch {
        int step;                                // the fill's, 0 for the run's start
        QRgb colour;
        std::size_t firstOperation;              // the run's operations before it
        std::unique_ptr<DrawingRecord> record;   // made at its first operation
    };
    // The picture after the run's first `operations` operations.
    struct Checkpoint {
        std::size_t operations;
        std::size_t stretch;
        QImage picture;
    };

    void Stop(Limit why);
    void Forget();

    std::vector<qint32> lines;            // lines[step - 1]
    std::vector<qint32> operationSteps;   // the step of each operation of the run
    std::vector<Stretch> stretches;
    std::vector<Checkpoint> checkpoints;
    std::size_t checkpointEvery = FirstCheckpointEvery;
    OwnerMap owners;
    std::size_t bytes = 0;
    int steps = 0;
    Limit limit = Limit::None;
};
