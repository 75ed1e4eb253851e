// What every benchmark shares: timing, and the rows that scripts/bench prints.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>

namespace bench {

// The shortest of several runs, which is the one least disturbed by the rest of the machine.
template <class Work>
double best_seconds(int runs, Work work) {
    double best = std::numeric_limits<double>::infinity();
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

inline void print_row(const char* name, double value, const char* unit) {
    std::printf("%s %.6g %s\n", name, value, unit);
}

// A row whose figure should stay at or below a target, which is shown after it.
inline void print_row(const char* name, double value, const char* unit, double at_most) {
    std::printf("%s %.6g %s (target: at most %.3g, %s)\n", name, value, unit, at_most,
                value <= at_most ? "met" : "missed");
}

}  // namespace bench
