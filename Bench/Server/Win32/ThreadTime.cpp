/*
 * Adds the calling thread's kernel and user times, each joined from two 32-bit halves, and gives
 * them in seconds; -1 on failure.
 */
#include "Bench/Server/ThreadTime.h"

#include <windows.h>

namespace bench {

double thread_cpu_seconds() {
    FILETIME created, ended, kernel, user;
    if (!GetThreadTimes(GetCurrentThread(), &created, &ended, &kernel, &user)) return -1;
    const auto ticks = [](const FILETIME& time) {
        return (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    };
    return static_cast<double>(ticks(kernel) + ticks(user)) * 1e-7;  // counted in 100 ns
}

}  // namespace bench
