// The tables of game modes and of missions.
#include "Common/Rules/Modes.h"

#include "Common/Rules/Tables.h"

namespace brn {
namespace {

// name, code; team, rounds, respawn; the goal's default, least, most, step and label; minutes; family; score labels
constexpr ModeInfo modes[] = {
    {"Team Battle", "TB", true, true, false, 5, 1, 15, 1, "Rounds to win", 3, ModeFamily::rounds, {}},
    {"Team Deathmatch", "TDM", true, false, true, 100, 50, 250, 25, "Points", 10, ModeFamily::points, {"Point"}},
    {"Single Battle", "SB", false, false, true, 30, 10, 100, 5, "Kills", 10, ModeFamily::free_for_all, {}},
    {"Sniper Mode", "SNP", true, false, true, 30, 10, 100, 5, "Kills", 10, ModeFamily::sniper, {}},
    {"Capture the Captain", "CTC", true, true, true, 5, 1, 15, 1, "Rounds to win", 5, ModeFamily::rounds, {"Captain"}},
    {"Captain Mode", "CPT", true, true, true, 5, 1, 15, 1, "Rounds to win", 4, ModeFamily::rounds, {"Captain"}},
    {"Horror Mode",
     "HOR",
     true,
     true,
     false,
     5,
     1,
     15,
     1,
     "Rounds",
     4,
     ModeFamily::horror,
     {"Undead Kill", "Human Kill"}},
    {"Training", "TRN", false, false, true, 0, 0, 0, 1, "", 30, ModeFamily::training, {}},
    {"Team Slayer", "TS", true, false, true, 100, 50, 250, 25, "Points", 10, ModeFamily::points, {"Point"}},
    {"Occupy", "OCC", true, true, false, 5, 1, 15, 1, "Rounds to win", 4, ModeFamily::rounds, {"Capture", "Sample"}},
    {"Horror Mode 2",
     "HR2",
     true,
     true,
     false,
     5,
     1,
     15,
     1,
     "Rounds",
     5,
     ModeFamily::horror,
     {"Undead Kill", "Human Kill", "Save"}},
    {"Pirate Mode", "PIR", true, false, true, 150, 50, 250, 25, "Points", 10, ModeFamily::points, {"Point", "Save"}},
};
// Rows are found by the mode's number, so they must stand in the order of GameMode. This checks
// only how many there are; two swapped rows would still compile.
static_assert(std::size(modes) == game_mode_count);

// Indexed by GameMode: Team Battle is 0 and Team Deathmatch is 1, the same two modes that
// `is_clan_mode` accepts.
constexpr const char* clan_mode_names[] = {"Clan Battle", "Clan Deathmatch"};

struct MissionGoals {
    const char* attack;
    const char* defend;
};

// Used for both sides when the map sets no mission.
constexpr const char* elimination_goal = "Eliminate the enemy team.";
constexpr const char* dual_goal = "Take the enemy's target home before they take yours.";

// One row for each MissionKind, in its order, attackers first. Row 0 is none, and also serves a
// number beyond the table.
constexpr MissionGoals mission_goals[] = {
    {elimination_goal, elimination_goal},
    {"Plant the bomb at one of the two targets.", "Stop the bomb, or defuse it once it is planted."},
    {"Seize the target and bring it back to base.", "Keep the target out of enemy hands."},
    {"Break through the enemy lines to the extraction point.", "Hold the line: nobody reaches the extraction point."},
    {dual_goal, dual_goal},
};

}  // namespace

const ModeInfo& mode_info(GameMode mode) {
    return row_or_last(modes, mode);
}

std::string mode_title(GameMode mode, bool no_sniper, bool clan) {
    const char* name = mode_info(mode).name;
    // A mode without a clan name keeps its own, so a clan room in Single Battle is still titled
    // "Single Battle". Team Deathmatch with both flags set becomes "Clan Deathmatch (no sniper)".
    std::string title = clan ? row_or(clan_mode_names, mode, name) : name;
    // The flag alone does not add the suffix; for a mode such as Occupy it is ignored.
    if (no_sniper && has_no_sniper_variant(mode)) title += " (no sniper)";
    return title;
}

const char* mode_goal_attack(MissionKind mission) {
    return row_or_first(mission_goals, mission).attack;
}

const char* mode_goal_defend(MissionKind mission) {
    return row_or_first(mission_goals, mission).defend;
}

uint8_t side_swap_round(GameMode mode, MissionKind mission, uint8_t goal) {
    // This relies on destroy, takeback and escape standing side by side in MissionKind. In dual
    // both sides attack, and in none neither does, so there is nothing to swap.
    const bool one_side_attacks = mission >= MissionKind::destroy && mission <= MissionKind::escape;
    // A goal of 1 would end the match before any swap, and a goal of 0 would wrap to 255 in the
    // subtraction below.
    if (mode != GameMode::team_battle || !one_side_attacks || goal < 2) return 0;
    // With a goal of 5 the sides change after round 4, the most rounds that one side can win
    // without ending the match.
    return static_cast<uint8_t>(goal - 1);
}

}  // namespace brn
