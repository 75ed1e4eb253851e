/*
 * Lifts the process's soft limit on open files to its hard limit and returns the limit then in
 * force: 0 when it cannot be read, the old one when raising it fails.
 */
#include "Bench/Server/Descriptors.h"

#include <sys/resource.h>

#include <limits>

namespace bench {

size_t raise_descriptor_limit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 0;
    if (limit.rlim_cur != limit.rlim_max) {
        rlimit raised = limit;
        raised.rlim_cur = limit.rlim_max;
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
    }
    if (limit.rlim_cur == RLIM_INFINITY) return std::numeric_limits<size_t>::max();
    return static_cast<size_t>(limit.rlim_cur);
}

}  // namespace bench
