/*
 * Asks Windows for the calling thread's processor time and the process's working set, with -1
 * standing for a figure not to be had.
 */
#include "Bench/Client/ProcessMeasures.h"

#include <windows.h>

#include <psapi.h>

namespace bench {

// Kernel and user time together; only the difference between two calls on the same thread measures
// work.
double thread_cpu_seconds() {
    FILETIME created{};
    FILETIME ended{};
    FILETIME kernel{};
    FILETIME user{};
    if (!GetThreadTimes(GetCurrentThread(), &created, &ended, &kernel, &user)) return -1;
    const auto ticks = [](const FILETIME& time) {
        // The high half is widened before the shift, which would overflow 32 bits: high 1, low 0
        // gives 4294967296 ticks, about 429.5 s.
        return static_cast<double>((static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
    };
    return (ticks(kernel) + ticks(user)) * 1e-7;  // in units of 100 ns
}

double resident_megabytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return -1;
    return static_cast<double>(counters.WorkingSetSize) / (1024.0 * 1024.0);
}

// Walking the heap would take longer than the match.
double heap_in_use_megabytes() {
    return -1;
}

}  // namespace bench
