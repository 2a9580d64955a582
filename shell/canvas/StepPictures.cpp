/*
 * Serves the picture after any step of an ended run, at once when a kept picture is close enough
 * and through a callback otherwise. Picture looks for the nearest start, then either draws the
 * rest itself or passes a job through Ask to RunJob, whose result comes back to Take on this
 * object's thread. The kept pictures and the busy and pending marks are touched on that thread
 * alone; workers get copies, a stop flag and the ticket that tells whether their result still
 * counts.
 */
#include "shell/canvas/StepPictures.h"

#include "statements/OwnerMap.h"
#include "statements/RunTimeline.h"

#include <QMetaObject>
#include <QPointer>
#include <algorithm>

StepPictures::StepPictures(Made made, OwnersMade ownersMade, QObject* parent)
    : QObject(parent), made(std::move(made)), ownersMade(std::move(ownersMade))
{
    pictureWorker.setMaxThreadCount(1);
    ownerWorker.setMaxThreadCount(1);
}

StepPictures::~StepPictures()
{
    Forget();
    // Both workers post their results to this object, so it must outlive their last job.
    pictureWorker.waitForDone();
    ownerWorker.waitForDone();
}

void StepPictures::Forget()
{
    if (wanted)
        wanted->store(false);
    wanted.reset();
    // Results already queued to this thread carry the old ticket and are ignored when they arrive.
    ++ticket;
    timeline.reset();
    near.clear();
    // The old job may still be winding down; a new one then queues behind it in the one-thread
    // pool, and the old one can no longer reach Take to clear the mark.
    busy = false;
    pending = false;
}

void StepPictures::Start(std::shared_ptr<const RunTimeline> ended, bool ownersWanted)
{
    Forget();
    timeline = std::move(ended);
    if (!timeline)
        return;
    wanted = std::make_shared<std::atomic<bool>>(true);
    if (!ownersWanted)
        return;
    // For a short run ownersMade is called before Start returns, not later from the event loop.
    if (timeline->Operations() <= InlineOwners) {
        std::unique_ptr<OwnerMap> owners = timeline->Owners();
        owners->Done();
        ownersMade(std::shared_ptr<const OwnerMap>(std::move(owners)), timeline.get());
        return;
    }
    QPointer<StepPictures> self(this);
    const quint64 mine = ticket;
    std::shared_ptr<const RunTimeline> of = timeline;
    std::shared_ptr<std::atomic<bool>> still = wanted;
    ownerWorker.start([self, mine, of, still] {
        std::unique_ptr<OwnerMap> painted = of->Owners(still.get());
        if (!painted)
            return;
        painted->Done();
        std::shared_ptr<const OwnerMap> owners(std::move(painted));
        QMetaObject::invokeMethod(self, [self, mine, of, owners] {
            if (self && self->ticket == mine)
                self->ownersMade(owners, of.get());
        }, Qt::QueuedConnection);
    });
}

StepPictures::Near StepPictures::Nearest(std::size_t operations, std::size_t stretch) const
{
    Near best = timeline->NearestBefore(operations, stretch);
    // The list is sorted by operations, so the entry before the first greater one is the latest at
    // or before the step. It is used only if it belongs to the same stretch and beats the
    // timeline's own picture.
    const auto after = std::upper_bound(near.begin(), near.end(), operations,
                                        [](std::size_t n, const Near& p) { return n < p.operations; });
    if (after != near.begin() && (after - 1)->stretch == stretch && (after - 1)->operations > best.operations)
        best = *(after - 1);
    return best;
}

QImage StepPictures::Picture(int step)
{
    if (!timeline)
        return QImage();
    const std::size_t operations = timeline->OperationsAfter(step);
    const std::size_t stretch = timeline->StretchAfter(step);
    goingOn = operations > lastShown;
    lastShown = operations;
    Near from = Nearest(operations, stretch);
    // Nearest never lies past operations, so the unsigned difference cannot wrap. For step
    // position 1000 and a picture at 896, the 104 operations between are drawn here.
    if (operations - from.operations <= InlineOperations) {
        timeline->DrawOn(from.picture, stretch, from.operations, operations);
        LookAhead(operations, stretch);
        return from.picture;
    }
    Ask(Job{step, operations, stretch});
    return QImage();
}

// Stepping back eats the near pictures from the top: once the steps shown
// are within a quarter of them of the first, the ones before are made.
// Stepping on, past the last of them, the ones after are made.
void StepPictures::LookAhead(std::size_t operations, std::size_t stretch)
{
    // A stretch ends where the next one begins, the last one at the end of the run.
    const std::size_t stretchEnd = stretch + 1 < timeline->stretches.size()
                                       ? timeline->stretches[stretch + 1].firstOperation : timeline->Operations();
    const auto above = std::upper_bound(near.begin(), near.end(), operations,
                                        [](std::size_t n, const Near& p) { return n < p.operations; });
    const bool nearAbove = above != near.end() && above->stretch == stretch
                           && above->operations <= operations + NearSpacing * 2;
    const Near below = Nearest(operations, stretch);
    // Pictures ahead are asked for when none lies within 256 operations above, the nearest below
    // is more than 64 back and over 128 remain in the stretch. At 1000 the job then reaches to
    // 5096, or to the stretch's end if that is nearer.
    if (goingOn && !nearAbove && operations - below.operations > NearSpacing / 2
        && stretchEnd > operations + NearSpacing) {
        if (!busy && !pending)
            Ask(Job{-1, std::min(stretchEnd, operations + NearSpacing * NearPictures / 2), stretch});
        return;
    }
    const auto first = std::find_if(near.begin(), near.end(), [&](const Near& p) { return p.stretch == stretch; });
    if (first == near.end() || first->operations > operations
        || operations - first->operations > NearSpacing * NearPictures / 4)
        return;
    // If the timeline itself keeps a picture within one spacing below the first near one, there is
    // no gap worth filling.
    const RunTimeline::Picture kept = timeline->NearestBefore(first->operations, stretch);
    if (first->operations - kept.operations <= NearSpacing)
        return;
    if (!busy && !pending)
        Ask(Job{-1, first->operations, stretch});
}

void StepPictures::Ask(const Job& job)
{
    if (busy) {
        // The newest step asked waits for the worker; a look ahead never
        // takes the place of a step.
        if (job.step >= 0 || !pending) {
            next = job;
            pending = true;
        }
        return;
    }
    RunJob(job);
}

void StepPictures::RunJob(const Job& job)
{
    busy = true;
    // Looked up before the worker starts, because the near list belongs to this thread.
    const Near from = Nearest(job.operations, job.stretch);
    QPointer<StepPictures> self(this);
    const quint64 mine = ticket;
    std::shared_ptr<const RunTimeline> of = timeline;
    std::shared_ptr<std::atomic<bool>> still = wanted;
    pictureWorker.start([self, mine, of, still, job, from] {
        Done done{job.step, from.picture, {}};
        std::size_t at = from.operations;
        // The near pictures kept are the last NearPictures before the step.
        const std::size_t keepFrom = job.operations > NearSpacing * NearPictures
                                         ? job.operations - NearSpacing * NearPictures : 0;
        // The next multiple of the spacing strictly above the start: 300 gives 384, and 384 gives
        // 512.
        std::size_t mark = (at / NearSpacing + 1) * NearSpacing;
        while (at < job.operations) {
            // Leaving without posting is fine here, since Forget has already cleared busy.
            if (!still->load())
                return;
            const std::size_t to = std::min(mark, job.operations);
            of->DrawOn(done.picture, job.stretch, at, to);
            at = to;
            if (at == mark && at >= keepFrom && at < job.operations)
                done.near.push_back(Near{at, job.stretch, done.picture});
            mark += NearSpacing;
        }
        // A look ahead is wanted for its near pictures alone, so its last one is not sent along.
        if (job.step < 0)
            done.picture = QImage();
        QMetaObject::invokeMethod(self, [self, mine, done = std::move(done)]() mutable {
            if (self && self->ticket == mine)
                self->Take(std::move(done));
        }, Qt::QueuedConnection);
    });
}

void StepPictures::Take(Done done)
{
    busy = false;
    for (Near& p : done.near) {
        // Inserting at the lower bound keeps the order Nearest searches by, and a position already
        // held is not stored twice.
        const auto at = std::lower_bound(near.begin(), near.end(), p.operations,
                                         [](const Near& q, std::size_t n) { return q.operations < n; });
        if (at == near.end() || at->operations != p.operations)
            near.insert(at, std::move(p));
    }
    // The pictures farthest from the step last shown go first.
    while (near.size() > NearPictures) {
        // The gaps are held at 0 where the subtraction would wrap. With 5000 last shown and
        // pictures from 1000 to 6000, the gaps are 4000 and 1000 and the front one goes; a tie
        // also drops the front.
        const std::size_t lowGap = lastShown > near.front().operations ? lastShown - near.front().operations : 0;
        const std::size_t highGap = near.back().operations > lastShown ? near.back().operations - lastShown : 0;
        near.erase(lowGap >= highGap ? near.begin() : near.end() - 1);
    }
    if (done.step >= 0)
        made(done.step, done.picture);
    // The waiting job runs after the merge, so it can start from the pictures just added.
    if (pending) {
        pending = false;
        RunJob(next);
    }
}
