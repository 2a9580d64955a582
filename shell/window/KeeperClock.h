#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QtGlobal>
#include <functional>

// The time the recovery keeper goes by, and its one alarm: a steady clock
// in milliseconds and a call at a time on it. The workbench keeps the
// system's steady clock (SteadyClock); a test gives one it moves itself,
// so no test waits for real time to pass.
class KeeperClock {
public:
    virtual ~KeeperClock() = default;
    // Milliseconds on a clock that only goes forward.
    virtual qint64 NowMs() const = 0;
    // Calls due once NowMs() reaches atMs, in place of any call set before.
    virtual void CallAt(qint64 atMs, std::function<void()> due) = 0;
    // No call is made until the next CallAt.
    virtual void Cancel() = 0;
    virtual bool Armed() const = 0;
};

// The system's steady clock, and a precise timer of the event loop: a
// coarse one may come a twentieth of its interval late.
class SteadyClock : public KeeperClock {
public:
    SteadyClock();
    qint64 NowMs() const override;
    void CallAt(qint64 atMs, std::function<void()> due) override;
    void Cancel() override;
    bool Armed() const override { return timer.isActive(); }

private:
    QElapsedTimer started;
    QTimer timer;
    std::function<void()> due;
};
