#pragma once

#include "shell/window/KeeperClock.h"

#include <algorithm>
#include <functional>

// A clock that stands still until the test moves it: Advance makes the
// call set on it at its own time, as often as the calls set new ones on
// the way, so a test goes through minutes of typing without waiting.
class ManualClock : public KeeperClock {
public:
    qint64 NowMs() const override { return now; }
    void CallAt(qint64 atMs, std::function<void()> call) override
    {
        at = atMs;
        due = std::move(call);
    }
    void Cancel() override { due = nullptr; }
    bool Armed() const override { return bool(due); }

    void Advance(qint64 ms)
    {
        const qint64 end = now + ms;
        while (due && at <= end) {
            now = std::max(now, at);
            const std::function<void()> call = std::move(due);
            due = nullptr;
            call();
        }
        now = end;
    }

private:
    qint64 now = 0;
    qint64 at = 0;
    std::function<void()> due;
};
