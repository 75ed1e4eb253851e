// Where bots spawn. They use the spawn points as a player's client does.
#pragma once

#include <optional>
#include <vector>

#include "Common/Protocol/MatchEvents.h"
#include "Data/Maps/Map.h"

namespace brns {

struct MatchState;
struct ServerMap;
struct Soldier;

// Of one team, or all of them.
std::vector<eng::Vec3> spawn_points(const ServerMap& map, std::optional<qv::SpawnTeam> team);

// Puts him where the spawn says or on a spawn point, with a clear mind and a full magazine.
void place_spawned_bot(const MatchState& match, Soldier& bot, const brn::proto::SpawnRecord& spawn);

// At rest, on the ground under the point.
void stand_bot_at(const MatchState& match, Soldier& bot, const eng::Vec3& point);

}  // namespace brns
