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

// The bound a row's figure should keep, and on which side of it the figure should stay.
struct Target {
    enum class Side { at_most, at_least };
    Side side;
    double bound;

    bool met_by(double value) const { return side == Side::at_most ? value <= bound : value >= bound; }
    const char* words() const { return side == Side::at_most ? "at most" : "at least"; }
};

constexpr Target at_most(double bound) {
    return {Target::Side::at_most, bound};
}
constexpr Target at_least(double bound) {
    return {Target::Side::at_least, bound};
}

inline void print_row(const char* name, double value, const char* unit) {
    std::printf("%s %.6g %s\n", name, value, unit);
}

// A row with a target, which is shown after it with whether it was met; a missed one is flagged so that it stands out.
// No row with a target can be negative, and a measure that failed gives -1: that is a miss whichever side the target
// keeps, so that a failure never reads as a figure below an "at most".
inline void print_row(const char* name, double value, const char* unit, Target target) {
    const bool failed = value < 0;
    const bool met = !failed && target.met_by(value);
    std::printf("%s %.6g %s (target: %s %g, %s)\n", name, value, unit, target.words(), target.bound,
                failed ? "MISSED, the measure failed"
                : met  ? "met"
                       : "MISSED");
}

}  // namespace bench
