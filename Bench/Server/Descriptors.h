// How many files and sockets this process may hold open at once, raised as far as the system lets it.
#pragma once

#include <cstddef>

namespace bench {

// Raises the limit to the most that the system allows this process, and returns the limit then in force; the server's
// process, started after, inherits it. Where sockets are not counted against such a limit, the largest size_t.
size_t raise_descriptor_limit();

}  // namespace bench
