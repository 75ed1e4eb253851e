// What goes into a map's world script: where soldiers start, and what they fight over.
#pragma once

#include "Tools/SampleData/Maps/Scene/Site.h"

namespace sample::maps {

enum class Team { red, blue };

// For a map's two halves, in the order of `Site::halves`.
struct Half {
    Site site;
    Team team;
};
std::array<Half, 2> halves_of(const Site& site);

std::vector<qv::ScriptSpawn>& spawns_of(Scene& scene, Team team);

// Adds one spawn at the site, facing its +z.
void spawn(const Site& site, std::vector<qv::ScriptSpawn>& list);

// Eight spawns in two rows that face the site's +z. The first is at the left of the front row, which lies on z 0.
void spawn_rows(const Site& site, std::vector<qv::ScriptSpawn>& list);
void team_spawns(const Site& site, Team team);

void bomb_site(const Site& site);
void mission_item(const Site& site);
void team_zone(const Site& site, Team team, float radius);
void capture_point(const Site& site, const std::string& location, float radius);

// For a finished scene. Turns each side's spawns away from any wall before them, and unless the scene has personal
// spawns gives it sixteen: on the ground, far apart, and each with a clear run ahead.
void settle_spawns(Scene& scene);

}  // namespace sample::maps
