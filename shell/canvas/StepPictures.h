#pragma once

#include "statements/RunTimeline.h"

#include <QImage>
#include <QObject>
#include <QThreadPool>
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class OwnerMap;

// The pictures the timeline shows after a run, and the owner map of its
// pixels, made so that no step holds the window's thread. A step a few
// operations past a picture at hand is drawn there and then; any other is
// drawn on a worker of its own from the nearest kept picture, which on the
// way keeps pictures every NearSpacing operations before the step asked
// for, so that the steps around it, and Left held down, come at once. When
// the steps shown near the first of those, the worker makes the ones before
// them; stepping on past the last, the ones after. The owner map of a long
// run is made on another worker, once.
class StepPictures : public QObject {
public:
    // A picture the worker made for a step asked for.
    using Made = std::function<void(int step, const QImage& picture)>;
    using OwnersMade = std::function<void(std::shared_ptr<const OwnerMap> owners, const RunTimeline* of)>;
    StepPictures(Made made, OwnersMade ownersMade, QObject* parent);
    ~StepPictures() override;

    // The run has ended with this timeline; its owners are to be made
    // unless they are known.
    void Start(std::shared_ptr<const RunTimeline> timeline, bool ownersWanted);
    // Everything under way or kept is dropped (a new run begins).
    void Forget();
    // The picture after step when it can be had at once; else a null image,
    // and the picture comes through Made unless another step is asked first.
    QImage Picture(int step);

    // Operations drawn on the window's thread for a picture, at most.
    static constexpr std::size_t InlineOperations = 128;
    static constexpr std::size_t NearSpacing = 128;
    // Pictures near the steps shown, at most: 64 of the surface's 498 by
    // 261 pixels are 33 MB.
    static constexpr std::size_t NearPictures = 64;
    // A run of at most this many operations has its owners made at once.
    static constexpr std::size_t InlineOwners = 256;

private:
    // A picture kept near the steps shown, as the timeline keeps its own.
    using Near = RunTimeline::Picture;
    struct Job {
        int step = -1;              // -1: pictures for later only
        std::size_t operations = 0;
        std::size_t stretch = 0;
    };
    struct Done {
        int step;
        QImage picture;
        std::vector<Near> near;
    };

    // The nearest picture at hand at or before operations in stretch.
    Near Nearest(std::size_t operations, std::size_t stretch) const;
    void Ask(const Job& job);
    void RunJob(const Job& job);
    void Take(Done done);
    // Asks for the pictures before the first near ones, when the steps shown
    // come near them.
    void LookAhead(std::size_t operations, std::size_t stretch);

    Made made;
    OwnersMade ownersMade;
    std::shared_ptr<const RunTimeline> timeline;
    std::vector<Near> near;                 // by operations
    bool busy = false;
    bool pending = false;
    Job next;
    std::size_t lastShown = 0;
    bool goingOn = false;   // the last step asked was after the one before
    std::shared_ptr<std::atomic<bool>> wanted;   // false once forgotten
    quint64 ticket = 0;
    QThreadPool pictureWorker;
    QThreadPool ownerWorker;
};
