/*
 * Fills the round state with made-up kills so the HUD's kill feed, kill effects and hit markers
 * can be seen without a real fight. test_kill_effect shows one table row at a time on a cleared
 * feed, while sample_kill_feed adds to the feed already there and sets the markers as well. Both
 * write straight into the world's round state, and the HUD sees the result through the times
 * stored with each entry.
 */
#include "Game/World/HudProbes.h"

#include <array>
#include <cmath>
#include <numbers>

#include "Common/Protocol/MatchFlags.h"
#include "Common/Rules/Weapons.h"

namespace brn {
namespace {

// Soldiers the world does not know, with names of our own.
constexpr uint32_t sample_killer = static_cast<uint32_t>(-16);
// The cast wraps round, so -15 becomes 4294967281, at the far top of the id range.
constexpr uint32_t sample_victim = static_cast<uint32_t>(-15);
constexpr const char* sample_victim_name = "Target Dummy";
constexpr std::array<const char*, 4> sample_names = {"Kestrel", "Marrow", "Tallis", "Vey"};
constexpr float sample_attacker_cm = 800;
// Added to the own soldier's yaw, so the pretended attacker keeps the same bearing relative to the
// view whichever way he faces.
constexpr float attacker_turn_degrees = 225;

// Each row holds the effect's name, the kill flags and the weapon's name. A null weapon means the
// effect is shown without a feed line. The array's size is fixed by kill_effect_test_rows: surplus
// rows fail to compile, but missing ones would silently become empty rows at the end.
constexpr std::array<KillEffectTestRow, kill_effect_test_rows> rows = {{
    {"HEADSHOT", 0x1, "m4a1"},
    {"GRENADEKILL", 0x2, "m67"},
    {"KNIFEKILL", 0x4, "m9"},
    {"WALLSHOT", 0x100, "m4a1"},
    {"HEADSHOT", 0x101, "psg1"},
    {"DOUBLEKILL", 0x10, "m4a1"},
    {"MULTIKILL", 0x20, "m4a1"},
    {"WEXMOOR", 0x40, "m4a1"},
    {"REVENGEKILL_CENTERIMAGE", 0x80, "m4a1"},
    {"RAGEKILL_CENTERIMAGE", 0x200, "m4a1"},
    {"CAPTAINKILL", 0x400, "m4a1"},
    {"SPECIALPOINT", 0, nullptr},
    {"C4BOMB", 0x800, nullptr},
    {"Z_DIE", 0, "m4a1"},
    {"H_DIE", 0, nullptr},
    {"H_HEADSHOT", 0x1, "m4a1"},
    {"Z_HEADSHOT", 0x1, nullptr},
    {"Z_KNIFE", 0x4, "m9"},
    {"Z_GRANADE", 0x2, "m67"},
    {"Z_DOUBLE", 0x10, "m4a1"},
    {"Z_MULTI", 0x20, "m4a1"},
    {"Z_SPECIALPOINT", 0, nullptr},
    {"P_NORMAL", 0, "m4a1"},
    {"P_HEADSHOT", 0x1, "m4a1"},
    {"P_KNIFE", 0x4, "m9"},
    {"P_CANNON", 0, nullptr},
    {"P_DOUBLEKILL", 0x10, "m4a1"},
    {"P_MULTIKILL", 0x20, "m4a1"},
    {"P_WEXMOOR", 0x40, "m4a1"},
    {"P_SPECIALPOINT", 0, nullptr},
    {"P_OCCUPY", 0, nullptr},
}};

// Falls back to a fixed word while the own soldier is not in the world.
std::string own_name(const WorldState& world) {
    const WorldSoldier* own = world.find(world.own_id);
    return own ? own->name : "You";
}

// Lines are added at the back, so the oldest ones leave from the front.
void keep_newest_lines(std::deque<KillLine>& feed) {
    while (feed.size() > max_kill_lines)
        feed.pop_front();
}

// The three fields are written together, so a wall mark from an earlier effect cannot stay on the
// next one.
void show_effect(WorldState& world, const char* name, bool wall, double now) {
    world.round.kill_effect = name;
    world.round.kill_effect_time = now;
    world.round.kill_effect_wall = wall;
}

}  // namespace

// The weapon is looked up by its code; an unknown code still gives a line, with empty weapon text
// and no_weapon. The name colour is taken only for an own kill, and is 0 when the own soldier is
// not found. The victim's id is the sample one for every line, whatever name is shown.
void add_kill_line(WorldState& world, const KillLineTexts& texts, double now) {
    const WeaponDef* weapon = weapon_by_code(texts.weapon_code);
    const WorldSoldier* own = texts.own ? world.find(world.own_id) : nullptr;
    world.round.kill_feed.push_back({.killer_name = texts.killer,
                                     .victim_name = texts.victim,
                                     .killer = texts.own ? world.own_id : sample_killer,
                                     .victim = sample_victim,
                                     .killer_side = texts.killer_side,
                                     .victim_side = texts.victim_side,
                                     .killer_colour = own ? own->name_colour : uint8_t{0},
                                     .weapon_text = weapon ? weapon->display_name : "",
                                     .weapon = weapon ? weapon->id : no_weapon,
                                     .flags = texts.flags,
                                     .time = now});
    keep_newest_lines(world.round.kill_feed);
}

const KillEffectTestRow* kill_effect_test_row(int row) {
    // Tested while still signed, since a negative row cast to size_t would become a huge index.
    if (row < 0 || row >= kill_effect_test_rows) return nullptr;
    return &rows[static_cast<size_t>(row)];
}

const char* test_kill_effect(WorldState& world, int row, double now) {
    const KillEffectTestRow* test = kill_effect_test_row(row);
    if (!test) return nullptr;
    // Cleared even for a row without a weapon, so no line from an earlier row stands beside this
    // effect.
    world.round.kill_feed.clear();
    if (test->weapon) {
        const WeaponDef* weapon = weapon_by_name(test->weapon);
        // This lookup goes by the weapon's name, where add_kill_line goes by its code. The line is
        // dated half a second back, while the effect below starts at now.
        world.round.kill_feed.push_back({.killer_name = own_name(world),
                                         .victim_name = sample_victim_name,
                                         .killer = world.own_id,
                                         .victim = sample_victim,
                                         .killer_side = world.own.side,
                                         .victim_side = other_side(world.own.side),
                                         .weapon_text = weapon ? weapon->display_name : "",
                                         .weapon = weapon ? weapon->id : no_weapon,
                                         .flags = test->flags,
                                         .time = now - 0.5});
    }
    show_effect(world, test->name, (test->flags & KillFlags::wall_shot) != 0, now);
    return test->name;
}

void sample_kill_feed(WorldState& world, const qv1::data::AssetManager& assets, bool streak, double now) {
    RoundState& round = world.round;
    // The effects are loaded on the first call only; later calls find them loaded.
    if (!round.kill_effects.loaded) round.kill_effects.load(assets);
    const Side own = world.own.side;
    const Side other = other_side(own);
    if (streak) {
        add_kill_line(world, {own_name(world), sample_names[0], "A168", KillFlags::streak, own, other, true}, now);
        show_effect(world, "WEXMOOR", false, now);
        round.hit_marker_time = now;
        round.hit_marker_kind = HitZone::chest;
        round.kill_marker = true;
        round.damaged_time = now;
        // With an own yaw of 0 the angle is 225 degrees, whose sine and cosine are both about
        // -0.71. The attacker then stands about 566 cm away along both negative x and negative z,
        // at the own soldier's height.
        const float yaw = (world.own.yaw + attacker_turn_degrees) * std::numbers::pi_v<float> / 180;
        round.attacker_position = world.own.own_state.position +
                                  eng::Vec3{std::sin(yaw) * sample_attacker_cm, 0, std::cos(yaw) * sample_attacker_cm};
        // The streak sample ends here with a single feed line and leaves last_hit_time as it was.
        return;
    }
    // One kill by each side between strangers, then an own head shot, which is added last and so
    // is the newest line.
    add_kill_line(world, {sample_names[0], sample_names[1], "A013", 0, own, other, false}, now);
    add_kill_line(world, {sample_names[2], sample_names[3], "A009", KillFlags::head_shot, other, own, false}, now);
    add_kill_line(world, {own_name(world), sample_names[1], "A006", KillFlags::head_shot, own, other, true}, now);
    show_effect(world, "HEADSHOT", false, now);
    round.hit_marker_time = now;
    round.hit_marker_kind = HitZone::head;
    round.kill_marker = true;
    round.last_hit_time = now;
}

}  // namespace brn
