#include "Game/World/WorldState.h"

namespace brn {

WorldState::WorldState() = default;

WorldSoldier* WorldState::find(uint32_t id) {
    const auto found = soldiers.find(id);
    return found == soldiers.end() ? nullptr : &found->second;
}

const WorldSoldier* WorldState::find(uint32_t id) const {
    const auto found = soldiers.find(id);
    return found == soldiers.end() ? nullptr : &found->second;
}

WorldSoldier& WorldState::soldier(uint32_t id) {
    WorldSoldier& entry = soldiers[id];
    entry.id = id;
    return entry;
}

}  // namespace brn
