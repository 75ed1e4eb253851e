// What the game modes tell the player in words: the notices that the server's mode events cause, the big banner
// they set, the own soldier's special point, and the few changes of state that those events carry.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "Common/Protocol/ModeMessages.h"
#include "Engine/Math/Vec3.h"
#include "Game/World/WorldState.h"

namespace brn {

// The map's mission item, by the map's whole name: "DNA sample" on "hospital"; "objective" elsewhere.
const char* mission_item_name(std::string_view map);

// The soldier's code name, the own soldier's too, or "Someone" for a soldier the world does not know.
std::string soldier_name_or_someone(const WorldState& world, uint32_t id);

// Appends a notice and keeps the newest four.
void push_mode_notice(WorldState& world, std::string text, uint32_t colour, double now);

// The own loadout's slots 0 to 3 get their weapons' full reserve.
void refill_reserves(WorldState& world);

// What an event does beyond the world's plain state.
struct ModeEventActions {
    std::function<void(const char* effect)> kill_effect;
    std::function<void()> special_point_sound;
    std::function<void(const eng::Vec3& point)> explosion;
    std::function<void(const eng::Vec3& point)> place_own;  // a Hunter's snatch, with no velocity
};

void apply_mode_event(WorldState& world, const proto::ModeEvent& event, double now, const ModeEventActions& actions);

}  // namespace brn
