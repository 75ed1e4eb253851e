// A map as matches need it: what collides, what blocks sight, where bots can walk and where the game's things stand.
// A finished one never changes, so every room that plays it shares it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Common/Rules/MapCaps.h"
#include "Data/Collision/CollisionWorld.h"
#include "Data/Maps/Map.h"
#include "Data/Navigation/NavGrid.h"

namespace qv1::data {
class AssetManager;
}

namespace brns {

struct ServerMap {
    std::string name;
    eng::CollisionWorld solid;
    eng::CollisionWorld opaque;  // without glass, for lines of sight
    std::vector<qv::MapSpawn> spawns;
    eng::Box bounds;
    NavGrid nav;
    brn::MapCaps caps;
    std::vector<qv::MapMissionObject> missions;
    std::vector<qv::MapEvacuation> evacuations;
    std::vector<qv::MapWatermarkZone> watermark_zones;
    std::vector<eng::Vec3> npc_spawns;
    std::vector<eng::Vec3> ammobox_spawns;
    std::vector<qv::MapZombieSpawn> zombie_spawns;
    std::vector<qv::MapZombieSpawn> human_spawns;
};

ServerMap make_server_map(std::string name, const qv::Map& map);

// Loads the map, makes it ready and logs how it went. Null when it does not load.
std::shared_ptr<const ServerMap> build_server_map(const qv1::data::AssetManager& assets, const std::string& name);

}  // namespace brns
