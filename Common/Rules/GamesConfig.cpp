// Cleaning and asking a server's list of what is switched off.
#include "Common/Rules/GamesConfig.h"

#include <algorithm>
#include <utility>

#include "Common/Rules/Names.h"
#include "Engine/Core/Text.h"

namespace brn {

// Rebuilds the list of switched-off maps from its old contents, which are moved out first so the
// list can be refilled during the loop. Only names that are kept count towards the limit. `map_on`
// compares without regard to case.
void GamesConfig::normalize() {
    modes_off &= all_modes;
    for (const std::string& given : std::exchange(maps_off, {})) {
        if (maps_off.size() == max_maps_off) break;
        std::string map = clean_map_name(given);
        if (!map.empty() && std::ranges::count(maps_off, map) == 0) maps_off.push_back(std::move(map));
    }
}

bool GamesConfig::map_on(std::string_view map) const {
    return is_random_map(map) ||
           std::ranges::none_of(maps_off, [map](const std::string& off) { return eng::equal_nocase(off, map); });
}

}  // namespace brn
