#pragma once

#include <QImage>
#include <QObject>
#include <QThreadPool>
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>

class DrawingRecord;

// The canvas's record drawn at a scale on a worker of its own, from a copy of the record (DrawingRecord::Copy), so that the
// window's thread only makes the copy and takes the picture at the end.
// Only the newest redraw is handed on: one that ends after a newer one
// began, or after Forget, is dropped unseen, and its worker stops at its
// next slice.
class FineRedraw : public QObject {
public:
    // The record's operations up to `drawn` at `ratio` times the canvas's
    // pixels, for the record of `generation`.
    struct Picture {
        QImage image;
        double ratio = 0;
        quint64 generation = 0;
        std::size_t drawn = 0;
    };
    using Done = std::function<void(Picture picture)>;
    FineRedraw(Done done, QObject* parent);
    ~FineRedraw() override;

    // Draws record's operations from `from` on over start, or over a fresh
    // picture of the canvas's size at ratio when start is null (from is
    // then 0), up to the operation before end.
    void Start(const DrawingRecord& record, double ratio, QImage start, std::size_t from,
               std::size_t end = std::size_t(-1));
    // Whatever is under way is dropped.
    void Forget();
    // A redraw is under way for the record of generation at ratio.
    bool RunningFor(double ratio, quint64 generation) const;
    bool Running() const { return running != nullptr; }

    // Operations a worker draws between two looks at whether it is still wanted.
    static constexpr std::size_t SliceOperations = 512;

private:
    Done done;
    quint64 newest = 0;
    std::shared_ptr<std::atomic<bool>> running;   // set while wanted
    double runningRatio = 0;
    quint64 runningGeneration = 0;
    // One thread, not the application's pool: a long redraw never keeps a
    // check of the program waiting on a machine of one or two processors.
    // Going, it waits for its thread, which the destructor's Forget has
    // told to stop.
    QThreadPool worker;
};
