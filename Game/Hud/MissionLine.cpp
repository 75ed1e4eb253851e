/*
 * Picks one sentence from the room's mode and fills in the goal, the map's item or live counts
 * from the mode's state. Team Battle chooses again by the mission kind, and Capture the Captain by
 * the player's own role. Nothing is kept between calls, so the text follows the world as it
 * stands. The column in ModeColumn.cpp draws the result and gives an empty one no room.
 */
#include "Game/Hud/MissionLine.h"

#include <cmath>

#include "Engine/Core/Text.h"
#include "Game/World/ModeEvents.h"

namespace brn {
namespace {

// Team Battle's missions; side 0 attacks.
std::string team_battle_line(const HudView& view) {
    const WorldState& world = view.world;
    // A side other than blue reads the attackers' text, so red need not be set for it.
    const bool attacks = world.own.side != Side::blue;
    const std::string item = mission_item_name(world.room.map);
    switch (view.mission_kind) {
        case MissionKind::destroy: return attacks ? "Plant the bomb at site A or B" : "Hold sites A and B";
        case MissionKind::takeback:
            return attacks ? "Take the " + item + " back to your base" : "Keep the " + item + " from them";
        case MissionKind::escape:
            // The casts give the variadic call the unsigned int that %u expects.
            return eng::stringf("%s: %u of %u out", attacks ? "Break through and escape" : "Stop them escaping",
                                static_cast<unsigned>(world.mode.state.escaped),
                                static_cast<unsigned>(world.mode.state.escape_goal));
        case MissionKind::dual: return "Bring the " + item + " to your base first";
        default: return "Eliminate the enemy";
    }
}

// Counts from the mode's entries for the roles, but takes life and side from the world's soldiers.
// A captain whom the world does not know is left out, as a dead one is.
std::string captains_standing(const WorldState& world) {
    int red = 0;
    int blue = 0;
    for (const proto::ModeSoldier& entry : world.mode.state.soldiers) {
        const WorldSoldier* soldier = world.find(entry.soldier);
        if (entry.role != ModeRole::captain || !soldier || !soldier->alive) continue;
        if (soldier->side == Side::red) ++red;
        if (soldier->side == Side::blue) ++blue;
    }
    return eng::stringf("Captains standing: red %d, blue %d", red, blue);
}

}  // namespace

std::string mission_line(const HudView& view) {
    const WorldState& world = view.world;
    const unsigned goal = world.room.goal;
    const proto::ModeState& mode = world.mode.state;
    switch (world.room.mode) {
        case GameMode::team_battle: return team_battle_line(view);
        case GameMode::team_deathmatch:
        case GameMode::team_slayer: return eng::stringf("First side to %u points", goal);
        case GameMode::single_battle: return eng::stringf("First to %u kills", goal);
        case GameMode::sniper: return eng::stringf("First side to %u kills", goal);
        case GameMode::capture_the_captain: {
            const proto::ModeSoldier* own = mode_soldier(world, world.own_id);
            // Without an entry for the own soldier the player gets the hunters' text.
            return own && own->role == ModeRole::captain ? "You are the captain: stay alive"
                                                         : "Bring down their captain";
        }
        case GameMode::captain: return captains_standing(world);
        case GameMode::horror:
            if (mode.outbreak == 0) {
                // Rounded up: 4.2 seconds left reads 5, so 0 does not appear while time remains.
                return eng::stringf("A rotten smell of the undead... %.0f",
                                    std::ceil(static_cast<double>(mode.outbreak_in)));
            }
            // Once outbreak is no longer 0, this mode shows the same head count as horror2, which
            // has no countdown line.
            [[fallthrough]];
        case GameMode::horror2:
            return eng::stringf("Humans %u   Undead %u", static_cast<unsigned>(mode.humans_alive),
                                static_cast<unsigned>(mode.undead_alive));
        case GameMode::occupy:
            return world.own.side == Side::blue ? "Hold the missile consoles"
                                                : "Take both missile consoles, or bring the sample to one";
        case GameMode::pirate: return eng::stringf("Hold the strongholds: first side to %u", goal);
        // A mode without a sentence gives an empty string.
        default: return {};
    }
}

}  // namespace brn
