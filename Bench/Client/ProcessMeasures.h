// What the system says of this process and its thread.
#pragma once

namespace bench {

// The processor time that the calling thread has had, in seconds from some start of its own, which time spent waiting
// for a processor does not add to; below 0 when the system does not say.
double thread_cpu_seconds();

// The memory that the process holds in RAM now, once the heap has handed back what was freed, in megabytes; below 0
// when the system does not say.
double resident_megabytes();

// What the program has allocated and not freed, in megabytes, without what the heap keeps free; below 0 when the
// system does not say. Beside the resident memory it tells memory that is held from memory that is kept.
double heap_in_use_megabytes();

}  // namespace bench
