#pragma once

#include <atomic>

// A request to end a run before its next step: asked by Stop in the window,
// by a signal in the runner, by a failing output. Asking is safe from a
// signal handler or another thread; the driver only reads it.
class StopRequest {
public:
    void Ask() noexcept { asked.store(true, std::memory_order_relaxed); }
    bool Asked() const noexcept { return asked.load(std::memory_order_relaxed); }
    void Withdraw() noexcept { asked.store(false, std::memory_order_relaxed); }

private:
    static_assert(std::atomic<bool>::is_always_lock_free, "asked from a signal handler");
    std::atomic<bool> asked{false};
};
