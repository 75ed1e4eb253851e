/*
 * Finds the kernel's line for peak resident size and turns its kB into megabytes, so 2048 gives 2;
 * -1 without that line.
 */
#include "Bench/Server/ResidentMemory.h"

#include <fstream>
#include <string>

namespace bench {

double peak_resident_megabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024;  // given in kB
    }
    return -1;
}

}  // namespace bench
