// What each of the mixer's buses carries.
#pragma once

#include <cstdint>

namespace brn::bus {

constexpr uint8_t match = 0;
constexpr uint8_t music = 3;
constexpr uint8_t menus = 5;
constexpr uint8_t voice = 7;

// Those that follow the effects volume.
constexpr uint8_t effects[] = {match, 2, 4};

}  // namespace brn::bus
