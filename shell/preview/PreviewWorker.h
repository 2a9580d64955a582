#pragma once

#include "shell/preview/PreviewRun.h"

#include <QObject>
#include <QThreadPool>
#include <atomic>
#include <functional>
#include <memory>

// Runs previews on a thread of its own, one at a time, newest first: a new
// text abandons the run under way at its next step, and only the newest
// run's picture is handed on, on the window's thread. A run that ends after
// a newer one began, or after Forget, is dropped unseen.
class PreviewWorker : public QObject {
public:
    using Done = std::function<void(PreviewPicture picture, quint64 ticket)>;
    PreviewWorker(Done done, QObject* parent);
    ~PreviewWorker() override;

    // The preview of source from start at ratio; its ticket. With the last
    // run's source given, the picture names the lines changed since.
    quint64 Start(QString source, const PreviewStart& start, double ratio, QString lastRun = QString());
    void Forget();
    // A run has begun whose picture has not come back yet.
    bool Running() const { return running > 0; }
    quint64 Newest() const { return newest; }

private:
    Done done;
    quint64 newest = 0;
    int running = 0;
    std::shared_ptr<std::atomic<bool>> abandon;
    // Last, so that it goes first: its thread is waited for, told to stop.
    QThreadPool worker;
};
