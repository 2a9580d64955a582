/*
 * Runs work on a second thread while the calling thread waits in an event loop, both sharing one
 * WorkProgress on Run's stack. A stop only sets a flag there; the wait ends when the work itself
 * returns.
 */
#include "shell/common/LongWork.h"

#include "shell/common/RunGate.h"
#include "statements/WorkProgress.h"

#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <thread>

LongWork::LongWork(QWidget* canvas, QWidget& window) : canvas(canvas), window(window) {}

bool LongWork::Run(const std::function<void(WorkProgress&)>& work, const std::function<void(int)>& shown)
{
    WorkProgress own;
    progress = &own;
    closeAfter = false;
    {
        QEventLoop loop;
        QTimer tick;
        tick.setInterval(ShowEveryMs);
        connect(&tick, &QTimer::timeout, &loop, [&] { shown(own.Percent()); });
        const RunGate gate(canvas, stopButton, {[this] { RequestStop(); }, nullptr});
        shown(0);
        tick.start();
        // The quit is posted to the loop, so it is heard however soon work ends.
        std::thread worker([&] {
            work(own);
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
        loop.exec();
        // Joined before the block ends, because the worker uses loop until its quit is posted.
        worker.join();
    }
    progress = nullptr;
    // The close is queued rather than called, so Run returns to its caller first.
    if (closeAfter)
        QTimer::singleShot(0, &window, &QWidget::close);
    return !own.Stopped();
}

void LongWork::RequestStop()
{
    if (progress)
        progress->stopAsked = true;
}

void LongWork::RequestClose()
{
    closeAfter = true;
    RequestStop();
}
