// The game modes, and the missions that Team Battle takes from its map.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace brn {

enum class GameMode : uint8_t {
    team_battle,
    team_deathmatch,
    single_battle,
    sniper,
    capture_the_captain,
    captain,
    horror,
    training,
    team_slayer,
    occupy,
    horror2,
    pirate,
};
constexpr int game_mode_count = 12;

// Sets of modes are masks with one bit a mode.
constexpr uint16_t all_modes = (1u << game_mode_count) - 1;

constexpr uint16_t mode_bit(GameMode mode) {
    const auto number = static_cast<int>(mode);
    return static_cast<uint16_t>(number < game_mode_count ? 1u << number : 0u);
}

enum class ModeFamily : uint8_t {
    training,
    rounds,  // first to win `goal` rounds
    horror,  // `goal` rounds are played
    points,
    sniper,
    free_for_all,
};

struct ModeInfo {
    const char* name;
    const char* code;  // "TDM", as in games.cfg
    bool team;         // played in two sides
    bool rounds;       // the goal counts rounds, and the clock runs for each
    bool respawn;
    uint8_t goal_default;
    uint8_t goal_min;
    uint8_t goal_max;  // 0 when the mode has no goal
    uint8_t goal_step;
    const char* goal_label;
    uint8_t default_minutes;
    ModeFamily family;
    std::array<const char*, 3> score_labels;  // the scoreboard's further columns; null where there is none
};

// A value beyond the last mode reads as the last.
const ModeInfo& mode_info(GameMode mode);

// The name under which a room shows its mode: "Clan Battle (no sniper)".
std::string mode_title(GameMode mode, bool no_sniper, bool clan);

constexpr bool is_clan_mode(GameMode mode) {
    return mode <= GameMode::team_deathmatch;
}
constexpr bool has_no_sniper_variant(GameMode mode) {
    return mode <= GameMode::single_battle;
}

enum class MissionKind : uint8_t { none, destroy, takeback, escape, dual };

// What each side is told to do.
const char* mode_goal_attack(MissionKind mission);
const char* mode_goal_defend(MissionKind mission);

// After how many rounds attackers and defenders change places; 0 for never.
uint8_t side_swap_round(GameMode mode, MissionKind mission, uint8_t goal);

}  // namespace brn
