#include "Bench/Channel/OneCore.h"

#include <sched.h>

namespace bench {

bool stay_on_one_core() {
    const int core = sched_getcpu();
    if (core < 0) return false;
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(core, &set);
    // Threads started later inherit the mask.
    return sched_setaffinity(0, sizeof set, &set) == 0;
}

}  // namespace bench
