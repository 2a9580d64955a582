/*
 * Keeps enough of a run to rebuild the surface as it stood after a step, and to name the step that
 * last painted a pixel. Begin opens it; StepBegins, Fill and Add then append to it, and before
 * Begin or after a limit they record nothing but the step count. Operations are numbered through
 * the whole run and grouped in stretches, one for the background and one for each fill. Pictures
 * kept now and then let PictureAfter replay only what follows them. Passing a limit drops all that
 * was kept.
 */
#include "statements/RunHistory.h"

#include "statements/CanvasDesign.h"
#include "statements/DrawingReplay.h"
#include "statements/DrawingTexts.h"
#include "statements/PixelPainter.h"

#include <algorithm>

namespace {
const QSize Surface(CanvasDesign::PixelWidth, CanvasDesign::PixelHeight);

// A record's own memory beyond what it counts: the record itself and the
// first blocks of its tables.
constexpr std::size_t RecordOverhead = sizeof(DrawingRecord) + 1024;
}

RunHistory::RunHistory() = default;

RunHistory::~RunHistory() = default;

// The limit and the step count are left alone, so both can still be told after Stop; Begin resets
// them itself.
void RunHistory::Forget()
{
    lines.clear();
    lines.shrink_to_fit();
    operationSteps.clear();
    operationSteps.shrink_to_fit();
    stretches.clear();
    stretches.shrink_to_fit();
    checkpoints.clear();
    checkpoints.shrink_to_fit();
    checkpointEvery = FirstCheckpointEvery;
    owners.Forget();
    bytes = 0;
}

void RunHistory::Begin(QRgb background)
{
    Forget();
    limit = Limit::None;
    steps = 0;
    // This stretch stands for the background at step 0, so the search for the last fill finds one
    // for any step from 0 up.
    stretches.push_back(Stretch{0, background, 0, nullptr});
    bytes = sizeof(Stretch);
    owners.Reset();
}

void RunHistory::Stop(Limit why)
{
    limit = why;
    Forget();
}

void RunHistory::StepBegins(int step, int line)
{
    if (step <= steps)
        return;
    const std::size_t before = lines.size();
    steps = step;
    if (!Whole() || stretches.empty())
        return;
    if (step > MaxSteps)
        return Stop(Limit::Steps);
    // After step 3, a step 6 pads 4 and 5 with 0 and stores its line sixth, so bytes grows by
    // three entries.
    lines.resize(std::size_t(step - 1), 0);   // a step never begun has no line
    lines.push_back(line);
    bytes += (lines.size() - before) * sizeof(qint32);
    if (bytes > DrawingRecord::MaxBytes)
        Stop(Limit::Bytes);
}

void RunHistory::Fill(QRgb colour)
{
    if (!Whole() || stretches.empty())
        return;
    // The stretch starts without a record, so a loop of bare fills costs one small entry each.
    stretches.push_back(Stretch{steps, colour, operationSteps.size(), nullptr});
    bytes += sizeof(Stretch);
    owners.Fill(steps);
    if (bytes > DrawingRecord::MaxBytes)
        Stop(Limit::Bytes);
}

void RunHistory::Add(const Drawn::Operation& operation)
{
    if (!Whole() || stretches.empty())
        return;
    if (operationSteps.size() >= DrawingRecord::MaxOperations)
        return Stop(Limit::Operations);
    Stretch& stretch = stretches.back();
    if (!stretch.record) {
        stretch.record = std::make_unique<DrawingRecord>();
        stretch.record->Restart(stretch.colour);
        bytes += RecordOverhead;
    }
    const std::size_t before = stretch.record->Bytes();
    stretch.record->Add(operation);
    if (!stretch.record->Whole())
        return Stop(Limit::Bytes);
    bytes += stretch.record->Bytes() - before;
    // The step count never falls within a run, so this list stays sorted, as the binary search in
    // PictureAfter needs.
    operationSteps.push_back(steps);
    bytes += sizeof(qint32);
    if (bytes > DrawingRecord::MaxBytes)
        return Stop(Limit::Bytes);

    owners.Paint(operation, steps);
}

bool RunHistory::WantsPicture() const
{
    if (!Whole() || stretches.empty())
        return false;
    const Stretch& stretch = stretches.back();
    const std::size_t drawn = operationSteps.size();
    const bool sameStretch = !checkpoints.empty() && checkpoints.back().stretch == stretches.size() - 1;
    // Counted from the last picture of this stretch, or from its fill when it has none, since a
    // picture from before the fill is no use as a start.
    const std::size_t since = drawn - (sameStretch ? checkpoints.back().operations : stretch.firstOperation);
    return since >= checkpointEvery;
}

void RunHistory::KeepPicture(const QImage& picture)
{
    if (!WantsPicture())
        return;
    checkpoints.push_back(Checkpoint{operationSteps.size(), stretches.size() - 1, picture});
    if (checkpoints.size() <= MaxCheckpoints)
        return;
    // Every other one goes and the spacing doubles: no operation is then
    // further than the new spacing from a picture, or from its fill.
    std::vector<Checkpoint> kept;
    kept.reserve(MaxCheckpoints);
    // The odd indices stay: of pictures after 10, 20, 30 and 40 operations, those after 20 and 40
    // are left, evenly spaced at the doubled distance.
    for (std::size_t i = 1; i < checkpoints.size(); i += 2)
        kept.push_back(std::move(checkpoints[i]));
    checkpoints = std::move(kept);
    checkpointEvery *= 2;
}

int RunHistory::Steps() const
{
    return steps;
}

int RunHistory::LineOf(int step) const
{
    if (step < 1 || std::size_t(step) > lines.size())
        return 0;
    return lines[std::size_t(step) - 1];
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
    if (!Whole() || stretches.empty())
        return QImage();
    step = std::max(step, 0);
    // The operations of the steps up to this one, and the last fill among
    // them: a fill at a step comes after what that step drew before it.
    const auto byStep = std::upper_bound(operationSteps.begin(), operationSteps.end(), step);
    // With operation steps 1, 1, 2, 4, asking for step 2 gives 3 operations.
    const std::size_t operations = std::size_t(byStep - operationSteps.begin());
    const auto fill = std::upper_bound(stretches.begin(), stretches.end(), step,
                                       [](int s, const Stretch& stretch) { return s < stretch.step; });
    const std::size_t s = std::size_t(fill - stretches.begin()) - (fill == stretches.begin() ? 0 : 1);
    const Stretch& stretch = stretches[s];

    const auto after = std::upper_bound(checkpoints.begin(), checkpoints.end(), operations,
                                        [](std::size_t n, const Checkpoint& c) { return n < c.operations; });
    const Checkpoint* from = after == checkpoints.begin() ? nullptr : &*(after - 1);
    // A picture from an earlier stretch shows what the fill has since covered, so the replay
    // starts from the fill's plain colour instead.
    if (from && from->stretch != s)
        from = nullptr;
    QImage image = from ? from->picture : DrawingReplay::Blank(Surface, stretch.colour);
    std::size_t i = from ? from->operations : stretch.firstOperation;
    if (i == operations)
        return image;
    // The first write detaches this copy from the checkpoint it shares pixels with, so the kept
    // picture stays as it was.
    PixelPainter pixels(image);
    for (; i < operations; ++i)
        pixels.Draw(stretch.record->At(i - stretch.firstOperation));
    pixels.End();
    return image;
}

int RunHistory::OwnerAt(QPoint pixel) const
{
    // The owner is as of the latest operation recorded, whatever step PictureAfter was last asked
    // for.
    return Whole() ? owners.At(pixel) : 0;
}
