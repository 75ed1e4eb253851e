// How much memory this process has held in RAM at most.
#pragma once

namespace bench {

// In megabytes; below 0 when the system does not say.
double peak_resident_megabytes();

}  // namespace bench
