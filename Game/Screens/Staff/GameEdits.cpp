/*
 * Edits and compares the working copy of a server's games: switch_map changes its list of maps
 * off, games_differ sets it against the served one, and the other two complete and filter the list
 * of maps shown.
 */
#include "Game/Screens/Staff/GameEdits.h"

#include <algorithm>

#include "Engine/Core/Text.h"

namespace brn {

bool games_differ(const GamesConfig& working, const GamesConfig& served) {
    if (working.modes_off != served.modes_off || working.maps_off.size() != served.maps_off.size()) return true;
    // With equal counts, one map off here that is served as on proves a difference: A and B
    // against A and C is caught by B.
    return std::ranges::any_of(working.maps_off, [&](const std::string& name) { return served.map_on(name); });
}

void switch_map(GamesConfig& working, const std::string& name) {
    if (working.map_on(name)) {
        // At 256 maps off, a further one stays on without notice.
        if (working.maps_off.size() < most_maps_off) working.maps_off.push_back(name);
        return;
    }
    // The server compares names without case, so a name sent in other letters is switched on too.
    std::erase_if(working.maps_off, [&](const std::string& off) { return eng::equal_nocase(off, name); });
}

void list_maps_off(std::vector<std::string>& listed, const GamesConfig& working) {
    for (const std::string& name : working.maps_off) {
        if (std::ranges::find(listed, name) == listed.end()) listed.push_back(name);
    }
}

bool map_matches(std::string_view name, std::string_view title, std::string_view filter) {
    return filter.empty() || eng::lower_ascii(title).find(filter) != std::string::npos ||
           name.find(filter) != std::string_view::npos;
}

}  // namespace brn
