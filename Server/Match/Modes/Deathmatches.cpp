/*
 * Scores kills for three team modes and adjusts what a soldier spawns with. The plain mode and the
 * sniper mode just add to the side's score on a kill. TeamSlayer also counts deaths in a row,
 * which on_mode_kill raises, a scoring kill clears and adjust_spawn turns into a boost. Its kills
 * leave tags behind, which tick_mode clears away when they are touched or too old.
 */
#include "Server/Match/Modes/Deathmatches.h"

#include <algorithm>

#include "Server/Match/Announcer.h"
#include "Server/Match/Kills.h"

namespace brns {
namespace {

constexpr const char* issued_sniper_rifle = "psg1";

constexpr double protection_seconds = 3;
constexpr int deaths_for_boost = 3;
constexpr double boost_seconds = 20;
constexpr int revenge_points = 1;
constexpr int boosted_kill_points = 2;
constexpr float tag_radius_cm = 100;
constexpr double tag_seconds = 20;
constexpr size_t max_tags = 12;

// Copies the personal score into the first mode score, so it has to run after the score has
// changed.
void show_points(Soldier& soldier) {
    soldier.mode_scores[0] = soldier.score;
}

}  // namespace

void TeamDeathmatch::on_mode_kill(const Death& death) {
    if (death.scores()) match.add_score(death.killer.side, kill_points(death.flags));
    show_points(death.killer);
}

void SniperMode::on_mode_kill(const Death& death) {
    if (death.scores()) match.add_score(death.killer.side, 1);
}

void SniperMode::adjust_spawn(Soldier&, brn::proto::SpawnRecord& spawn) {
    const brn::WeaponDef* primary = brn::weapon_def(spawn.weapons[brn::primary_index]);
    // A sniper rifle of the soldier's own choice is kept; another weapon, or an empty slot, is
    // replaced by the issued one. If that name is not found either, the slot is left empty.
    if (!primary || primary->weapon_class != brn::WeaponClass::sniper)
        primary = brn::weapon_by_name(issued_sniper_rifle);
    spawn.weapons[brn::primary_index] = primary ? primary->id : brn::no_weapon;
    // Clears from the first throwing slot to the end of the loadout.
    std::fill(spawn.weapons.begin() + brn::first_throwing_index, spawn.weapons.end(), brn::no_weapon);
}

void TeamSlayer::on_mode_kill(const Death& death) {
    if (death.scores()) score_kill(death);
    // Deaths that score for nobody count towards the boost too.
    ++death.victim.deaths_in_row;
    show_points(death.killer);
    show_points(death.victim);
}

void TeamSlayer::score_kill(const Death& death) {
    Soldier& killer = death.killer;
    int bonus = 0;
    if (death.flags & brn::KillFlags::revenge) bonus += revenge_points;
    if (death.flags & brn::KillFlags::rage) bonus += boosted_kill_points;
    // Just the bonus goes to the killer here, while his side gets the kill's points and the bonus.
    // A kill with both flags has a bonus of 1 + 2 = 3.
    add_to(killer.score, bonus);
    match.add_score(killer.side, kill_points(death.flags) + bonus);

    killer.deaths_in_row = 0;
    add_to(killer.opponents[death.victim.id].kills);
    add_to(death.victim.opponents[killer.id].deaths);
    match.add_limited({.kind = ObjectKind::tag,
                       .position = death.victim.death_position,
                       .radius = tag_radius_cm,
                       .deadline = match.now + tag_seconds},
                      max_tags);
}

void TeamSlayer::adjust_spawn(Soldier& soldier, brn::proto::SpawnRecord&) {
    soldier.protected_until = match.now + protection_seconds;
    if (soldier.deaths_in_row < deaths_for_boost) return;
    // Starts the count anew, so the next boost takes another three deaths without a scoring kill
    // between them.
    soldier.deaths_in_row = 0;
    soldier.slayer_boost_until = match.now + boost_seconds;
    announcer.send_mode_event({.type = brn::ModeEventType::slayer_boost, .soldier = soldier.id, .side = soldier.side});
}

// Anyone may pick a tag up, and it scores nothing.
void TeamSlayer::tick_mode(float) {
    for (MatchObject& tag : match.objects_of(ObjectKind::tag)) {
        const Soldier* taker =
            match.first_living([&](const Soldier& soldier) { return tag.contains(soldier.position); });
        // Looked at before the taker, so a tag whose time is up vanishes without an event even if
        // someone stands on it.
        if (match.now >= tag.deadline) {
            tag.state = ObjectState::tag_taken;
        } else if (taker) {
            tag.state = ObjectState::tag_taken;
            announcer.send_mode_event({.type = brn::ModeEventType::tag_taken,
                                       .soldier = taker->id,
                                       .side = taker->side,
                                       .position = tag.position});
        }
    }
    // The loop just marks tags, and they are removed here, so that the list does not change while
    // it is walked.
    match.remove_objects(ObjectKind::tag, [](const MatchObject& tag) { return tag.state == ObjectState::tag_taken; });
}

}  // namespace brns
