#include "Game/World/HudProbes.h"

#include <array>
#include <cmath>
#include <numbers>

#include "Common/Protocol/MatchFlags.h"
#include "Common/Rules/Weapons.h"

namespace brn {
namespace {

// Soldiers the world does not know, with names of our own.
constexpr uint32_t sample_victim = static_cast<uint32_t>(-15);
constexpr const char* sample_victim_name = "Target Dummy";
constexpr std::array<const char*, 4> sample_names = {"Kestrel", "Marrow", "Tallis", "Vey"};
constexpr float sample_attacker_cm = 800;
constexpr float attacker_turn_degrees = 225;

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

std::string own_name(const WorldState& world) {
    const WorldSoldier* own = world.find(world.own_id);
    return own ? own->name : "You";
}

KillLine line_between(std::string killer, std::string victim, uint32_t killer_id, uint32_t victim_id, Side side,
                      const WeaponDef* weapon, uint16_t flags, double time) {
    return {.killer_name = std::move(killer),
            .victim_name = std::move(victim),
            .killer = killer_id,
            .victim = victim_id,
            .killer_side = side,
            .victim_side = other_side(side),
            .weapon_text = weapon ? weapon->display_name : "",
            .weapon = weapon ? weapon->id : no_weapon,
            .flags = flags,
            .time = time};
}

void show_effect(WorldState& world, const char* name, bool wall, double now) {
    world.round.kill_effect = name;
    world.round.kill_effect_time = now;
    world.round.kill_effect_wall = wall;
}

}  // namespace

void add_kill_line(WorldState& world, KillLine line) {
    std::deque<KillLine>& feed = world.round.kill_feed;
    feed.push_back(std::move(line));
    while (feed.size() > max_kill_lines)
        feed.pop_front();
}

const KillEffectTestRow* kill_effect_test_row(int row) {
    if (row < 0 || row >= kill_effect_test_rows) return nullptr;
    return &rows[static_cast<size_t>(row)];
}

const char* test_kill_effect(WorldState& world, int row, double now) {
    const KillEffectTestRow* test = kill_effect_test_row(row);
    if (!test) return nullptr;
    world.round.kill_feed.clear();
    if (test->weapon) {
        add_kill_line(world, line_between(own_name(world), sample_victim_name, world.own_id, sample_victim,
                                          world.own.side, weapon_by_name(test->weapon), test->flags, now - 0.5));
    }
    show_effect(world, test->name, (test->flags & KillFlags::wall_shot) != 0, now);
    return test->name;
}

void sample_kill_feed(WorldState& world, const qv1::data::AssetManager& assets, bool streak, double now) {
    RoundState& round = world.round;
    if (!round.kill_effects.loaded) round.kill_effects.load(assets);
    const Side own = world.own.side;
    if (streak) {
        add_kill_line(world, line_between(own_name(world), sample_names[0], world.own_id, sample_victim, own,
                                          weapon_by_code("A168"), KillFlags::streak, now));
        show_effect(world, "WEXMOOR", false, now);
        round.hit_marker_time = now;
        round.hit_marker_kind = HitZone::chest;
        round.kill_marker = true;
        round.last_kill_time = now;
        round.damaged_time = now;
        const float yaw = (world.own.yaw + attacker_turn_degrees) * std::numbers::pi_v<float> / 180;
        round.attacker_position = world.own.state.position +
                                  eng::Vec3{std::sin(yaw) * sample_attacker_cm, 0, std::cos(yaw) * sample_attacker_cm};
        return;
    }
    add_kill_line(world, line_between(sample_names[0], sample_names[1], sample_victim - 1, sample_victim - 2, own,
                                      weapon_by_code("A013"), 0, now));
    add_kill_line(world, line_between(sample_names[2], sample_names[3], sample_victim - 3, sample_victim - 4,
                                      other_side(own), weapon_by_code("A009"), KillFlags::head_shot, now));
    add_kill_line(world, line_between(own_name(world), sample_names[1], world.own_id, sample_victim - 2, own,
                                      weapon_by_code("A006"), KillFlags::head_shot, now));
    show_effect(world, "HEADSHOT", false, now);
    round.hit_marker_time = now;
    round.hit_marker_kind = HitZone::head;
    round.kill_marker = true;
    round.last_kill_time = now;
    round.last_hit_time = now;
}

}  // namespace brn
