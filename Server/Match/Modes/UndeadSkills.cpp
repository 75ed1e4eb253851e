/*
 * Carries out the skills of undead soldiers when a client asks for one. A request is checked
 * against the skills of his class and the cooldown of the slot, then given an eye point and a
 * direction, performed, and announced to the clients. The outcome drives the rest: without one
 * there is neither cooldown nor announcement. The self bomb goes its own way, because it can be
 * used once and ends its user.
 */
#include "Server/Match/Modes/UndeadSkills.h"

#include <algorithm>

#include "Data/Movement/Movement.h"
#include "Engine/Math/Angles.h"
#include "Server/Maps/ServerMap.h"
#include "Server/Match/Announcer.h"
#include "Server/Match/Bots/BotRay.h"
#include "Server/Match/Modes/Objectives.h"

namespace brns {
namespace {

using brn::Skill;
using eng::Vec3;

struct SkillBlast {
    float height_cm;  // above the point that it is set off at
    float radius_cm;
    float max_damage;

    Blast at(const Vec3& point) const { return {point + Vec3{0, height_cm, 0}, radius_cm, max_damage, claws_weapon()}; }
};

constexpr SkillBlast self_bomb_blast{80, 600, 150};
constexpr SkillBlast crush_blast{40, 400, 60};
constexpr SkillBlast rock_blast{0, 300, 70};

constexpr double never_again_seconds = 1e9;
// 1,048,576 points, yet far enough below the limit of an int to leave room for scaling.
constexpr int certain_death = 1 << 20;
constexpr Vec3 fog_height{0, 30, 0};
constexpr float rock_range_cm = 2500;
constexpr float drill_range_cm = 600;
constexpr float drill_cone_degrees = 25;
constexpr int drill_damage = 80;
constexpr float snatch_range_cm = 1500;
constexpr float snatch_cone_degrees = 20;
constexpr float snatch_to_cm = 150;
constexpr Vec3 snatch_lift{0, 30, 0};

// A vector shorter than 0.001 has no usable direction, and normalizing it would divide by almost
// nothing. The fallback is returned as it is, so it must already be of unit length.
Vec3 direction_or(const Vec3& wanted, const Vec3& fallback) {
    return length_squared(wanted) < 1e-6f ? fallback : normalize(wanted);
}

}  // namespace

void UndeadSkills::use_undead_skill(Soldier& undead, const brn::proto::UseUndeadSkill& use) {
    if (!undead.alive || !undead.is_undead() || use.skill == Skill::none) return;
    const auto& skills = brn::undead_kind(undead.undead_class).skills;
    // Of two slots with one skill, the later.
    size_t slot = skills.size();
    for (size_t each = 0; each < skills.size(); ++each) {
        if (skills[each] == use.skill) slot = each;
    }
    if (slot == skills.size()) return;
    // A reference, so the writes below go straight into the soldier's own slot.
    double& ready_at = undead.powers.skill_ready_at[slot];
    if (match.now < ready_at) return;

    if (use.skill == Skill::self_bomb) {
        // A billion seconds is more than 31 years, so the slot never becomes ready again by
        // waiting.
        ready_at = match.now + never_again_seconds;
        return self_bomb(undead);
    }
    const Vec3 eye = undead.position + Vec3{0, match.move.stand_eye, 0};
    // The client's aim is used if it gives one, otherwise the way he faces.
    const Vec3 direction = direction_or(use.direction, eng::direction_from_angles(undead.yaw, undead.pitch));
    const std::optional<Outcome> outcome = perform(use.skill, {undead, eye, direction});
    if (!outcome) return;
    // A skill whose own cooldown is shorter than the minimum still waits for the minimum.
    ready_at = match.now + std::max(brn::min_skill_cooldown, brn::undead_skill(use.skill).cooldown);
    announce(undead, use.skill, *outcome);
}

// None when nothing came of it, which costs no cooldown.
std::optional<UndeadSkills::Outcome> UndeadSkills::perform(Skill skill, const SkillAim& aim) {
    Soldier& undead = aim.undead;
    // Used only by the three skills that last; the others act at once and ignore it.
    const double until = match.now + brn::undead_skill(skill).duration;
    switch (skill) {
        case Skill::super_speed: undead.powers.speed_until = until; break;
        case Skill::super_jump: undead.powers.jump_until = until; break;
        case Skill::search: undead.powers.search_until = until; break;
        case Skill::black_fog: black_fog(undead); break;
        case Skill::crush: combat.area_damage(undead, crush_blast.at(undead.position)); break;
        case Skill::drilling: return drill(aim);
        case Skill::throw_rock: return throw_rock(aim);
        case Skill::snatch: return snatch(aim);
        default: return std::nullopt;
    }
    return Outcome{undead.position};
}

void UndeadSkills::self_bomb(Soldier& undead) {
    // This flag lies outside the cooldown slots, so it stops a second bomb whatever they hold.
    if (undead.powers.self_bomb_used) return;
    undead.powers.self_bomb_used = true;
    // Announced before any damage is done, so the event goes out ahead of the deaths it causes.
    announce(undead, Skill::self_bomb, {undead.position});
    combat.area_damage(undead, self_bomb_blast.at(undead.position));
    // His own end is a splash of his own, with no weapon: a boost that spares him his own explosives spares him this.
    combat.damage(undead, undead,
                  {.amount = certain_death, .zone = brn::HitZone::chest, .weapon = brn::no_weapon, .area = true});
}

// To the clients it is a smoke grenade that has just burst.
void UndeadSkills::black_fog(const Soldier& undead) {
    const uint16_t smoke = first_grenade(brn::GrenadeKind::smoke);
    // Without a smoke grenade in the weapon data nothing is shown, but the skill still counts as
    // used and costs its cooldown.
    if (smoke == brn::no_weapon) return;
    announcer.broadcast(brn::proto::encode_thrown(
        {.soldier = undead.id, .weapon = smoke, .position = undead.position + fog_height, .exploded = true}));
}

UndeadSkills::Outcome UndeadSkills::drill(const SkillAim& aim) {
    Soldier* victim = target(aim, drill_range_cm, drill_cone_degrees);
    // A miss is still an outcome, so drilling into the air costs the cooldown. Snatching, by
    // contrast, is free when it finds no one.
    if (!victim) return {aim.undead.position};
    combat.damage(aim.undead, *victim, {.amount = drill_damage, .weapon = claws_weapon(), .area = true});
    return {victim->position, victim->id};
}

UndeadSkills::Outcome UndeadSkills::throw_rock(const SkillAim& aim) {
    // The rock has no flight: it bursts in the same tick where the ray along his aim ends.
    const Vec3 end =
        aim.eye + aim.direction * bot_ray_hit(match, aim.undead, aim.eye, aim.direction, rock_range_cm).distance;
    combat.area_damage(aim.undead, rock_blast.at(end));
    return {end};
}

std::optional<UndeadSkills::Outcome> UndeadSkills::snatch(const SkillAim& aim) {
    Soldier* victim = target(aim, snatch_range_cm, snatch_cone_degrees);
    if (!victim) return std::nullopt;

    // The aim is flattened so that looking up or down does not lift or bury the victim. Looking
    // straight up or down leaves nothing, and then the z axis is used.
    Vec3 point = aim.undead.position + direction_or(flat(aim.direction), {0, 0, 1}) * snatch_to_cm;
    // The drop starts 30 cm higher, so that it does not begin in or below a floor that rises a
    // little towards the point.
    if (match.server_map) point = brn::drop_to_ground(match.move, match.server_map->solid, point + snatch_lift);
    victim->position = point;
    // The check for impossible moves in PlayerMessages reads this and excuses him for a second;
    // otherwise the pull would count against him.
    victim->snatched_at = match.now;
    // A bot steers from its own move state, so that is started afresh at the new point, with
    // everything but the position back at its defaults.
    if (victim->bot) victim->bot_move = {.position = point};
    return Outcome{point, victim->id};
}

// The nearest enemy in plain sight within the cone.
Soldier* UndeadSkills::target(const SkillAim& aim, float range, float cone_degrees) {
    // The angle is measured from the aim to either side, so 25 degrees make a cone 50 wide. Its
    // cosine is about 0.906, and a larger dot product lies nearer the middle.
    const float least_cosine = std::cos(eng::radians(cone_degrees));
    Soldier* nearest = nullptr;
    for (Soldier& other : match.living()) {
        const Vec3 offset = other.centre() - aim.eye;
        const float away = length(offset);
        // Anyone closer than 1 cm to the eye is skipped, which also keeps the division below away
        // from zero.
        if (!match.are_enemies(aim.undead, other) || away > range || away < 1) continue;
        if (dot(aim.direction, offset / away) < least_cosine) continue;
        // The sight line is tested last, so rays are cast only for enemies already within range
        // and cone.
        if (match.server_map && match.server_map->opaque.raycast(aim.eye, other.centre()).blocked()) continue;
        nearest = &other;
        // Shrinking the range to the latest find makes the loop end with the nearest one.
        range = away;
    }
    return nearest;
}

void UndeadSkills::announce(const Soldier& undead, Skill skill, const Outcome& outcome) {
    // The value is the victim's id, or 0 when the skill struck no one in particular.
    announcer.send_mode_event({.type = brn::ModeEventType::skill_used,
                               .soldier = undead.id,
                               .value = outcome.target,
                               .side = undead.side,
                               .index = static_cast<uint8_t>(skill),
                               .position = outcome.point});
}

}  // namespace brns
