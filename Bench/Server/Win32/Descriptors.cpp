#include "Bench/Server/Descriptors.h"

#include <limits>

namespace bench {

// Windows counts no socket against the C library's limit of open files.
size_t raise_descriptor_limit() {
    return std::numeric_limits<size_t>::max();
}

}  // namespace bench
