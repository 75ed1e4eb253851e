#include "Bench/Client/ProcessMeasures.h"

#include <malloc.h>
#include <time.h>

#include <fstream>
#include <string>

namespace bench {

double thread_cpu_seconds() {
    timespec spent{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &spent) != 0) return -1;
    return static_cast<double>(spent.tv_sec) + static_cast<double>(spent.tv_nsec) * 1e-9;
}

double resident_megabytes() {
    // Freed memory that the heap still holds would hide what is really kept, or let it seem to grow.
    malloc_trim(0);
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024;  // given in kB
    }
    return -1;
}

double heap_in_use_megabytes() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
}

}  // namespace bench
