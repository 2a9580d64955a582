#pragma once

#include "statements/DrawingRecord.h"
#include "statements/OwnerMap.h"
#include "statements/RunTimeline.h"

#include <QImage>
#include <QPoint>
#include <QRgb>
#include <QString>
#include <cstddef>
#include <memory>
#include <vector>

// What a run drew, step by step, over the whole run: every step's line,
// every fill of the surface (Cls, BkColour) with the step it belongs to,
// and the operations between them, so that the picture can be shown as it
// stood after any step, and every pixel can tell which step painted it
// last. The image canvas feeds it while the window keeps one; the headless
// runner keeps none.
//
// It keeps no operations of its own while it follows a canvas's record:
// it notes how many had been drawn as each step began, and takes a copy of
// the record (which shares its steps) at each fill and at the run's end.
// Fed on its own (Add), it keeps a record itself.
class RunHistory {
public:
    RunHistory();
    ~RunHistory();
    RunHistory(const RunHistory&) = delete;
    RunHistory& operator=(const RunHistory&) = delete;

    // The canvas's record, which holds what is drawn from here on; null to
    // keep a record of its own. A fill is told before the record restarts.
    void Follow(const DrawingRecord* record);
    // Whether the owner of each pixel is kept step by step as the run
    // draws (the default), so that it can be asked during the run; when
    // not, the owners are made after the run (Timeline()->Owners()) and
    // handed over (TakeOwners).
    void SetOwnersAsDrawn(bool on) { ownersAsDrawn = on; }

    // A run starts on a clear surface of this colour: nothing kept before.
    void Begin(QRgb background);
    // From here on, what is drawn or filled belongs to step (from 1), which
    // carries out the statement on line.
    void StepBegins(int step, int line);
    // The whole surface filled with colour, at the current step.
    void Fill(QRgb colour);
    // An operation drawn at the current step, when the history keeps its
    // own record.
    void Add(const Drawn::Operation& operation);
    // True when the history would keep the picture as it stands after the
    // last operation, so that a picture after any step needs only the few
    // thousand operations since one of those kept drawn again. The canvas
    // then hands over its own picture, which shares its pixels until the
    // canvas next draws.
    bool WantsPicture() const;
    void KeepPicture(const QImage& picture);
    // The run has ended: what the record holds now is kept, and the timeline
    // is never written again.
    void End();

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
    // pixel), 0 when no step of the run painted it, the pixel is off the
    // surface or the owners are not known yet.
    int OwnerAt(QPoint pixel) const;
    bool OwnersKnown() const { return painting != nullptr || made != nullptr; }
    // During a run whose owners are not kept as drawn: they are made for
    // what has been drawn so far, and kept as drawn from here on.
    void KeepOwnersFromNow();
    // The owners made from timeline, taken while it is still this run's.
    void TakeOwners(std::shared_ptr<const OwnerMap> made, const RunTimeline* timeline);

    // Once the run has ended and while the history is whole, what it drew;
    // else null.
    std::shared_ptr<const RunTimeline> Timeline() const;
    // The same for strokes only: 0 where a fill shows (OwnerMap::StrokeAt).
    int StrokeAt(QPoint pixel) const;
    // What step drew, in order (no fill is an operation); the texts' views
    // stay valid while the history keeps them.
    std::vector<Drawn::Operation> OperationsOf(int step) const;
    // The step of the last operation since the last fill; 0 for none.
    int LastDrawnStep() const;
    // The drawing as it stood after step: the fill's colour, then the
    // record's operations from first up to end (its place in the record;
    // none when nothing was drawn since the fill).
    struct Stage {
        const DrawingRecord* record = nullptr;
        std::size_t first = 0;
        std::size_t end = 0;
        QRgb background = 0;
    };
    Stage StageAfter(int step) const;

    // It keeps at most DrawingRecord's operations and bytes, and this many
    // steps' lines, counted in its bytes.
    static constexpr int MaxSteps = 4'000'000;
    // Pictures kept along the run, so that any step's picture is at most a
    // few thousand operations from one or from a fill: at most this many,
    // each the surface's 498 by 261 pixels, beside the record's bytes; when
    // one more is due every other one goes and the spacing doubles.
    static constexpr std::size_t MaxCheckpoints = 16;
    static constexpr std::size_t FirstCheckpointEvery = 1024;

    // Memory counted against DrawingRecord::MaxBytes: the operations, the
    // steps' lines and the fills; 0 once the history is not whole.
    std::size_t Bytes() const;
    // Pictures kept along the run, for the benchmark.
    std::size_t Checkpoints() const { return data ? data->pictures.size() : 0; }

private:
    enum class Limit { None, Operations, Bytes, Steps };

    void Stop(Limit why);
    void Forget();
    // The run's operations drawn so far.
    std::size_t Drawn() const;
    // The same once the run has ended too.
    std::size_t DrawnByNow() const;
    // Closes the last stretch with a copy of what the record holds of it.
    void CloseStretch();
    // Paints the operations drawn since the owners last looked, as the
    // current step's.
    void CatchUpOwners();
    // Stops when the record or the bytes are past their bound.
    bool Within();

    std::shared_ptr<RunTimeline> data;
    DrawingRecord own;
    const DrawingRecord* record = &own;
    std::unique_ptr<OwnerMap> painting;        // kept as drawn
    std::shared_ptr<const OwnerMap> made;      // made after the run
    std::size_t ownersPainted = 0;
    bool ownersAsDrawn = true;
    std::size_t closedBytes = 0;   // counted for the stretches closed and the steps
    std::size_t checkpointEvery = FirstCheckpointEvery;
    int steps = 0;
    bool ended = false;
    Limit limit = Limit::None;
};
