/*
 * Takes players into a match and out of it. enlist() turns an Entrant into a Soldier with his
 * perks and a permitted loadout; one who joins late is then sent the match to load, and
 * on_loaded() brings him up to date and sets when he spawns. Leaving does not remove a soldier: he
 * stays in the map marked as left, and what the report needs is kept under his account in
 * match_.leavers. Wear is worked out here both for those who forfeit and, through weapon_wear(),
 * for the report.
 */
#include "Server/Match/Roster.h"

#include <algorithm>

#include "Common/Protocol/LobbyMessages.h"
#include "Common/Protocol/MatchEvents.h"
#include "Server/Match/Announcer.h"
#include "Server/Match/Anticheat.h"
#include "Server/Match/MatchHost.h"

namespace brns {
namespace {

namespace proto = brn::proto;
using brn::ItemType;
using brn::PerkBits;

// Points added to each gun's wear when a player forfeits.
constexpr int forfeit_wear = 5;
constexpr uint32_t shots_per_wear_point = 150;
constexpr double late_spawn_seconds = 1;

bool has_boost(const Entrant& entrant, ItemType wanted) {
    return std::ranges::any_of(entrant.boosts, [&](ItemType owned) { return brn::item_effect_covers(owned, wanted); });
}

// At most one event bit is set, the highest that applies: 300 percent XP together with 200 percent
// SP shows only event_xp_300. 100 percent is the plain rate and sets nothing.
uint16_t event_perk(const Entrant& entrant) {
    if (entrant.event_xp_pct >= 500) return PerkBits::event_xp_500;
    if (entrant.event_xp_pct >= 300) return PerkBits::event_xp_300;
    return entrant.event_xp_pct > 100 || entrant.event_sp_pct > 100 ? PerkBits::event_bonus : uint16_t{0};
}

// Reads the soldier's parts, part set, force and holy_bless, so those have to be filled in first.
uint16_t perks_of(const Soldier& soldier, const Entrant& entrant) {
    const bool part_bonus = brn::worn_part_stats(soldier.parts, soldier.force).special_point > 0 ||
                            brn::part_set(soldier.part_set).bonus > 0;
    uint16_t perks = event_perk(entrant);
    if (has_boost(entrant, ItemType::points_x2)) perks |= PerkBits::points_x2;
    if (has_boost(entrant, ItemType::double_up)) perks |= PerkBits::double_up;
    if (soldier.holy_bless) perks |= PerkBits::holy_bless;
    if (part_bonus) perks |= PerkBits::part_bonus;
    if (soldier.part_set == brn::PartSetId::black_dragon) perks |= PerkBits::part_set_2;
    if (soldier.part_set == brn::PartSetId::santa) perks |= PerkBits::part_set_5;
    return perks;
}

}  // namespace

Soldier& Roster::enlist(const Entrant& entrant) {
    // Finds or creates the entry, then assigns it whole: fields not named below go back to their
    // defaults, so nothing is carried over from an earlier soldier with this id.
    Soldier& soldier = match_.soldiers[entrant.id];
    soldier = {
        .id = entrant.id,
        .side = entrant.side,
        .account = entrant.account,
        .name = entrant.name,
        .seat = entrant.seat,
        .force = entrant.force,
        .parts = entrant.parts,
        .part_set = brn::full_part_set(entrant.parts, entrant.force),
        .name_colour = entrant.name_colour,
        .shown_xp = entrant.shown_xp,
        .spray = entrant.spray,
        .holy_bless = has_boost(entrant, ItemType::holy_bless),
        .prevent_team_kill = has_boost(entrant, ItemType::prevent_team_kill),
    };
    soldier.perks = perks_of(soldier, entrant);
    check_loadout(soldier, entrant);
    return soldier;
}

// A gun that is worn out or barred gives way to the issued one; nobody is turned away for his loadout.
void Roster::check_loadout(Soldier& soldier, const Entrant& entrant) {
    const brn::Loadout issued = brn::default_loadout();
    brn::Loadout loadout = entrant.loadout;
    // Worn-out guns are swapped before the sniper check, which looks at what he would really
    // carry: a worn-out sniper rifle is already replaced, and no notice about it is sent.
    if (entrant.primary_worn_out) loadout[brn::primary_index] = issued[brn::primary_index];
    if (entrant.secondary_worn_out) loadout[brn::secondary_index] = issued[brn::secondary_index];

    const brn::WeaponDef* primary = brn::weapon_def(loadout[brn::primary_index]);
    if (match_.settings.no_sniper && primary && primary->weapon_class == brn::WeaponClass::sniper) {
        loadout[brn::primary_index] = issued[brn::primary_index];
        const brn::WeaponDef* rifle = brn::weapon_def(issued[brn::primary_index]);
        const std::string text = "This room takes no sniper rifles: your " + primary->display_name +
                                 " stays behind, and you carry the " + (rifle ? rifle->display_name : "issued rifle") +
                                 ".";
        announcer_.send(soldier, proto::encode_notice({proto::NoticeKind::info, text}));
    }
    // Both start out equal. Wear is charged by loadout, while spawns and the match start message
    // show weapons.
    soldier.loadout = soldier.weapons = loadout;
}

void Roster::join_in_progress(const Entrant& entrant) {
    Soldier& soldier = enlist(entrant);
    // The side is settled before match_start_for() is called, because the newcomer is in the list
    // that message carries. Latecomers to horror go to blue, and after a swap an entrant is put on
    // the side opposite to the one he came with.
    if (match_.is_horror() && !soldier.is_spectator()) soldier.side = brn::Side::blue;
    if (match_.sides_swapped) soldier.side = other_side(soldier.side);
    host_.set_member_state(soldier.id, proto::MemberState::loading);
    announcer_.send(soldier, match_start_for(soldier.id));
}

void Roster::on_loaded(Soldier& soldier) {
    // A repeated message must not set his respawn time again.
    if (soldier.loaded) return;
    soldier.loaded = true;
    const bool waiting = match_.state == MatchPhase::loading;
    host_.set_member_state(soldier.id, waiting ? proto::MemberState::loading : proto::MemberState::playing);

    const bool between_rounds = match_.state == MatchPhase::round_over;
    // While the match is still loading there is nothing to catch up on, and once it is ending he
    // is not brought in.
    if (!match_.is_playing() && !between_rounds) return;
    tell_the_story_so_far(soldier);
    // In a mode without respawns, one who arrives in mid-round gets no spawn time; between rounds
    // he gets one in any mode.
    soldier.respawn_at = match_.mode_info.respawn || between_rounds ? match_.now + late_spawn_seconds : no_respawn;
    announcer_.send_scores();
    match_.objects_changed = true;
}

// Sent to the newcomer alone: the match begins, the round with the seconds it has left, then a
// spawn for each living soldier where he stands now. The dead are not mentioned.
void Roster::tell_the_story_so_far(const Soldier& newcomer) {
    announcer_.send(newcomer, proto::encode_match_begins({match_.tick_count}));
    announcer_.send(newcomer, proto::encode_round_start({match_.round, match_.seconds_until(match_.round_ends_at)}));
    for (const Soldier& other : match_.living()) {
        const proto::SpawnRecord spawn{
            .soldier = other.id,
            .side = other.side,
            .health = other.health,
            .force = other.force,
            .weapons = other.weapons,
            .placed = true,
            .position = other.position,
            .yaw = other.yaw,
        };
        announcer_.send(newcomer, proto::encode_spawn(spawn));
    }
}

void Roster::leave(Soldier& soldier, bool forfeit) {
    // Takes the soldier as he was, before he is marked dead and gone below.
    anticheat_summary(match_, host_, soldier);
    if (soldier.account != 0) {
        Leaver& leaver = match_.leavers[soldier.account];
        leaver.side = soldier.side;
        leaver.force = soldier.force;
        leaver.horror_items_used = soldier.horror_items_used;
        // Leaving costs nothing once the match is ending, in training or as a spectator. The
        // comparison relies on the order in which MatchPhase lists its phases.
        if (forfeit && match_.state < MatchPhase::ending && !match_.is_training() && !soldier.is_spectator()) {
            leaver.forfeit = true;
            leaver.wear = weapon_wear(soldier, forfeit_wear);
        }
    }
    soldier.alive = false;
    soldier.left = true;
}

eng::Bytes Roster::match_start_for(uint32_t viewer) const {
    proto::MatchStart start{.settings = match_.settings, .seed = match_.seed, .soldier = viewer};
    // This goes out to clients and into the recording, so the room's password is taken out.
    start.settings.password.clear();
    for (const Soldier& soldier : match_.present()) {
        start.soldiers.push_back({
            .soldier = soldier.id,
            .name = soldier.name,
            .side = soldier.side,
            .force = soldier.force,
            .loadout = soldier.weapons,
            .xp = soldier.shown_xp,
            .name_colour = soldier.name_colour,
            .parts = soldier.parts,
            .spray = soldier.spray,
            .perks = soldier.perks,
        });
    }
    return proto::encode_match_start(start);
}

bool Roster::all_loaded() const {
    // Also true when nobody is present.
    return std::ranges::all_of(match_.present(), &Soldier::loaded);
}

// Bots are passed over, and a single player still here settles it. With only bots, or nobody yet,
// the answer is false, so such a match does not count as deserted.
bool Roster::no_players() const {
    bool had_players = false;
    for (const auto& [id, soldier] : match_.soldiers) {
        if (soldier.bot) continue;
        if (!soldier.left) return false;
        had_players = true;
    }
    return had_players;
}

Wear weapon_wear(Soldier& soldier, int base) {
    Wear wear;
    for (const size_t slot : {brn::primary_index, brn::secondary_index}) {
        const brn::WeaponDef* weapon = brn::weapon_def(soldier.loadout[slot]);
        if (!weapon || !weapon->wears() || brn::is_pack_weapon(weapon->id)) continue;
        // One point for being carried, one for every full 150 shots, and the base: 450 shots cost
        // 0 + 3 + 1 = 4 for a finisher and 5 + 3 + 1 = 9 for a forfeit. Added up, since both slots
        // may hold guns with the same code.
        wear[weapon->code] += base + static_cast<int32_t>(soldier.shots_by_slot[slot] / shots_per_wear_point) + 1;
    }
    // Charged once: what he fired from here on starts a new count.
    soldier.shots_by_slot = {};
    return wear;
}

}  // namespace brns
