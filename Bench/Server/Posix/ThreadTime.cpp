/*
 * Reads the calling thread's own processor clock as seconds with a fraction; -1 on failure.
 */
#include "Bench/Server/ThreadTime.h"

#include <time.h>

namespace bench {

double thread_cpu_seconds() {
    timespec spent{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &spent) != 0) return -1;
    return static_cast<double>(spent.tv_sec) + static_cast<double>(spent.tv_nsec) * 1e-9;
}

}  // namespace bench
