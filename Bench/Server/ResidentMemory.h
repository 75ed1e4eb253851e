// How much memory this process holds in RAM.
#pragma once

namespace bench {

// In megabytes; below 0 when the system does not say.
double resident_megabytes();

}  // namespace bench
