// The modes and maps that a server's staff have switched off.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Common/Rules/Modes.h"

namespace brn {

constexpr size_t max_maps_off = 256;

struct GamesConfig {
    uint16_t modes_off = 0;  // a set bit switches the mode OFF, the reverse of a channel's `modes`
    std::vector<std::string> maps_off;

    // Drops unknown modes, and cleans the map names, keeping each once.
    void normalize();

    bool mode_on(GameMode mode) const { return (modes_off & mode_bit(mode)) == 0; }
    // The two random entries are always on.
    bool map_on(std::string_view map) const;

    bool operator==(const GamesConfig&) const = default;
};

}  // namespace brn
