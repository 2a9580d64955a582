/*
 * Turns a run into a timeline of stretches, one from the start and one from each fill, with
 * operations numbered through the whole run. Begin opens it, StepBegins notes how many operations
 * came before each step, Fill and End close a stretch with a copy of the record, and the queries
 * map steps back to operations through those counts. Per-pixel owners are painted lazily from the
 * same record. Passing a bound drops the timeline and leaves only the reason, so code that may
 * have stopped the history checks Whole before touching data again.
 */
#include "statements/RunHistory.h"

#include "statements/DrawingTexts.h"

#include <algorithm>

namespace {
// A record's own memory beyond what it counts: the record itself and the
// first blocks of its tables.
constexpr std::size_t RecordOverhead = sizeof(DrawingRecord) + 1024;
// A step's line and the operations drawn before it.
constexpr std::size_t StepBytes = sizeof(qint32) + sizeof(quint32);
}

RunHistory::RunHistory() = default;

RunHistory::~RunHistory() = default;

void RunHistory::Follow(const DrawingRecord* followedRecord)
{
    record = followedRecord ? followedRecord : &own;
}

// Only this history's hold on the timeline goes; a caller that got it from Timeline keeps it
// alive. The limit and the step count are left to the callers.
void RunHistory::Forget()
{
    data.reset();
    painting.reset();
    made.reset();
    ownersPainted = 0;
    closedBytes = 0;
    checkpointEvery = FirstCheckpointEvery;
    if (record == &own)
        own.Restart(0);
}

void RunHistory::Begin(QRgb background)
{
    Forget();
    limit = Limit::None;
    steps = 0;
    ended = false;
    if (record == &own)
        own.Restart(background);
    data = std::make_shared<RunTimeline>();
    data->live = record;
    // A followed record may already hold operations from before the run; recordStart makes the
    // count begin after them.
    data->stretches.push_back(RunTimeline::Stretch{0, background, 0, record->Size(), nullptr});
    closedBytes = sizeof(RunTimeline::Stretch);
    if (ownersAsDrawn) {
        painting = std::make_unique<OwnerMap>();
        painting->Reset();
    }
}

// The reason outlives the data, and only Begin clears it.
void RunHistory::Stop(Limit why)
{
    limit = why;
    Forget();
}

// Needs data. With firstOperation 500, recordStart 20 and 50 operations in the record, it gives
// 530. A record shorter than recordStart adds nothing, where the unsigned difference would wrap.
std::size_t RunHistory::Drawn() const
{
    const RunTimeline::Stretch& last = data->stretches.back();
    const std::size_t size = record->Size();
    return last.firstOperation + (size > last.recordStart ? size - last.recordStart : 0);
}

std::size_t RunHistory::Bytes() const
{
    if (!data || !Whole())
        return 0;
    // Until the end the record is counted directly; after it, the copy made by CloseStretch is
    // already in closedBytes.
    return closedBytes + (ended ? 0 : record->Bytes());
}

bool RunHistory::Within()
{
    // The record is asked first, since one that is not whole no longer gives a full count. At most
    // one Stop runs, because it frees the data that Drawn reads.
    if (!record->Whole())
        Stop(record->TooMany() ? Limit::Operations : Limit::Bytes);
    else if (Drawn() > DrawingRecord::MaxOperations)
        Stop(Limit::Operations);
    else if (Bytes() > DrawingRecord::MaxBytes)
        Stop(Limit::Bytes);
    return Whole();
}

void RunHistory::CatchUpOwners()
{
    if (!painting)
        return;
    const RunTimeline::Stretch& last = data->stretches.back();
    const std::size_t drawn = Drawn();
    // Turns a number in the run into a place in the record. Everything outstanding is painted as
    // the current step's, so this must run before steps moves on or a fill opens a new stretch.
    for (std::size_t i = std::max(ownersPainted, last.firstOperation); i < drawn; ++i)
        painting->Paint(record->At(i - last.firstOperation + last.recordStart), steps);
    ownersPainted = drawn;
}

void RunHistory::StepBegins(int step, int line)
{
    // A step repeated or going backwards changes nothing, which keeps lines and drawnBefore in
    // step order.
    if (step <= steps)
        return;
    const bool keeping = data && Whole() && !ended;
    if (keeping)
        CatchUpOwners();
    const int before = steps;
    steps = step;
    if (!keeping)
        return;
    if (step > MaxSteps)
        return Stop(Limit::Steps);
    if (!Within())
        return;
    const std::size_t drawn = Drawn();
    // A step never begun has no line, and nothing drawn.
    data->lines.resize(std::size_t(step - 1), 0);
    // If step 3 follows step 1 after 7 operations, drawnBefore becomes 0, 7, 7: step 1 has
    // operations 0 to 6 and step 2 has none.
    data->drawnBefore.resize(std::size_t(step - 1), quint32(drawn));
    data->lines.push_back(line);
    data->drawnBefore.push_back(quint32(drawn));
    closedBytes += std::size_t(step - before) * StepBytes;
    Within();
}

void RunHistory::CloseStretch()
{
    if (!Within())
        return;
    RunTimeline::Stretch& last = data->stretches.back();
    // A stretch with nothing drawn keeps a null record and costs no copy.
    if (record->Size() > last.recordStart) {
        last.record = record->Copy();
        closedBytes += last.record->Bytes() + RecordOverhead;
    }
    data->operations = Drawn();
}

void RunHistory::Fill(QRgb colour)
{
    if (!data || !Whole() || ended)
        return;
    // Both calls read the record as it was before the fill, so they come before it restarts.
    CatchUpOwners();
    CloseStretch();
    if (!Whole())
        return;
    // The record restarts after this, from its first place.
    const std::size_t drawn = data->operations;
    if (record == &own)
        own.Restart(colour);
    data->stretches.push_back(RunTimeline::Stretch{steps, colour, drawn, 0, nullptr});
    closedBytes += sizeof(RunTimeline::Stretch);
    ownersPainted = drawn;
    if (painting)
        painting->Fill(steps);
    Within();
}

void RunHistory::Add(const Drawn::Operation& operation)
{
    // With a followed record the operations are read from there, and adding them here would count
    // them twice.
    if (!data || !Whole() || ended || record != &own)
        return;
    own.Add(operation);
    if (Within())
        CatchUpOwners();
}

void RunHistory::End()
{
    if (!data || !Whole() || ended)
        return;
    CatchUpOwners();
    CloseStretch();
    ended = true;
    if (!Whole())
        return;
    // The followed record may be reused after the run, so the timeline stops pointing at it; its
    // copies serve from here on.
    data->live = nullptr;
    if (painting)
        painting->Done();
}

bool RunHistory::WantsPicture() const
{
    if (!data || !Whole() || ended)
        return false;
    const RunTimeline& d = *data;
    const std::size_t drawn = Drawn();
    // A picture from before the last fill is no starting point. After a fill at operation 5000,
    // spacing 1024 asks for a picture at 6024, whatever was kept earlier.
    const bool sameStretch = !d.pictures.empty() && d.pictures.back().stretch == d.stretches.size() - 1;
    const std::size_t since = drawn - (sameStretch ? d.pictures.back().operations : d.stretches.back().firstOperation);
    return since >= checkpointEvery;
}

void RunHistory::KeepPicture(const QImage& picture)
{
    if (!WantsPicture())
        return;
    std::vector<RunTimeline::Picture>& pictures = data->pictures;
    pictures.push_back(RunTimeline::Picture{Drawn(), data->stretches.size() - 1, picture});
    if (pictures.size() <= MaxCheckpoints)
        return;
    // Every other one goes and the spacing doubles: no operation is then
    // further than the new spacing from a picture, or from its fill.
    std::vector<RunTimeline::Picture> kept;
    kept.reserve(MaxCheckpoints);
    // The seventeenth picture triggers this. From 1024, 2048 and so on to 17408, the eight at
    // 2048, 4096 up to 16384 stay, and the spacing becomes 2048.
    for (std::size_t i = 1; i < pictures.size(); i += 2)
        kept.push_back(std::move(pictures[i]));
    pictures = std::move(kept);
    checkpointEvery *= 2;
}

int RunHistory::Steps() const
{
    return steps;
}

int RunHistory::LineOf(int step) const
{
    if (!data || step < 1 || std::size_t(step) > data->lines.size())
        return 0;
    return data->lines[std::size_t(step) - 1];
}

bool RunHistory::Whole() const
{
    return limit == Limit::None;
}

QString RunHistory::LimitReason() const
{
    switch (limit) {
    case Limit::None:
        return QString();
    case Limit::Operations:
        return DrawingTexts::NotSteppable(DrawingTexts::TooManyOperations(DrawingRecord::MaxOperations));
    case Limit::Bytes:
        return DrawingTexts::NotSteppable(DrawingTexts::TooLarge(DrawingRecord::MaxBytes >> 20));
    case Limit::Steps:
        break;
    }
    return DrawingTexts::NotSteppable(DrawingTexts::TooManySteps(MaxSteps));
}

QImage RunHistory::PictureAfter(int step) const
{
    if (!data || !Whole())
        return QImage();
    // The stored count is brought up to date only when a stretch closes, so during a run it is
    // refreshed before the timeline uses it.
    if (!ended)
        data->operations = Drawn();
    return data->PictureAfter(step);
}

int RunHistory::OwnerAt(QPoint pixel) const
{
    if (!Whole())
        return 0;
    if (painting)
        return painting->At(pixel);
    return made ? made->At(pixel) : 0;
}

void RunHistory::KeepOwnersFromNow()
{
    if (!data || !Whole() || ended || painting)
        return;
    // The count is refreshed first, so that the map covers what is drawn so far and ownersPainted
    // continues exactly where it stops.
    data->operations = Drawn();
    painting = data->Owners();
    ownersPainted = data->operations;
}

void RunHistory::TakeOwners(std::shared_ptr<const OwnerMap> owners, const RunTimeline* timeline)
{
    // Comparing the pointers turns away owners made from an earlier run's timeline.
    if (owners && ended && Whole() && timeline == data.get() && !painting)
        made = std::move(owners);
}

std::shared_ptr<const RunTimeline> RunHistory::Timeline() const
{
    // Handed out only after End, when nothing writes to it any more.
    return ended && Whole() ? data : nullptr;
}

int RunHistory::StrokeAt(QPoint pixel) const
{
    if (!Whole())
        return 0;
    if (painting)
        return painting->StrokeAt(pixel);
    return made ? made->StrokeAt(pixel) : 0;
}

std::size_t RunHistory::DrawnByNow() const
{
    // After the end the followed record may have changed, so the stored total is used.
    return ended ? data->operations : Drawn();
}

std::vector<Drawn::Operation> RunHistory::OperationsOf(int step) const
{
    std::vector<Drawn::Operation> drawn;
    if (!data || !Whole() || step < 1)
        return drawn;
    const RunTimeline& d = *data;
    const std::size_t total = DrawnByNow();
    // The step after the last has no entry and gets the total. With counts 0, 7, 7 and 10
    // operations, step 3 runs from 7 up to 10.
    const auto before = [&](int s) { return std::size_t(s - 1) < d.drawnBefore.size() ? std::size_t(d.drawnBefore[std::size_t(s - 1)]) : total; };
    const std::size_t end = std::min(before(step + 1), total);
    for (std::size_t i = before(step); i < end; ++i) {
        // The stretch that holds operation i: the last begun at or before it.
        const auto holder = std::upper_bound(d.stretches.begin(), d.stretches.end(), i,
                                             [](std::size_t n, const RunTimeline::Stretch& s) { return n < s.firstOperation; });
        // With stretches beginning at 0, 7 and 7, operation 7 belongs to the third: the second was
        // filled over before anything was drawn.
        const std::size_t s = std::size_t(holder - d.stretches.begin()) - 1;
        const RunTimeline::Stretch& stretch = d.stretches[s];
        const DrawingRecord& record = d.RecordOf(s);
        const std::size_t at = i - stretch.firstOperation + stretch.recordStart;
        if (at < record.Size())
            drawn.push_back(record.At(at));
    }
    return drawn;
}

int RunHistory::LastDrawnStep() const
{
    if (!data || !Whole())
        return 0;
    const RunTimeline& d = *data;
    const std::size_t total = DrawnByNow();
    // A total equal to the last stretch's first operation means that nothing was drawn since the
    // fill.
    if (total == 0 || total == d.stretches.back().firstOperation)
        return 0;
    // Operation i is the last step's whose operations before it began are at most i.
    return int(std::upper_bound(d.drawnBefore.begin(), d.drawnBefore.end(), quint32(total - 1)) - d.drawnBefore.begin());
}

RunHistory::Stage RunHistory::StageAfter(int step) const
{
    if (!data || !Whole())
        return {};
    const RunTimeline& d = *data;
    step = std::max(step, 0);
    const std::size_t total = DrawnByNow();
    // Entry step, counted from 0, belongs to the step after this one, so it is the count when this
    // step was over. With 0, 7, 7, step 1 ends at 7.
    const std::size_t upTo = std::size_t(step) < d.drawnBefore.size() ? std::min(std::size_t(d.drawnBefore[std::size_t(step)]), total) : total;
    const std::size_t s = d.StretchAfter(step);
    const RunTimeline::Stretch& stretch = d.stretches[s];
    const std::size_t drawn = upTo > stretch.firstOperation ? upTo - stretch.firstOperation : 0;
    // The record is borrowed, not copied, so the result must not be used after the history lets go
    // of it.
    return {&d.RecordOf(s), stretch.recordStart, stretch.recordStart + drawn, stretch.colour};
}
