/*
 * Asks Windows for the process's peak working set and turns bytes into megabytes of 1,048,576; -1
 * on failure.
 */
#include "Bench/Server/ResidentMemory.h"

#include <windows.h>

#include <psapi.h>

namespace bench {

double peak_resident_megabytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return -1;
    return static_cast<double>(counters.PeakWorkingSetSize) / (1024.0 * 1024.0);
}

}  // namespace bench
