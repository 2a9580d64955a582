/*
 * Draws a record on a single worker thread and hands the finished picture back through a callback.
 * Start ends the redraw before it, notes a new ticket, stop flag, ratio and generation, and queues
 * the work on a copy. The worker reads the flag between slices and the finish handler compares the
 * ticket, so a superseded redraw is both cut short and ignored.
 */
#include "shell/canvas/FineRedraw.h"

#include "statements/DrawingRecord.h"
#include "statements/DrawingReplay.h"

#include <QFutureWatcher>
#include <QPainter>
#include <QPromise>

#include <algorithm>

FineRedraw::FineRedraw(Done done, QObject* parent)
    : QObject(parent), done(std::move(done))
{
    worker.setMaxThreadCount(1);
}

FineRedraw::~FineRedraw()
{
    Forget();
}

void FineRedraw::Forget()
{
    // The flag only asks the worker to stop; a redraw already finished, whose signal is still on
    // its way, is turned away by the changed number.
    ++newest;
    if (running)
        running->store(false);
    running.reset();
}

bool FineRedraw::RunningFor(double ratio, quint64 generation) const
{
    return running && runningRatio == ratio && runningGeneration == generation;
}

// The worker owns its copy of the record, its picture and its promise; the
// watcher, a child of this object, hears the end on the window's thread.
// Should this object go first, the worker stops and its picture goes nowhere.
void FineRedraw::Start(const DrawingRecord& record, double ratio, QImage start, std::size_t from, std::size_t end)
{
    Forget();
    const quint64 ticket = newest;
    auto wanted = std::make_shared<std::atomic<bool>>(true);
    running = wanted;
    runningRatio = ratio;
    runningGeneration = record.Generation();
    auto promise = std::make_shared<QPromise<Picture>>();
    auto* watcher = new QFutureWatcher<Picture>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, ticket] {
        watcher->deleteLater();
        if (ticket != newest || watcher->future().resultCount() != 1)
            return;
        running.reset();
        done(watcher->future().takeResult());
    });
    // Set after the connection, so that an early finish cannot be missed.
    watcher->setFuture(promise->future());
    std::shared_ptr<const DrawingRecord> copy = record.Copy();
    worker.start([promise, wanted, copy, ratio, start = std::move(start), from, end] {
        promise->start();
        const std::size_t last = std::min(end, copy->Size());
        Picture picture{start, ratio, copy->Generation(), last};
        const bool fresh = picture.image.isNull();
        if (fresh)
            picture.image = DrawingReplay::BlankAt(ratio, copy->Background());
        QPainter painter(&picture.image);
        if (fresh)
            DrawingReplay::Fill(painter, *copy, ratio);
        // With from 300 and last 1000 the slices are 300 to 812 and 812 to 1000.
        for (std::size_t at = fresh ? 0 : from; at < last; at += SliceOperations) {
            if (!wanted->load()) {
                promise->finish();
                return;
            }
            DrawingReplay::Draw(painter, *copy, ratio, at, std::min(last, at + SliceOperations));
        }
        // The painter must let go of the image before the picture is moved away.
        painter.end();
        promise->addResult(std::move(picture));
        promise->finish();
    });
}
