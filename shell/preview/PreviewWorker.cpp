/*
 * Hands each text to a pool of one thread and brings its picture back through a queued call. Start
 * and Forget raise newest, so a picture whose ticket no longer matches is dropped on arrival.
 */
#include "shell/preview/PreviewWorker.h"

#include "shell/preview/LineChanges.h"

#include <QMetaObject>

PreviewWorker::PreviewWorker(Done done, QObject* parent)
    : QObject(parent), done(std::move(done))
{
    worker.setMaxThreadCount(1);
}

PreviewWorker::~PreviewWorker()
{
    // Raising the flag before the wait lets a run under way end at its next step, not at its end.
    Forget();
    worker.waitForDone();
}

void PreviewWorker::Forget()
{
    ++newest;
    if (abandon)
        abandon->store(true);
    abandon.reset();
}

// The picture comes back through the event loop of this object's thread.
quint64 PreviewWorker::Start(QString source, const PreviewStart& start, double ratio, QString lastRun)
{
    Forget();
    const quint64 ticket = newest;
    // Each run gets its own flag: the abandoned run still holds the old one, which must stay true.
    abandon = std::make_shared<std::atomic<bool>>(false);
    ++running;
    // This object outlives the work: its destructor waits for the thread.
    worker.start([this, ticket, ratio, source = std::move(source), start, lastRun = std::move(lastRun), abandon = abandon]() mutable {
        PreviewPicture picture = RunPreview(source, start, ratio, abandon.get());
        if (!lastRun.isNull() && !picture.abandoned)
            picture.changes = ChangesText(ChangedLines(lastRun, source));
        QMetaObject::invokeMethod(this, [this, ticket, picture = std::move(picture)]() mutable {
            // Dropped pictures are counted off too, or Running would stay true.
            --running;
            if (ticket == newest && !picture.abandoned)
                done(std::move(picture), ticket);
        }, Qt::QueuedConnection);
    });
    return ticket;
}
