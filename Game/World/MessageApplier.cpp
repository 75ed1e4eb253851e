/*
 * Decodes the match's messages and applies each to the shared WorldState, with sounds, effects and
 * the own soldier's handling called through hooks_. on_message picks the decoder by message type
 * and passes a decoded record to one handler; a record that fails to decode changes nothing.
 * Snapshots keep the other soldiers' samples, while spawn, damage, kill and slot messages change
 * soldiers between them. The own soldier is a special case throughout: his position comes from
 * own_state, not from the snapshots. Handlers build on each other's state, as when damage fills
 * the tallies that kill copies into the death report.
 */
#include "Game/World/MessageApplier.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "Common/Protocol/MatchEvents.h"
#include "Common/Protocol/MatchFlow.h"
#include "Common/Protocol/ModeMessages.h"
#include "Common/Rules/Cannons.h"
#include "Common/Rules/Forces.h"
#include "Common/Rules/Horror.h"
#include "Common/Rules/Modes.h"
#include "Common/Rules/Shop/Sprays.h"
#include "Common/Rules/SpecialPoints.h"
#include "Common/Rules/Weapons.h"
#include "Data/Collision/CollisionWorld.h"
#include "Data/Movement/Stance.h"
#include "Engine/Math/Angles.h"
#include "Game/Settings/Settings.h"
#include "Game/World/RemoteSoldiers.h"
#include "Game/World/WorldHooks.h"
#include "Game/World/WorldState.h"

namespace brn {

namespace {

constexpr double burst_gap_seconds = 0.35;
constexpr double muzzle_fresh_seconds = 0.25;
constexpr double damage_numbers_restart = 3;
constexpr double side_swap_banner_seconds = 3;
constexpr float default_fuse_seconds = 2;
// In the world's length units, 100 to the metre, so a ball has to be less than 6 m from a burst to
// be taken as its source.
constexpr float cannon_ball_match_cm = 600;
constexpr float hurt_sound_height = 110;
constexpr uint32_t feed_line_colour = 0xFFB4DCFF;  // a pale blue, as the feed shows other soldiers' items

// The value goes in first and the oldest entries leave from the front, so the newest survives at
// any limit above zero.
template <class Queue>
void push_limited(Queue& queue, typename Queue::value_type value, size_t limit) {
    queue.push_back(std::move(value));
    while (queue.size() > limit)
        queue.pop_front();
}

const ModeInfo& mode_of(const WorldState& world) {
    return mode_info(world.room.mode);
}

}  // namespace

void MessageApplier::on_message(eng::ByteSpan message, double now, double arrived) {
    using proto::Msg;
    // Each record lives only inside its own if, and its handler runs only when the decoder returns
    // true. Only snapshot needs the arrival time; the other timed handlers work with the frame's
    // clock.
    switch (proto::msg_of(message)) {
        case Msg::match_begins:
            if (proto::MatchBegins record; proto::decode_match_begins(message, record)) match_begins(now);
            return;
        case Msg::snapshot:
            if (proto::Snapshot record; proto::decode_snapshot(message, record)) snapshot(record, now, arrived);
            return;
        case Msg::spawn:
            if (proto::SpawnRecord record; proto::decode_spawn(message, record)) spawn(record);
            return;
        case Msg::damage:
            if (proto::Damage record; proto::decode_damage(message, record)) damage(record, now);
            return;
        case Msg::kill:
            if (proto::Kill record; proto::decode_kill(message, record)) kill(record, now);
            return;
        case Msg::shot:
            if (proto::Shot record; proto::decode_shot(message, record)) shot(record, now);
            return;
        case Msg::thrown:
            if (proto::Thrown record; proto::decode_thrown(message, record)) thrown(record, now);
            return;
        case Msg::round_start:
            if (proto::RoundStart record; proto::decode_round_start(message, record)) round_start(record, now);
            return;
        case Msg::round_end:
            if (proto::RoundEnd record; proto::decode_round_end(message, record)) round_end(record, now);
            return;
        case Msg::scores:
            if (proto::Scores record; proto::decode_scores(message, record)) scores(record);
            return;
        case Msg::match_over:
            if (proto::MatchResult record; proto::decode_match_over(message, record)) match_over(record, now);
            return;
        case Msg::radio_line:
            if (proto::RadioLine record; proto::decode_radio_line(message, record)) radio_line(record);
            return;
        case Msg::mode_state:
            if (proto::ModeState record; proto::decode_mode_state(message, record)) hooks_.apply_mode_state(record);
            return;
        case Msg::mode_event:
            if (proto::ModeEvent record; proto::decode_mode_event(message, record)) hooks_.on_mode_event(record);
            return;
        case Msg::sprayed:
            if (proto::Sprayed record; proto::decode_sprayed(message, record)) sprayed(record, now);
            return;
        case Msg::weapon_slot:
            if (proto::SlotChange record; proto::decode_weapon_slot(message, record)) weapon_slot(record);
            return;
        case Msg::special_points:
            if (proto::SpecialPoints record; proto::decode_special_points(message, record)) special_points(record, now);
            return;
        case Msg::horror_item_used:
            if (proto::HorrorItemUsed record; proto::decode_horror_item_used(message, record))
                horror_item_used(record, now);
            return;
        case Msg::cannon_shot:
            if (proto::CannonShot record; proto::decode_cannon_shot(message, record)) cannon_shot(record, now);
            return;
        default: return;  // not the match's, such as a chat line
    }
}

void MessageApplier::match_begins(double now) {
    // A repeated message must not bring the mode's banner back in the middle of the match.
    if (world_.match_begun) return;
    world_.match_begun = true;
    world_.round.banner = mode_of(world_).name;
    world_.round.banner_time = now;
}

void MessageApplier::snapshot(const proto::Snapshot& snapshot, double now, double arrived) {
    // A message can come in after the frame read its clock and before it read the messages.
    arrived = std::min(arrived, now);
    // How long messages lay unread: arrived at 5.004 and read at 5.020 adds 0.016. Because arrived
    // was cut down to now, a message stamped 5.003 in a frame that began at 5.000 adds 0 rather
    // than a negative wait.
    SnapshotWaits& waits = world_.snapshot_waits;
    waits.count += 1;
    waits.total += now - arrived;
    waits.longest = std::max(waits.longest, now - arrived);
    world_.round.round_clock = snapshot.seconds_left;
    for (const proto::SoldierSnapshot& entry : snapshot.soldiers) {
        const bool alive = (entry.flags & SnapshotFlags::alive) != 0;
        if (world_.is_own(entry.soldier)) {
            // Only health and death are taken for the own soldier; his position and history are
            // left alone. An alive flag does not revive him here either.
            world_.own.own_health = entry.health;
            // An old snapshot can arrive after the spawn; a real death within that second comes as a kill.
            const bool fresh_spawn = now - world_.own.spawn_time < spawn_grace_seconds;
            if (!alive && !fresh_spawn) world_.own.own_alive = false;
            continue;
        }
        WorldSoldier& soldier = world_.soldier(entry.soldier);
        // Clearing the history and zeroing last_sample_time makes his next visible entry count as
        // a first one: it sounds no reload or weapon change, and it puts him straight at the new
        // position instead of leaving him at the old.
        if (entry.flags & SnapshotFlags::hidden) {
            soldier.hidden = true;
            soldier.alive = alive;
            soldier.history.clear();
            soldier.last_sample_time = 0;
            continue;
        }
        soldier.hidden = false;
        // Sounds need an earlier sample of the same life to compare with. Otherwise a soldier who
        // has just appeared or respawned would sound a weapon change that nobody made.
        if (soldier.last_sample_time > 0 && soldier.alive && alive) {
            // Against his previous snapshot: the flags drawn now lag behind it, and would sound one reload twice.
            const uint16_t previous = soldier.history.empty() ? soldier.flags : soldier.history.back().flags;
            const bool reloading = (entry.flags & SnapshotFlags::reloading) != 0;
            const bool reload_began = reloading && !(previous & SnapshotFlags::reloading);
            const WeaponDef* weapon = weapon_def(entry.weapon);
            // The reload is tested first, so a snapshot that shows both a new weapon and a reload
            // sounds only the reload. An unknown weapon id has no reload time to pass on and falls
            // through to the weapon test.
            if (reload_began && weapon) {
                hooks_.reload_sound(soldier.id, entry.weapon, weapon->reload, entry.position);
            } else if (entry.weapon != soldier.weapon && entry.weapon != no_weapon && soldier.weapon != no_weapon) {
                hooks_.weapon_drawn_sound(soldier.id, entry.weapon, entry.position);
            }
        }
        // Covers a snapshot that shows him alive before his spawn message is applied: samples from
        // the old life must not stand before those of the new one.
        if (alive && !soldier.alive) soldier.history.clear();
        SnapshotSample sample;
        sample.position = entry.position;
        sample.velocity = entry.velocity;
        sample.yaw = entry.yaw;
        sample.pitch = entry.pitch;
        sample.flags = entry.flags;
        // Clamped before the narrowing cast, which would otherwise wrap: -5 becomes 0 and not
        // 65531, and 70000 becomes 65535.
        sample.health = static_cast<uint16_t>(std::clamp(entry.health, 0, 0xFFFF));
        sample.tick = snapshot.tick;
        stamp_arrival(soldier.history, sample, arrived, max_snapshot_history);
        // Only a first sample sets position and yaw directly. Later ones just extend the history,
        // so this test has to come before last_sample_time is set below.
        if (soldier.last_sample_time <= 0) {
            soldier.position = entry.position;
            soldier.yaw = entry.yaw;
        }
        soldier.alive = alive;
        soldier.health = sample.health;
        // Must stay below the sound checks, which compare the entry with the weapon of the
        // previous snapshot.
        soldier.weapon = entry.weapon;
        soldier.last_sample_time = now;
    }
    forget_missing(snapshot);
}

// A soldier who left the match stops appearing in the snapshots. A snapshot with room to spare that leaves him out
// is taken as saying that he is gone, so that he is no longer drawn nor stops shots; a later entry brings him back.
void MessageApplier::forget_missing(const proto::Snapshot& snapshot) {
    if (snapshot.soldiers.size() >= proto::max_soldiers) return;
    for (auto& [id, soldier] : world_.soldiers) {
        if (world_.is_own(id)) continue;
        const bool listed = std::any_of(snapshot.soldiers.begin(), snapshot.soldiers.end(),
                                        [id = id](const proto::SoldierSnapshot& entry) { return entry.soldier == id; });
        if (listed) continue;
        // He is marked, not erased, so find still gives his name, side and colour to a kill line
        // or a score row that comes later.
        soldier.hidden = true;
        soldier.alive = false;
        soldier.history.clear();
        soldier.last_sample_time = 0;
    }
}

void MessageApplier::spawn(const proto::SpawnRecord& spawn) {
    WorldSoldier& soldier = world_.soldier(spawn.soldier);
    soldier.alive = true;
    soldier.health = static_cast<uint16_t>(std::clamp(spawn.health, 0, 0xFFFF));
    soldier.side = spawn.side;
    soldier.force = spawn.force;
    soldier.weapons = spawn.weapons;
    // Side, force and weapons are already those of the new life when the hook gets the soldier.
    hooks_.dress_soldier(soldier);
    soldier.escaped = false;
    soldier.kept_weapons = soldier.start_weapons;
    // A record that carries its own position wins; otherwise the side and spawn index choose the
    // point.
    soldier.position = spawn.placed ? spawn.position : hooks_.spawn_point(spawn.side, spawn.spawn_index);
    soldier.history.clear();
    // Zero makes the next snapshot a first sample, so it places him directly and compares no
    // weapons with the life before.
    soldier.last_sample_time = 0;
    soldier.death_clip.clear();
    if (world_.is_own(spawn.soldier) && world_.ready) hooks_.spawn_own(spawn);
}

void MessageApplier::add_damage_number(uint32_t victim, int damage, bool head, double now) {
    DamageMarks& marks = world_.round.damage_numbers[victim];
    // The gap runs from the last hit, not the first. Hits at 10, 12 and 14.5 add up to one total,
    // and the next at 18, 3.5 seconds later, starts again from nothing. The total also keeps
    // counting marks that the limit has pushed out of the list.
    if (now - marks.last_time > damage_numbers_restart) {
        marks.marks.clear();
        marks.total = 0;
    }
    push_limited(marks.marks, DamageMarks::Mark{damage, head, now}, max_damage_marks);
    marks.total += damage;
    marks.last_time = now;
    // The place is copied, so the numbers keep a point of their own. While the victim is hidden or
    // unknown the last copied point stays, and placed remains false if there has never been one.
    if (const WorldSoldier* soldier = world_.find(victim); soldier && !soldier->hidden) {
        marks.point = soldier->position;
        marks.point_flags = soldier->flags;
        marks.placed = true;
    }
}

void MessageApplier::damage(const proto::Damage& damage, double now) {
    RoundState& round = world_.round;
    const bool own_victim = world_.is_own(damage.victim);
    const bool own_attacker = world_.is_own(damage.attacker);
    const uint32_t amount = static_cast<uint32_t>(std::max(damage.damage, 0));
    if (own_victim) {
        world_.own.own_health = damage.health;
        round.damaged_time = now;
        if (!world_.playback) hooks_.rumble(0.75f, 0.18f);
        round.attacker_position = damage.attacker_position;
        // Damage done to oneself enters neither tally, here or in the branch below. The death
        // report relies on this: after a suicide it looks up the own id and finds nothing.
        if (!own_attacker) {
            DamageTally& tally = round.damage_taken[damage.attacker];
            tally.damage += amount;
            tally.hits += 1;
        }
    }
    if (own_attacker && !own_victim) {
        DamageTally& tally = round.damage_given[damage.victim];
        tally.damage += amount;
        tally.hits += 1;
        // A hit that did no damage gets no number, but it still counts as a hit and shows the
        // marker.
        if (damage.damage > 0) add_damage_number(damage.victim, damage.damage, damage.zone == HitZone::head, now);
        round.hits_given += 1;
        if (damage.zone == HitZone::head) round.head_hits_given += 1;
        world_.hit_counters.confirmed += 1;
        if (damage.zone == HitZone::head) world_.hit_counters.head_confirmed += 1;
        round.last_hit_time = now;
        round.hit_marker_time = now;
        round.hit_marker_kind = damage.zone;
        // A new hit turns a kill marker back into a hit marker; a kill message that follows raises
        // it again.
        round.kill_marker = false;
    }
    WorldSoldier* victim = world_.find(damage.victim);
    if (victim) victim->health = static_cast<uint16_t>(std::clamp(damage.health, 0, 0xFFFF));
    if (damage.damage == 0) return;

    // The own soldier's place is read from own_state because snapshots do not update his entry in
    // the world. The second test keeps a null victim from being read for his position.
    const bool use_own_point = own_victim || !victim;
    const eng::Vec3 feet = use_own_point ? world_.own.own_state.position : victim->position;
    hooks_.body_hit_sound(feet + eng::Vec3{0, hurt_sound_height, 0}, damage.zone, own_victim, woman_voice(victim));
    if (own_attacker && !own_victim) return;  // the shot showed its own blood when it left

    // Puts the blood at the height of the zone hit. With a stance height of 180, a head hit lands
    // at 166, a leg hit at 54 and any other at 122.4. The own stance comes from own_state, for the
    // same reason as his position.
    float height = victim ? stance_height(world_.move, victim->flags) : world_.move.stand_height;
    if (own_victim) height = stance_height(world_.move, world_.own.own_state.crouched ? SnapshotFlags::crouched : 0);
    if (damage.zone == HitZone::head) {
        height -= 14;
    } else if (damage.zone == HitZone::leg) {
        height *= 0.3f;
    } else {
        height *= 0.68f;
    }
    const eng::Vec3 point = feet + eng::Vec3{0, height, 0};
    // In first person the own body is not drawn, and the hook is told so. The direction passed
    // with it points from the attacker to the wound and is not normalised.
    const bool body_visible = !(own_victim && !world_.third_person);
    hooks_.spawn_blood(point, point - damage.attacker_position, body_visible);
}

void MessageApplier::kill(const proto::Kill& kill, double now) {
    RoundState& round = world_.round;
    const WorldSoldier* killer = world_.find(kill.killer);
    WorldSoldier* victim = world_.find(kill.victim);
    const bool suicide = kill.killer == kill.victim;

    KillLine line;
    // A suicide leaves the killer's name empty, while a killer who is not in the world shows as
    // "?".
    if (!suicide) line.killer_name = killer ? killer->name : "?";
    line.victim_name = victim ? victim->name : "?";
    line.killer = kill.killer;
    line.victim = kill.victim;
    if (killer) {
        line.killer_side = killer->side;
        line.killer_colour = killer->name_colour;
    }
    if (victim) {
        line.victim_side = victim->side;
        line.victim_colour = victim->name_colour;
    }
    // A fall outranks the weapon, so the line says "fell" whatever weapon id came with it. An
    // unknown weapon leaves the text empty.
    if (kill.flags & KillFlags::fall) {
        line.weapon_text = "fell";
    } else if (const WeaponDef* weapon = weapon_def(kill.weapon)) {
        line.weapon_text = weapon->display_name;
    }
    line.weapon = kill.weapon;
    line.flags = kill.flags;
    line.time = now;
    if (victim) victim->alive = false;
    // The line is moved away here, so nothing below may read it.
    push_limited(round.kill_feed, std::move(line), max_kill_lines);

    const bool own_victim = world_.is_own(kill.victim);
    if (world_.is_own(kill.killer) && !own_victim) {
        hooks_.choose_kill_effect(kill.flags);
        round.hit_marker_time = now;
        round.kill_marker = true;
        round.last_kill_time = now;
        // Only a head shot sets the kind. For other kills it stays as the last damage message left
        // it.
        if (kill.flags & KillFlags::head_shot) round.hit_marker_kind = HitZone::head;
    }
    if (!own_victim) return;

    world_.own.own_alive = false;
    world_.own.death_time = now;
    DeathReport report;
    report.killer = suicide ? 0 : kill.killer;
    // His side and colour as the kill line has them, red and plain for a soldier this world never heard of.
    report.killer_side = killer ? killer->side : Side::red;
    report.killer_colour = killer ? killer->name_colour : 0;
    if (killer && !suicide) {
        report.killer_name = killer->name;
        // Lengths are in centimetres, so 1850 becomes 18.5 m. A hidden killer's position may be
        // out of date, so the report then keeps its default distance.
        if (!killer->hidden) report.distance_m = eng::length(killer->position - world_.own.own_state.position) / 100;
    }
    report.weapon = kill.weapon;
    report.flags = kill.flags;
    // -1 marks a death without another soldier's health to show.
    report.killer_health = suicide ? -1 : kill.killer_health;
    // Looked up with find, since indexing would add an empty tally for a killer who never
    // exchanged hits with the own soldier.
    if (const auto found = round.damage_taken.find(kill.killer); found != round.damage_taken.end())
        report.taken = found->second;
    if (const auto found = round.damage_given.find(kill.killer); found != round.damage_given.end())
        report.given = found->second;
    round.death_report = std::move(report);
    round.has_death_report = true;
    world_.watch.death_stage = 0;
}

void MessageApplier::shot(const proto::Shot& shot, double now) {
    world_.effects.tracers.push_back(Tracer{shot.origin, shot.point, now, 0, shot.soldier});
    if (WorldSoldier* shooter = world_.find(shot.soldier)) {
        // The gap is measured before last_shot_time is overwritten; the other way round it would
        // be zero each time and no burst would ever begin.
        if (now - shooter->last_shot_time > burst_gap_seconds) shooter->burst_time = now;
        shooter->last_shot_time = now;
        if (!world_.is_own(shot.soldier)) shooter->shots_seen += 1;
        // The stored eject point is used only while it is under 0.25 seconds old, or a case could
        // fly out where the shooter no longer stands.
        if (shooter->has_eject_point && now - shooter->muzzle_time < muzzle_fresh_seconds) {
            hooks_.spawn_case(shooter->eject_point, eng::ground_right(shooter->yaw), {0, 1, 0},
                              eng::direction_from_angles(shooter->yaw, shooter->pitch), shooter->velocity, shot.weapon);
        }
    }
    hooks_.attack_sound(shot.soldier, shot.weapon, shot.origin);

    const eng::Vec3 along = shot.point - shot.origin;
    const float length = eng::length(along);
    // Without a collision world there is nothing to hit, and a shot of almost no length gives no
    // direction and would risk a division by zero.
    if (!collision_ || length <= 1) return;
    const eng::Vec3 n = along / length;
    // Looks for a surface 20 cm to either side of the point: for a shot along x that ended at 500,
    // the ray runs from 480 to 520. Starting short and running past makes it cross a wall lying
    // right at the point. A shot that ended in open air finds nothing and leaves no impact.
    const eng::CollisionHit hit = collision_->raycast(shot.point - n * 20, shot.point + n * 20);
    if (!hit.blocked()) return;
    const WeaponDef* weapon = weapon_def(shot.weapon);
    const bool melee = weapon && weapon->weapon_class == WeaponClass::melee;
    hooks_.impact_sound(shot.point, n, melee);
    // Melee hits sound but leave no mark, and so do rays that begin inside solid matter.
    if (!melee && !hit.start_solid) hooks_.spawn_impact(hit.point, hit.normal);
}

void MessageApplier::thrown(const proto::Thrown& thrown, double now) {
    EffectState& effects = world_.effects;
    // One message type serves both the throw and the burst. A burst also takes away the cannon
    // ball it belongs to, found by working out where each ball is now on its arc. With balls 150
    // and 420 away the first goes; a lone ball 700 away stays.
    if (thrown.exploded) {
        auto nearest = effects.cannon_balls.end();
        float best = cannon_ball_match_cm;
        for (auto ball = effects.cannon_balls.begin(); ball != effects.cannon_balls.end(); ++ball) {
            const float age = static_cast<float>(now - ball->launch_time);
            const float distance = eng::length(throw_arc_point(ball->position, ball->velocity, age) - thrown.position);
            if (distance < best) {
                best = distance;
                nearest = ball;
            }
        }
        // Erased after the loop, as erasing inside it would upset the iterators still in use.
        if (nearest != effects.cannon_balls.end()) effects.cannon_balls.erase(nearest);
        hooks_.spawn_explosion(thrown.position, thrown.weapon);
        hooks_.explosion_sound(thrown.weapon, thrown.position);
        return;
    }
    Grenade grenade;
    grenade.position = thrown.position;
    grenade.velocity = thrown.velocity;
    const WeaponDef* weapon = weapon_def(thrown.weapon);
    grenade.fuse = weapon ? weapon->fuse : default_fuse_seconds;
    grenade.weapon = thrown.weapon;
    effects.grenades.push_back(grenade);
    hooks_.attack_sound(thrown.soldier, thrown.weapon, thrown.position);
    if (WorldSoldier* thrower = world_.find(thrown.soldier)) {
        thrower->last_shot_time = now;
        // Unlike a shot, every throw starts a burst of its own, however soon it follows the last.
        thrower->burst_time = now;
    }
}

void MessageApplier::round_start(const proto::RoundStart& start, double now) {
    RoundState& round = world_.round;
    round.round = start.round;
    round.round_clock = start.seconds_left;
    const ModeInfo& mode = mode_of(world_);
    char text[64];
    if (mode.rounds) {
        std::snprintf(text, sizeof text, "ROUND %u", static_cast<unsigned>(start.round));
    } else {
        std::snprintf(text, sizeof text, "%s", mode.name);
    }
    round.banner = text;
    // Sides swapped at 100 and a round starting at 102 give "SIDES CHANGED  -  ROUND 4"; a start
    // at 103.5 gives only "ROUND 4".
    if (now - round.side_swap_time < side_swap_banner_seconds) round.banner = "SIDES CHANGED  -  " + round.banner;
    round.banner_time = now;
}

void MessageApplier::round_end(const proto::RoundEnd& end, double now) {
    RoundState& round = world_.round;
    round.red_score = static_cast<uint16_t>(end.red_rounds);
    round.blue_score = static_cast<uint16_t>(end.blue_rounds);
    round.round_end_reason = static_cast<uint8_t>(end.reason);
    if (end.winner == Side::red) {
        round.banner = "RED TEAM WINS THE ROUND";
    } else if (end.winner == Side::blue) {
        round.banner = "BLUE TEAM WINS THE ROUND";
    } else {
        round.banner = "DRAW";
    }
    round.banner_time = now;
    // Somebody on neither team sees the banner but gets no result of his own.
    if (!is_team(world_.own.side)) return;
    if (end.winner == Side::none) {
        // The result codes are 0 for won, 1 for lost and 2 for a draw.
        round.round_result = 2;
    } else {
        round.round_result = end.winner == world_.own.side ? 0 : 1;
    }
    round.round_result_time = now;
}

void MessageApplier::take_score_row(const proto::ScoreRow& row) {
    WorldSoldier* soldier = world_.find(row.soldier);
    // A row for a soldier not in the world is dropped; no entry is made for him.
    if (!soldier) return;
    soldier->scores = {row.kills, row.deaths, row.assists, row.points, row.reserved};
    soldier->mode_scores = row.mode_scores;
    soldier->head_shots = row.head_shots;
}

void MessageApplier::scores(const proto::Scores& scores) {
    world_.round.red_score = scores.red_score;
    world_.round.blue_score = scores.blue_score;
    for (const proto::ScoreRow& row : scores.rows)
        take_score_row(row);
}

void MessageApplier::match_over(const proto::MatchResult& result, double now) {
    RoundState& round = world_.round;
    round.match_over = true;
    for (const proto::ScoreRow& row : result.scores)
        take_score_row(row);
    const ModeInfo& mode = mode_of(world_);
    if (mode.team) {
        if (!is_team(result.winner)) {
            round.banner = "DRAW";
        } else {
            round.banner = result.winner == world_.own.side ? "YOU WIN" : "YOU LOSE";
        }
    } else {
        round.banner = result.top_soldier == world_.own_id ? "YOU WIN" : "YOU LOSE";
    }
    // In this family each soldier's own row decides, so it overrides the banner chosen above. If
    // the own soldier has no row, that banner stays.
    if (mode.family == ModeFamily::horror) {
        for (const proto::ResultRow& row : result.results) {
            if (row.soldier == world_.own_id) round.banner = row.won ? "YOU WIN" : "YOU LOSE";
        }
    }
    round.banner_time = now;
    // Called last, so that the final scores and the banner are in place when the result is shown.
    if (!world_.playback) hooks_.show_result();
}

bool MessageApplier::woman_voice(const WorldSoldier* soldier) const {
    // Callers pass on what find gave them, so null is normal here and means the other voice.
    if (!soldier) return false;
    const ForceDef* force = force_def(soldier->force);
    return force && force->art_key() == "mulan";
}

void MessageApplier::radio_line(const proto::RadioLine& line) {
    hooks_.radio_sound(line.menu, line.line, woman_voice(world_.find(line.soldier)));
}

void MessageApplier::sprayed(const proto::Sprayed& sprayed, double now) {
    if (!spray(sprayed.spray)) return;
    std::vector<SprayMark>& sprays = world_.effects.sprays;
    // Each soldier has one mark at a time; a new one replaces his old one. As new marks go to the
    // back, the front is the oldest, and one erase is enough because each call adds only one.
    std::erase_if(sprays, [&](const SprayMark& mark) { return mark.soldier == sprayed.soldier; });
    sprays.push_back(SprayMark{sprayed.point, sprayed.direction, sprayed.spray, sprayed.soldier, now});
    if (sprays.size() > max_sprays) sprays.erase(sprays.begin());
    if (!world_.effects.spray_textures.contains(sprayed.spray)) hooks_.load_spray_texture(sprayed.spray);
    hooks_.spray_sound(sprayed.point);
}

void MessageApplier::weapon_slot(const proto::SlotChange& change) {
    const size_t slot = change.slot;
    if (slot >= loadout_size) return;
    if (WorldSoldier* soldier = world_.find(change.soldier)) {
        soldier->weapons[slot] = change.weapon;
        // An emptied slot leaves kept_weapons alone, so it still names the last real weapon held
        // there.
        if (change.weapon != no_weapon) soldier->kept_weapons[slot] = change.weapon;
    }
    if (!world_.is_own(change.soldier)) return;
    OwnSoldier& own = world_.own;
    own.loadout[slot] = change.weapon;
    if (change.weapon != no_weapon) {
        own.kept_weapons[slot] = change.weapon;
        own.magazine[slot] = change.magazine;
        own.reserve[slot] = change.reserve;
        // The range is tested before the cast, which would turn a negative slot into a huge index.
        const bool hand_full = own.slot >= 0 && own.slot < static_cast<int>(loadout_size) &&
                               own.loadout[static_cast<size_t>(own.slot)] != no_weapon;
        // With auto_switch off and a weapon in hand in slot 0, a weapon that arrives in slot 2
        // stays put. It is taken in hand if slot 0 is empty, or if it came into slot 0 itself.
        if (!settings_.auto_switch && static_cast<int>(slot) != own.slot && hand_full) return;
        // Taking it in hand plays its drawn sound; a second one here would cut the first off and start it again.
        hooks_.select_weapon(static_cast<int>(slot));
        return;
    }
    // Losing a weapon matters to the hand only if it was the one held. The lowest filled slot is
    // taken next; the lost one was emptied above and cannot be chosen again. With all slots empty,
    // no selection is made.
    if (static_cast<int>(slot) != own.slot) return;
    for (size_t other = 0; other < loadout_size; ++other) {
        if (own.loadout[other] == no_weapon) continue;
        hooks_.select_weapon(static_cast<int>(other));
        return;
    }
}

void MessageApplier::special_points(const proto::SpecialPoints& earned, double now) {
    if (!world_.is_own(earned.soldier)) return;
    char title[64];
    std::snprintf(title, sizeof title, "SPECIAL POINT  +%u SP", static_cast<unsigned>(earned.points));
    push_limited(world_.round.notices, Notice{title, special_point(earned.kind).task, now}, max_notices);
}

void MessageApplier::horror_item_used(const proto::HorrorItemUsed& used, double now) {
    const HorrorItem& item = horror_item(used.item);
    if (world_.is_own(used.soldier)) {
        // The message carries the number left, so the count is set and not reduced by one; a
        // missed message cannot leave it wrong for good.
        hooks_.set_horror_item_count(static_cast<uint8_t>(used.item), used.left);
        if (used.item == HorrorItemType::rebirth) world_.round.reborn_time = now;
        std::string title = item.name;
        std::transform(title.begin(), title.end(), title.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        push_limited(world_.round.notices, Notice{title, item.description, now}, max_notices);
        return;
    }
    const WorldSoldier* soldier = world_.find(used.soldier);
    if (!soldier) return;
    const std::string text =
        used.item == HorrorItemType::rebirth ? soldier->name + " is reborn" : soldier->name + " used " + item.name;
    hooks_.push_feed_line(text, feed_line_colour);
}

void MessageApplier::cannon_shot(const proto::CannonShot& shot, double now) {
    // Only the launch is stored. thrown works out the ball's place from it and the time since, to
    // find the ball that a burst ends.
    world_.effects.cannon_balls.push_back(CannonBall{shot.position, shot.velocity, now});
    if (const WeaponDef* ball = weapon_by_name("m67")) hooks_.explosion_sound(ball->id, shot.position);
    // Taking the larger value keeps a stronger shake going: 0.8 stays 0.8, while 0.2 rises to 0.5.
    if (world_.is_own(shot.soldier)) world_.effects.shake = std::max(world_.effects.shake, 0.5f);
}

}  // namespace brn
