// The processor time that the calling thread has had, which time spent waiting for a processor does not add to.
#pragma once

namespace bench {

// In seconds, from some start of its own; below 0 when the system does not say.
double thread_cpu_seconds();

}  // namespace bench
