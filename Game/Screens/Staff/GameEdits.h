// The working copy of what a server plays: which game types and maps are switched off.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Common/Rules/GamesConfig.h"

namespace brn {

constexpr size_t most_maps_off = 256;

// Whether saving would change anything: the masks, the number of maps off, or a map off here that the server plays.
bool games_differ(const GamesConfig& working, const GamesConfig& served);

// Switches a map off (while fewer than the most are off) or back on.
void switch_map(GamesConfig& working, const std::string& name);

// Appends the maps switched off that the list lacks, so that unknown ones can be switched on again.
void list_maps_off(std::vector<std::string>& listed, const GamesConfig& working);

// `filter` is trimmed and lower-cased; the title is lower-cased here.
bool map_matches(std::string_view name, std::string_view title, std::string_view filter);

}  // namespace brn
