/*
 * Runs one pending call from a single-shot timer, measured against a monotonic count begun at
 * construction.
 */
#include "shell/window/KeeperClock.h"

#include <algorithm>
#include <limits>

SteadyClock::SteadyClock()
{
    started.start();
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [this] {
        // The call may set the next one: it is taken out first.
        const std::function<void()> call = std::move(due);
        due = nullptr;
        if (call)
            call();
    });
}

qint64 SteadyClock::NowMs() const
{
    return started.elapsed();
}

void SteadyClock::CallAt(qint64 atMs, std::function<void()> call)
{
    due = std::move(call);
    // A time already past waits 0 ms, so the call still comes from the event loop, never from
    // inside CallAt.
    timer.start(int(std::clamp<qint64>(atMs - NowMs(), 0, std::numeric_limits<int>::max())));
}

void SteadyClock::Cancel()
{
    timer.stop();
    due = nullptr;
}
