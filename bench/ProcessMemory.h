#pragma once

#include <fstream>
#include <string>

// The process's resident memory from /proc, in kB: now, and at its peak
// since the peak was last reset.
namespace ProcessMemory {
inline long Field(const char* name)
{
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == name) {
            status >> value;
            return value;
        }
        status.ignore(4096, '\n');
    }
    return -1;
}

inline long ResidentKb() { return Field("VmRSS:"); }
inline long PeakKb() { return Field("VmHWM:"); }

// From here on the peak counts afresh.
inline void ResetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}
}
