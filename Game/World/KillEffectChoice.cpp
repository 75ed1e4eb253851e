/*
 * Turns the flag bits of one kill into a single effect name by walking an ordered table of flag
 * and name pairs, with a separate table for each family of modes. The order of a table is its
 * priority, so moving a row changes the result for kills that carry several flags.
 */
#include "Game/World/KillEffectChoice.h"

#include <span>

#include "Common/Protocol/MatchFlags.h"

namespace brn {
namespace {

struct Rule {
    uint16_t flag;
    const char* name;
};

// First match wins: a head shot that is also a double kill shows the double kill.
constexpr Rule horror_rules[] = {{KillFlags::streak, "Z_WEXMOOR"},     {KillFlags::multi_kill, "Z_MULTI"},
                                 {KillFlags::double_kill, "Z_DOUBLE"}, {KillFlags::head_shot, "H_HEADSHOT"},
                                 {KillFlags::knife, "Z_KNIFE"},        {KillFlags::grenade, "Z_GRANADE"}};
// Grenade, captain, revenge, rage, bomb and wall shot have no row here, so a kill with only such
// flags shows P_NORMAL.
constexpr Rule pirate_rules[] = {{KillFlags::streak, "P_WEXMOOR"},
                                 {KillFlags::multi_kill, "P_MULTIKILL"},
                                 {KillFlags::double_kill, "P_DOUBLEKILL"},
                                 {KillFlags::head_shot, "P_HEADSHOT"},
                                 {KillFlags::knife, "P_KNIFE"}};
// A revenge kill by head shot shows REVENGEKILL_CENTERIMAGE, since that row stands before
// HEADSHOT.
constexpr Rule usual_rules[] = {{KillFlags::streak, "WEXMOOR"},
                                {KillFlags::multi_kill, "MULTIKILL"},
                                {KillFlags::double_kill, "DOUBLEKILL"},
                                {KillFlags::captain, "CAPTAINKILL"},
                                {KillFlags::revenge, "REVENGEKILL_CENTERIMAGE"},
                                {KillFlags::rage, "RAGEKILL_CENTERIMAGE"},
                                {KillFlags::head_shot, "HEADSHOT"},
                                {KillFlags::grenade, "GRENADEKILL"},
                                {KillFlags::knife, "KNIFEKILL"},
                                {KillFlags::bomb, "C4BOMB"},
                                {KillFlags::wall_shot, "WALLSHOT"}};

// The fallback becomes a std::string, so it must not be null; the usual modes pass an empty text
// instead.
std::string first_match(std::span<const Rule> rules, uint16_t flags, const char* otherwise) {
    for (const Rule& rule : rules) {
        if (flags & rule.flag) return rule.name;
    }
    return otherwise;
}

}  // namespace

std::string kill_effect_name(GameMode mode, bool own_undead, uint16_t kill_flags) {
    if (mode == GameMode::horror || mode == GameMode::horror2) {
        // An undead killer skips the table: only the head shot flag counts, and a streak or double
        // kill changes nothing.
        if (own_undead) return kill_flags & KillFlags::head_shot ? "Z_HEADSHOT" : "H_DIE";
        return first_match(horror_rules, kill_flags, "Z_DIE");
    }
    if (mode == GameMode::pirate) return first_match(pirate_rules, kill_flags, "P_NORMAL");
    return first_match(usual_rules, kill_flags, "");
}

}  // namespace brn
