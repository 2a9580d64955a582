#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>
#include <vector>

// Keeps a value alive as far as the optimiser can tell.
template <typename T>
inline void KeepAlive(const T& value)
{
    asm volatile("" : : "r,m"(value) : "memory");
}

// Times one call of work, repeated `repeats` times; seconds per call.
template <typename Work>
double SampleSeconds(Work& work, int repeats)
{
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    for (int r = 0; r < repeats; ++r)
        work();
    return std::chrono::duration<double>(Clock::now() - start).count() / repeats;
}

// How often work must repeat for one sample to last minSampleSeconds;
// its first call is the warm-up.
template <typename Work>
int RepeatsFor(Work& work, double minSampleSeconds)
{
    const double once = std::max(SampleSeconds(work, 1), 1e-9);
    return std::max(1, int(minSampleSeconds / once));
}

inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Seconds a call of each of two works takes: medians of `samples` samples,
// after a warm-up of each. The samples of the two alternate, so that a
// change in the machine's load meets both alike.
template <typename WorkA, typename WorkB>
std::pair<double, double> MedianSecondsOfPair(WorkA&& a, WorkB&& b, int samples, double minSampleSeconds = 0.05)
{
    const int repeatsA = RepeatsFor(a, minSampleSeconds);
    const int repeatsB = RepeatsFor(b, minSampleSeconds);
    std::vector<double> timesA, timesB;
    for (int s = 0; s < samples; ++s) {
        timesA.push_back(SampleSeconds(a, repeatsA));
        timesB.push_back(SampleSeconds(b, repeatsB));
    }
    return {Median(timesA), Median(timesB)};
}

inline void Figure(const char* name, double value)
{
    std::printf("%s: %.6g\n", name, value);
}
