/*
 * Rebuilds what a run had drawn after a given step, and which step painted each pixel. A step is
 * turned into a count of operations and the stretch, begun by a fill, that it falls in. The
 * picture then starts from a kept one, or from a blank in the fill's colour, and only the
 * remaining operations are replayed. The owner map instead walks every stretch from the start.
 */
#include "statements/RunTimeline.h"

#include "statements/CanvasDesign.h"
#include "statements/DrawingReplay.h"
#include "statements/OwnerMap.h"
#include "statements/PixelPainter.h"

#include <algorithm>

namespace {
const QSize Surface(CanvasDesign::PixelWidth, CanvasDesign::PixelHeight);

// Operations the owner map takes between two looks at whether it is wanted.
constexpr std::size_t OwnerSlice = 1024;
}

std::size_t RunTimeline::OperationsAfter(int step) const
{
    if (step < 0)
        step = 0;
    // drawnBefore[step] belongs to step + 1, so it counts all that step drew; the last step has no
    // successor and takes the run's total.
    return std::size_t(step) < drawnBefore.size() ? drawnBefore[std::size_t(step)] : operations;
}

std::size_t RunTimeline::StretchAfter(int step) const
{
    const auto fill = std::upper_bound(stretches.begin(), stretches.end(), std::max(step, 0),
                                       [](int s, const Stretch& stretch) { return s < stretch.step; });
    // Of several fills at one step the last counts: with fills at steps 0, 3, 3 and 7, step 3
    // gives index 2.
    return std::size_t(fill - stretches.begin()) - (fill == stretches.begin() ? 0 : 1);
}

RunTimeline::Picture RunTimeline::NearestBefore(std::size_t operations, std::size_t stretch) const
{
    const auto after = std::upper_bound(pictures.begin(), pictures.end(), operations,
                                        [](std::size_t n, const Picture& p) { return n < p.operations; });
    // A picture from an earlier stretch lacks this stretch's fill, so it cannot be drawn on
    // further.
    if (after != pictures.begin() && (after - 1)->stretch == stretch)
        return *(after - 1);
    const Stretch& s = stretches[stretch];
    return Picture{s.firstOperation, stretch, DrawingReplay::Blank(Surface, s.colour)};
}

void RunTimeline::DrawOn(QImage& picture, std::size_t stretch, std::size_t from, std::size_t to) const
{
    // Must come before RecordOf, since a stretch that drew nothing may have no record.
    if (from >= to)
        return;
    const Stretch& s = stretches[stretch];
    const DrawingRecord& record = RecordOf(stretch);
    PixelPainter pixels(picture);
    for (std::size_t i = from; i < to; ++i)
        pixels.Draw(record.At(i - s.firstOperation + s.recordStart));
    pixels.End();
}

QImage RunTimeline::PictureAfter(int step) const
{
    if (stretches.empty())
        return QImage();
    const std::size_t upTo = OperationsAfter(step);
    const std::size_t stretch = StretchAfter(step);
    Picture from = NearestBefore(upTo, stretch);
    DrawOn(from.picture, stretch, from.operations, upTo);
    return from.picture;
}

std::unique_ptr<OwnerMap> RunTimeline::Owners(const std::atomic<bool>* wanted) const
{
    auto owners = std::make_unique<OwnerMap>();
    owners->Reset();
    std::size_t step = 0;   // drawnBefore[step - 1] <= i < drawnBefore[step]
    for (std::size_t s = 0; s < stretches.size(); ++s) {
        const Stretch& stretch = stretches[s];
        if (s > 0)
            owners->Fill(stretch.step);
        const std::size_t end = s + 1 < stretches.size() ? stretches[s + 1].firstOperation : operations;
        if (end <= stretch.firstOperation)
            continue;   // a stretch that drew nothing keeps no record
        const DrawingRecord& record = RecordOf(s);
        for (std::size_t i = stretch.firstOperation; i < end; ++i) {
            if ((i - stretch.firstOperation) % OwnerSlice == 0 && wanted && !wanted->load())
                return nullptr;
            // Steps that drew nothing are passed over: with drawnBefore 0, 0, 5, operation 0
            // belongs to step 2 and operation 5 to step 3.
            while (step < drawnBefore.size() && drawnBefore[step] <= i)
                ++step;
            owners->Paint(record.At(i - stretch.firstOperation + stretch.recordStart), int(step));
        }
    }
    return owners;
}
