// What a supply crate can hold.
#pragma once

#include <cstdint>
#include <vector>

namespace brn {

// Part ids: every built-in part that is sold for the force.
std::vector<uint16_t> supply_crate_parts(uint8_t force);

// Weapon ids.
std::vector<uint16_t> supply_crate_guns();

}  // namespace brn
