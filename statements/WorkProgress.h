#pragma once

#include <atomic>
#include <cstddef>

// How far a long piece of work has come, and whether it is to stop: the
// work writes and asks it on its own thread, the window reads it and asks
// the stop on its own.
struct WorkProgress {
    std::atomic<std::size_t> done{0};
    std::atomic<std::size_t> total{0};
    std::atomic<bool> stopAsked{false};

    bool Stopped() const { return stopAsked.load(std::memory_order_relaxed); }
    int Percent() const
    {
        const std::size_t all = total.load(std::memory_order_relaxed);
        return all == 0 ? 0 : int(100.0 * double(done.load(std::memory_order_relaxed)) / double(all));
    }
};
