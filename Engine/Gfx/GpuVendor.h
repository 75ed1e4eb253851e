// The PCI ids of the makers of graphics cards.
#pragma once

#include <cstdint>

namespace eng::vendor {

constexpr uint32_t amd = 0x1002;
constexpr uint32_t arm = 0x13B5;
constexpr uint32_t google = 0x1AE0;
constexpr uint32_t intel = 0x8086;
constexpr uint32_t microsoft = 0x1414;
constexpr uint32_t nvidia = 0x10DE;
constexpr uint32_t qualcomm = 0x5143;

// Returns a string literal, so the result is never null and needs no freeing. An id without a case
// of its own gives "unknown vendor" rather than failing.
constexpr const char* name(uint32_t id) {
    switch (id) {
        case amd: return "AMD";
        case intel: return "Intel";
        case microsoft: return "Microsoft";
        case nvidia: return "NVIDIA";
        case qualcomm: return "Qualcomm";
        default: return "unknown vendor";
    }
}

}  // namespace eng::vendor
