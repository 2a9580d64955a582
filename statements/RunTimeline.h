#pragma once

#include "statements/DrawingRecord.h"

#include <QImage>
#include <QRgb>
#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

class OwnerMap;

// What a run drew, step by step: each step's line and the operations drawn
// before it began, the fills with the step they belong to, the records of
// what was drawn between them, and pictures kept along the way. While the
// run goes on RunHistory writes it; once the run has ended it is never
// written again, so that workers may make pictures and the owner map from
// it while the window goes on.
struct RunTimeline {
    // What was drawn after one fill, up to the next.
    struct Stretch {
        int step;                                      // the fill's, 0 for the run's start
        QRgb colour;
        std::size_t firstOperation;                    // the run's operations before it
        std::size_t recordStart;                       // its first operation's place in the record
        std::shared_ptr<const DrawingRecord> record;   // null while the canvas's record is its own
    };
    // The picture after the run's first `operations` operations.
    struct Picture {
        std::size_t operations;
        std::size_t stretch;
        QImage picture;
    };

    // The operations of the steps up to step, and the stretch its picture
    // belongs to: a fill at a step comes after what that step drew before it.
    std::size_t OperationsAfter(int step) const;
    std::size_t StretchAfter(int step) const;
    std::size_t Operations() const { return operations; }
    int Steps() const { return int(lines.size()); }

    // The nearest kept picture at or before operations within the stretch,
    // or the stretch's blank surface, with the operations it stands after.
    Picture NearestBefore(std::size_t operations, std::size_t stretch) const;
    // Draws the stretch's operations from `from` up to `to` (counted over the
    // run) on a 1x picture, the canvas's way.
    void DrawOn(QImage& picture, std::size_t stretch, std::size_t from, std::size_t to) const;
    // The picture after step, drawn from the nearest kept one.
    QImage PictureAfter(int step) const;

    // Which step last painted each pixel, made from the records; null when
    // wanted turns false on the way. It can go on painting.
    std::unique_ptr<OwnerMap> Owners(const std::atomic<bool>* wanted = nullptr) const;

    // The record a stretch's operations are in; asked only of a stretch
    // that drew something.
    const DrawingRecord& RecordOf(std::size_t stretch) const
    {
        return stretches[stretch].record ? *stretches[stretch].record : *live;
    }

    std::vector<qint32> lines;          // lines[step - 1]
    std::vector<quint32> drawnBefore;   // the run's operations before step began, [step - 1]
    std::vector<Stretch> stretches;
    std::vector<Picture> pictures;
    std::size_t operations = 0;         // drawn so far, or in all once ended
    const DrawingRecord* live = nullptr;   // the last stretch's record until the run ends
};
