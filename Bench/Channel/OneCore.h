// Keeps the calling thread, and every thread started after, on the one processor core that it runs on now; so that a
// side which does its work on more threads than the other gains nothing from the machine's other cores. Called first.
#pragma once

namespace bench {

// False when the system would not.
bool stay_on_one_core();

}  // namespace bench
