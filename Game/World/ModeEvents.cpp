/*
 * Turns one server mode event into what the player reads, sees and hears. apply_mode_event first
 * settles the own soldier's special point, then switches on the event's type to push notices, set
 * the banner or change the world. Effects outside the world state go through the callbacks in
 * ModeEventActions, each of which may be left empty. Notices and the banner are stamped with the
 * caller's clock. Which soldier is the own one decides much of the wording, and some events are
 * shown to him alone.
 */
#include "Game/World/ModeEvents.h"

#include <algorithm>
#include <array>
#include <utility>

#include "Common/Protocol/MatchFlags.h"
#include "Common/Rules/Modes.h"
#include "Common/Rules/Weapons.h"
#include "Engine/Core/Text.h"

namespace brn {
namespace {

// Packed as the UI packs colours: red in the lowest byte, alpha in the highest.
constexpr uint32_t packed(uint32_t red, uint32_t green, uint32_t blue) {
    // Each part must lie within 0 to 255, or it spills into its neighbour. packed(204, 35, 15)
    // gives 0xFF0F23CC.
    return red | green << 8 | blue << 16 | 0xFF000000u;
}

// The notice colours: the client theme's side, gain, harm and warning colours.
constexpr uint32_t red = packed(204, 35, 15);
constexpr uint32_t blue = packed(43, 67, 211);
constexpr uint32_t green = packed(112, 192, 122);
constexpr uint32_t pink = packed(226, 108, 108);
constexpr uint32_t orange = packed(240, 190, 70);
constexpr uint32_t amber = packed(214, 172, 86);

// Only the number in the planting notice; nothing here counts it down.
constexpr float bomb_seconds = 35;
constexpr float bomb_blast_lift_cm = 60;  // the bomb lies at the planter's feet
constexpr float skill_blast_lift_cm = 40;
// Measured from the camera's eye, not from the own soldier, so it also holds for someone who is
// watching.
constexpr float near_blast_cm = 3000;
constexpr double hosts_banner_gap = 5;
constexpr int treasure_points = 10;
// Bounds the index into both the loadout and the reserves.
constexpr size_t refilled_slots = 4;

// Undead skills whose event bursts where it lands, and the one that drags a human in.
constexpr std::array<uint8_t, 3> blast_skills = {5, 6, 8};
constexpr uint8_t snatch_skill = 9;

constexpr std::array<std::pair<std::string_view, const char*>, 9> mission_items = {{
    {"hospital", "DNA sample"},
    {"nervegas", "nerve gas sample"},
    {"nervegashorror", "nerve gas sample"},
    {"emp", "EMP controller"},
    {"village", "laptop"},
    {"fortress", "laptop"},
    {"canyon", "satellite modem"},
    {"kinabalu", "black box"},
    {"silo", "sample"},
}};

// Indexed by the supply event's index; an index past the end reads as the last entry.
constexpr std::array<const char*, 5> supply_kinds = {"First aid", "Team heal", "Power x2", "Power x3", "Ammunition"};
constexpr std::array<const char*, 3> strongholds = {"the pirates' stronghold", "the centre stronghold",
                                                    "the marines' stronghold"};

uint32_t side_colour(Side side) {
    if (side == Side::red) return red;
    if (side == Side::blue) return blue;
    return amber;
}

// There is one banner, so a new text replaces the one showing and restarts its time.
void show_banner(WorldState& world, std::string text, double now) {
    world.round.banner = std::move(text);
    world.round.banner_time = now;
}

// The own soldier's share of a mode's point, with the effect that his mode shows for it.
void special_point(const WorldState& world, const proto::ModeEvent& event, const ModeEventActions& actions) {
    using enum ModeEventType;
    // Id 0 means that the event has no soldier, so it must not be compared with the own id.
    if (event.soldier == 0 || !world.is_own(event.soldier)) return;
    const ModeEventType type = event.type;
    // A treasure event with index 0 only announces a new box; any other index means that somebody
    // opened it and earns the point.
    const bool earns = type == bomb_planted || type == bomb_defused || type == item_home || type == escaped ||
                       type == point_captured || type == pirate_point_captured || type == station_used ||
                       (type == treasure && event.index != 0);
    if (!earns) return;
    const GameMode mode = world.room.mode;
    // The general effect stands unless the mode has its own. In pirate mode a treasure shows
    // P_OCCUPY and any other earning event P_SPECIALPOINT.
    const char* effect = "SPECIALPOINT";
    if (mode == GameMode::pirate) effect = type == treasure ? "P_OCCUPY" : "P_SPECIALPOINT";
    if (mode == GameMode::horror || mode == GameMode::horror2) effect = "Z_SPECIALPOINT";
    if (actions.kill_effect) actions.kill_effect(effect);
    if (actions.special_point_sound) actions.special_point_sound();
}

// Marks the soldier as gone at once, without waiting for the next mode state. The alive field, the
// alive flag and the role are changed together, so that readers of any one of them agree.
void mark_escaped(WorldState& world, uint32_t id) {
    if (WorldSoldier* soldier = world.find(id)) {
        soldier->alive = false;
        soldier->flags &= static_cast<uint16_t>(~SnapshotFlags::alive);
        bool listed = false;
        for (proto::ModeSoldier& entry : world.mode.state.soldiers) {
            if (entry.soldier != id) continue;
            entry.role = ModeRole::escaped;
            listed = true;
        }
        // A soldier without a record gets one, so that his role can be looked up like that of the
        // others.
        if (!listed) world.mode.state.soldiers.push_back({.soldier = id, .role = ModeRole::escaped});
    }
    // Stands outside the lookup, so the own life ends even when the world holds no soldier with
    // this id.
    if (world.is_own(id)) world.own.own_alive = false;
}

// Soldiers, the own side and the scores change over in one step. Spectators keep their side, as
// only team sides are turned.
void swap_sides(WorldState& world, double now) {
    for (auto& [id, soldier] : world.soldiers) {
        if (is_team(soldier.side)) soldier.side = other_side(soldier.side);
    }
    // The own side is stored apart from the soldier's, so it needs its own turn; the notice below
    // reads it after the swap.
    if (is_team(world.own.side)) world.own.side = other_side(world.own.side);
    // The scores follow the teams: Red 3, Blue 5 becomes Red 5, Blue 3.
    std::swap(world.round.red_score, world.round.blue_score);
    world.round.side_swap_time = now;
    show_banner(world, "SIDES CHANGED", now);
    const Side own = world.own.side;
    if (!is_team(own)) return;
    const bool blue_side = own == Side::blue;
    push_mode_notice(world,
                     std::string("Sides changed: you are ") + (blue_side ? "Blue" : "Red") + " now, and " +
                         (blue_side ? "defend" : "attack"),
                     blue_side ? blue : red, now);
}

void burst_bomb(WorldState& world, const proto::ModeEvent& event, const ModeEventActions& actions) {
    if (actions.explosion) actions.explosion(event.position + eng::Vec3{0, bomb_blast_lift_cm, 0});
    const bool near = eng::distance(world.camera.eye, event.position) < near_blast_cm;
    // Taking the larger value keeps a distant blast from weakening a stronger shake still running.
    world.effects.shake = std::max(world.effects.shake, near ? 1.0f : 0.3f);
}

void use_skill(WorldState& world, const proto::ModeEvent& event, double now, const ModeEventActions& actions) {
    if (std::ranges::find(blast_skills, event.index) != blast_skills.end() && actions.explosion) {
        actions.explosion(event.position + eng::Vec3{0, skill_blast_lift_cm, 0});
    }
    // The event's value is the soldier dragged in. Only the own living soldier is moved here.
    if (event.index != snatch_skill || event.value == 0 || !world.is_own(event.value) || !world.own.own_alive) return;
    push_mode_notice(world, "A Hunter dragged you in!", pink, now);
    if (actions.place_own) actions.place_own(event.position);
}

}  // namespace

// The whole name must match, so "nervegas" and "nervegashorror" each need an entry.
const char* mission_item_name(std::string_view map) {
    for (const auto& [name, item] : mission_items) {
        if (name == map) return item;
    }
    return "objective";
}

std::string soldier_name_or_someone(const WorldState& world, uint32_t id) {
    // The own soldier reads as "You", which is why some callers choose between "have" and "has" or
    // "were" and "was".
    if (id != 0 && world.is_own(id)) return "You";
    const WorldSoldier* soldier = world.find(id);
    return soldier && !soldier->name.empty() ? soldier->name : "Someone";
}

void push_mode_notice(WorldState& world, std::string text, uint32_t colour, double now) {
    std::deque<ModeNotice>& notices = world.round.mode_notices;
    notices.push_back({std::move(text), colour, now});
    // The oldest notices leave from the front, so the newest stay in order of arrival.
    while (notices.size() > max_mode_notices)
        notices.pop_front();
}

void refill_reserves(WorldState& world) {
    for (size_t slot = 0; slot < refilled_slots; ++slot) {
        // A slot whose id has no weapon definition keeps its reserve. The rounds in the magazine
        // are not touched.
        if (const WeaponDef* weapon = weapon_def(world.own.loadout[slot])) world.own.reserve[slot] = weapon->reserve;
    }
}

void apply_mode_event(WorldState& world, const proto::ModeEvent& event, double now, const ModeEventActions& actions) {
    using enum ModeEventType;
    // Comes before the switch, so a point does not depend on the event having a notice there.
    special_point(world, event, actions);
    const std::string name = soldier_name_or_someone(world, event.soldier);
    const std::string item = mission_item_name(world.room.map);
    const bool own = event.soldier != 0 && world.is_own(event.soldier);
    const auto notice = [&](std::string text, uint32_t colour) {
        push_mode_notice(world, std::move(text), colour, now);
    };
    switch (event.type) {
        case bomb_planted:
            // Index 0 is site A, 1 is site B.
            notice(eng::stringf("The bomb is set at site %c: %.0f seconds!", 'A' + event.index, bomb_seconds), red);
            show_banner(world, "BOMB PLANTED", now);
            break;
        case defusing: notice(name + " is making the bomb safe", blue); break;
        case bomb_defused:
            notice(name + " made the bomb safe", blue);
            show_banner(world, "BOMB DEFUSED", now);
            break;
        case bomb_exploded:
            notice("The bomb went off!", red);
            burst_bomb(world, event, actions);
            break;
        case item_taken: notice(name + (own ? " have the " : " has the ") + item, side_colour(event.side)); break;
        case item_dropped: notice("The " + item + " is down", orange); break;
        case item_returned: notice("The " + item + " is back in its place", blue); break;
        case item_home: notice(name + " brought the " + item + " home!", side_colour(event.side)); break;
        case escaped:
            notice(eng::stringf("%s escaped (%u of %u)", name.c_str(), static_cast<unsigned>(event.index),
                                static_cast<unsigned>(world.mode.state.escape_goal)),
                   red);
            mark_escaped(world, event.soldier);
            break;
        case captain_killed: {
            // The other soldier of the event is the one who brought the captain down.
            std::string text = std::string(event.side == Side::blue ? "Blue's" : "Red's") + " captain is down";
            if (event.value != 0) text += ": " + soldier_name_or_someone(world, event.value);
            notice(std::move(text), event.side == Side::blue ? blue : red);
            break;
        }
        case infected: notice(name + (own ? " were" : " was") + " infected", pink); break;
        case host_zombie:
            // One event comes for each host; everyone sees the outbreak once, and each host learns what he is.
            if (now - world.round.hosts_banner_time > hosts_banner_gap) {
                world.round.hosts_banner_time = now;
                show_banner(world, "THE HOSTS HAVE TURNED", now);
            }
            if (own) notice("You are a host zombie: spread it to every last human", pink);
            break;
        case point_captured: notice(eng::stringf("Console %c taken", 'A' + event.index), red); break;
        case pirate_point_captured:
            notice(std::string(event.side == Side::blue ? "The marines" : "The pirates") + " took " +
                       (event.index < strongholds.size() ? strongholds[event.index] : "a stronghold"),
                   side_colour(event.side));
            break;
        case treasure:
            if (event.index != 0) {
                notice(name + eng::stringf(" opened the treasure: +%d", treasure_points), side_colour(event.side));
            } else {
                notice("A treasure box has washed up!", amber);
            }
            break;
        case box_taken:
            // A box matters only to the soldier who took it; for others there is neither notice
            // nor refill.
            if (!own) break;
            notice(std::string("Supply: ") + supply_kinds[std::min<size_t>(event.index, supply_kinds.size() - 1)],
                   green);
            // Indices 4 and 5 both read as "Ammunition", 5 through the clamp above, and both
            // refill the reserves.
            if (event.index == 4 || event.index == 5) refill_reserves(world);
            break;
        case station_used: notice(name + " rescued the girl: every human made whole", green); break;
        case skill_used: use_skill(world, event, now, actions); break;
        case slayer_boost:
            if (own) show_banner(world, "RAGE", now);
            break;
        case tag_taken:
            if (own) refill_reserves(world);
            break;
        case level_up:
            notice(name + eng::stringf(" evolved: rank %u", static_cast<unsigned>(event.index)), pink);
            break;
        case sides_swapped: swap_sides(world, now); break;
        // Types without a case change nothing here.
        default: break;
    }
}

}  // namespace brn
