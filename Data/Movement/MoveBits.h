// The bits that movement reads in a soldier's keys and flags. Messages carry them as they are, among others.
#pragma once

#include <cstdint>

namespace brn {

struct MoveButtons {
    static constexpr uint16_t jump = 0x0004;
    static constexpr uint16_t crouch = 0x0008;
    static constexpr uint16_t walk = 0x0010;
};

// Crouched and not on the ground means tucked.
struct StanceFlags {
    static constexpr uint16_t crouched = 0x0002;
    static constexpr uint16_t on_ground = 0x0004;
};

}  // namespace brn
