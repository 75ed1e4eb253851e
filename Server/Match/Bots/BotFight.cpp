/*
 * Runs a bot's eyes, ears and trigger finger for one step. A short-lived Fighter reads the soldier
 * and writes whatever must last into his BotBrain and BotDuel, so each step takes up where the
 * last one ended. Recoil decays first, then the nearest visible enemy is picked or the lost one
 * remembered, and then he turns and perhaps fires. The Engagement handed back tells the walking
 * half whom he faces. Chance comes from the brain's own generator, so adding or reordering a draw
 * changes what the bot does afterwards.
 */
#include "Server/Match/Bots/BotFight.h"

#include "Data/Movement/Stance.h"
#include "Server/Maps/ServerMap.h"
#include "Server/Match/Bots/BotBrain.h"
#include "Server/Match/Bots/BotRay.h"
#include "Server/Match/Modes/ModeRules.h"
#include "Server/Match/Sight.h"
#include "Server/Match/Snapshots.h"

namespace brns {
namespace {

using eng::Vec3;

constexpr float unarmed_recoil_recovery = 10;  // degrees a second

constexpr double fresh_gunfire_seconds = 0.2;
constexpr float hearing_per_mille = 60;  // in each step, for the keenest ears
constexpr double heard_memory_seconds = 4;
constexpr double lost_memory_seconds = 6;

constexpr float claw_reach_cm = 170;
constexpr double claw_interval_seconds = 0.9;
constexpr float skill_range_cm = 2500;
constexpr size_t steps_between_skills = 90;  // on average

constexpr float body_aim_height = 0.6f;  // of the enemy's
constexpr float pitch_error_share = 0.6f;
constexpr float least_error_share = 0.25f;
constexpr float max_pitch = 89;
// The ray may stop in the last thousandth of its way, 2 cm in 2000, and still count as clear.
constexpr float clear_fraction = 0.999f;
constexpr float body_half_width_cm = 30;
constexpr float firing_tolerance = 1.5f;  // of the angle that the body fills

class Fighter : BotContext {
public:
    Fighter(const BotContext& context, Soldier& bot, float dt)
        : BotContext(context),
          bot_(bot),
          brain_(*bot.bot),
          duel_(brain_.duel),
          level_(brain_.skill()),
          gun_(brn::weapon_def(bot.weapons[brn::primary_index])),
          eye_(brn::eye_position(match.move, bot.bot_move)),
          dt_(dt) {}

    // The order matters. A new target must be taken before the aim, which reads its start time and
    // error, and `engaged` must be set before aim_and_fire, which derives the clear shot from it.
    Engagement run() {
        recover_from_recoil();
        Engagement fight = look_and_listen();
        if (!fight.enemy) {
            lose_target();
            return fight;
        }
        if (fight.enemy->id != duel_.target) take_target(*fight.enemy);
        fight.engaged = !brain_.is_target();
        if (bot_.is_undead()) attack_as_undead(fight);
        aim_and_fire(fight);
        return fight;
    }

private:
    void recover_from_recoil() {
        duel_.kick = std::max(0.0f, duel_.kick - dt_ * (gun_ ? gun_->recoil_recover : unarmed_recoil_recovery));
        if (gun_) duel_.spread = std::max(0.0f, duel_.spread - dt_ * gun_->spread_recover);
    }

    // Sight goes before hearing: an enemy in view is not also listened for. Of several heard in
    // one step, the last in the list is the one remembered.
    Engagement look_and_listen() {
        Engagement fight;
        for (Soldier& other : match.living()) {
            if (!match.are_enemies(bot_, other)) continue;
            const float away = distance(bot_.position, other.position);
            if (bot_.sees(other.id, match.now)) {
                if (!fight.enemy || away < fight.distance) fight = {&other, away};
            } else if (hears(other, away)) {
                remember(other, heard_memory_seconds);
            }
        }
        return fight;
    }

    // The draw stands last, so it is made only when the rest holds. With a hearing of 1 he notices
    // in 60 of 1000 draws, or 6%, and gets one try in each step while the shot is fresh.
    bool hears(const Soldier& enemy, float away) {
        // Deaf bots draw nothing, so that their generator runs as if there had been nothing to hear.
        return level_.hearing > 0 && match.now - enemy.last_shot_at < fresh_gunfire_seconds &&
               away < hearing_range_cm &&
               static_cast<float>(brain_.draw_below(1000)) < hearing_per_mille * level_.hearing;
    }

    void remember(const Soldier& enemy, double seconds) {
        duel_.last_known = enemy.position;
        duel_.last_known_until = match.now + seconds;
    }

    // These draws hold until the target changes. A normal bot reacts after 0.34 s times 0.75 to
    // 1.25, about 0.26 to 0.43 s. His error of 4 degrees points in a random direction, with the
    // vertical part cut to 2.4 at most.
    void take_target(const Soldier& enemy) {
        duel_.target = enemy.id;
        duel_.acquired_at = match.now;
        duel_.react_at = match.now + level_.reaction * brain_.draw_between(0.75f, 1.25f);
        duel_.aim_head = brain_.draw_between(0, 1) < level_.head_aim_chance;
        const float error_direction = brain_.draw_radians();
        duel_.aim_error_yaw = level_.aim_error * std::cos(error_direction);
        duel_.aim_error_pitch = level_.aim_error * std::sin(error_direction) * pitch_error_share;
    }

    // Clearing the id makes the same enemy count as new when he comes back into view, with a fresh
    // reaction time and aim error. As this runs after look_and_listen, the memory of a lost enemy
    // replaces one heard in the same step.
    void lose_target() {
        const Soldier* lost = match.find_soldier(duel_.target);
        if (lost && lost->alive) remember(*lost, lost_memory_seconds);
        duel_.target = 0;
    }

    void attack_as_undead(const Engagement& fight) {
        if (fight.distance < claw_reach_cm && match.now >= duel_.next_shot_at) {
            // The claw can borrow the gun's timer, because the undead have no gun.
            duel_.next_shot_at = match.now + claw_interval_seconds;
            bot_.last_shot_at = match.now;
            // The mode puts its claw damage in place of the amount.
            combat.damage(bot_, *fight.enemy, {.amount = 1, .weapon = bot_.weapons[brn::melee_index]});
        }
        if (fight.distance < skill_range_cm && brain_.draw_below(steps_between_skills) == 0) use_a_skill(*fight.enemy);
    }

    // Uses the first slot that is filled, ready and not the self-bomb, and at most one in a call.
    void use_a_skill(const Soldier& enemy) {
        const auto& skills = brn::undead_kind(bot_.undead_class).skills;
        for (size_t slot = 0; slot < skills.size(); ++slot) {
            const bool usable = skills[slot] != brn::Skill::none && skills[slot] != brn::Skill::self_bomb;
            if (!usable || bot_.powers.skill_ready_at[slot] > match.now) continue;
            return rules.use_undead_skill(bot_, {skills[slot], normalize(enemy.position - bot_.position)});
        }
    }

    Vec3 aim_point(const Soldier& enemy) const {
        if (duel_.aim_head) return match.eye_of(enemy);
        // The height follows the stance: 180 cm gives a point 108 cm above the feet, and a
        // crouching enemy is aimed at lower down.
        return enemy.position + Vec3{0, body_aim_height * brn::stance_height(match.move, enemy.move_flags), 0};
    }

    void aim_and_fire(Engagement& fight) {
        const Vec3 point = aim_point(*fight.enemy);
        const float wanted_yaw = eng::yaw_of(point - eye_);
        const float wanted_pitch = eng::pitch_of(point - eye_);
        fight.clear_shot = fight.engaged && match.server_map->solid.raycast(eye_, point).fraction >= clear_fraction;
        turn_to(wanted_yaw, wanted_pitch);
        // He has turned already: the reaction time holds back the shot, not the aim. A practice
        // target goes no further than this.
        if (!fight.engaged || match.now < duel_.react_at) return;

        // The allowance shrinks with distance. At 1000 cm the half-width fills 1.7 degrees, which
        // allows 2.6; beyond about 2600 cm the floor of 1 degree takes over.
        const float body_angle = eng::degrees(std::atan2(body_half_width_cm, fight.distance));
        const float tolerance = std::max(1.0f, firing_tolerance * body_angle);
        work_the_trigger(fight.clear_shot && std::abs(eng::wrap_degrees(brain_.yaw - wanted_yaw)) < tolerance &&
                         std::abs(duel_.kick + brain_.pitch - wanted_pitch) < tolerance);
    }

    // His aim is off at first and settles; he pulls down against as much of the recoil as his level allows.
    void turn_to(float yaw, float pitch) {
        // The share falls in a straight line from 1 to 0.25. With a normal bot's settle time of 1
        // s it is 0.625 after half a second, so 4 degrees of error have become 2.5.
        const auto settled = static_cast<float>(match.now - duel_.acquired_at) / level_.settle_time;
        const float error_share = std::max(1 - settled * (1 - least_error_share), least_error_share);
        const float most = dt_ * level_.turn_rate;
        brain_.yaw = turn_toward(brain_.yaw, yaw + error_share * duel_.aim_error_yaw, most);
        const float aimed = pitch + error_share * duel_.aim_error_pitch - duel_.kick * level_.recoil_compensation;
        brain_.pitch = std::clamp(brain_.pitch + std::clamp(aimed - brain_.pitch, -most, most), -max_pitch, max_pitch);
    }

    // A burst starts only on target but ends by the clock, so time spent off target is lost from
    // it. A normal bot's 0.35 s becomes 0.21 to 0.49 s. The step that ends a burst fires nothing.
    void work_the_trigger(bool on_target) {
        const auto about = [&](float seconds) { return match.now + brain_.draw_between(0.6f, 1.4f) * seconds; };
        if (duel_.burst_until == 0) {
            if (!on_target || match.now < duel_.next_burst_at) return;
            duel_.burst_until = about(level_.burst_length);
        } else if (duel_.burst_until <= match.now) {
            duel_.next_burst_at = about(level_.pause_length);
            duel_.burst_until = 0;
            return;
        }
        if (on_target) bot_fire();
    }

    void bot_fire() {
        if (!gun_ || gun_->magazine == 0 || match.now < duel_.reload_until || match.now < duel_.next_shot_at) return;
        // An empty magazine is noticed at the next pull of the trigger. The rounds are filled in
        // at once, and `reload_until` alone keeps him from using them early.
        if (duel_.rounds < 1) {
            duel_.reload_until = match.now + gun_->reload;
            duel_.rounds = gun_->magazine;
            return;
        }
        --duel_.rounds;
        // At 600 rounds a minute the next shot is due in 0.1 s. The floor of 1 keeps a rate of
        // zero from dividing by zero.
        duel_.next_shot_at = match.now + 60 / std::max(gun_->rpm, 1.0f);
        ++bot_.record.shots;
        bot_.last_shot_at = match.now;
        bot_.fire_rates[brn::primary_index].last_shot_in_slot = match.now;

        // Taken before spread and kick grow, so a shot is disturbed by those before it and not by
        // itself.
        const Vec3 direction = scattered_aim(duel_.spread + gun_->spread_stand);
        duel_.spread = std::min(duel_.spread + gun_->spread_per_shot, gun_->spread_max);
        duel_.kick = std::min(duel_.kick + (1 - level_.recoil_compensation) * gun_->recoil_up, gun_->recoil_up_max);

        const RayEnd end = bot_ray_hit(match, bot_, eye_, direction, gun_->range);
        snapshots.relay_shot(bot_, gun_->id, eye_, eye_ + direction * end.distance);
        if (!end.victim) return;
        ++bot_.record.hits;
        // The zone may change here, so it must be settled before the damage is worked out from it.
        const brn::HitZone zone = combat.deflect_head_hit(*end.victim, end.zone);
        combat.damage(bot_, *end.victim, {rounded(weapon_damage(*gun_, end.distance, zone)), zone, gun_->id});
    }

    // Evenly over a cone.
    Vec3 scattered_aim(float spread_degrees) {
        const float around = brain_.draw_radians();
        // The square root keeps shots from crowding the centre: a draw of 0.25 lands at half the
        // spread, and a quarter of the disc's area lies within that.
        const float off_centre = std::tan(eng::radians(std::sqrt(brain_.draw_between(0, 1)) * spread_degrees));
        const Vec3 forward = eng::direction_from_angles(brain_.yaw, brain_.pitch + duel_.kick);
        const Vec3 right = eng::ground_right(brain_.yaw);
        return normalize(forward + (right * std::cos(around) + cross(forward, right) * std::sin(around)) * off_centre);
    }

    Soldier& bot_;
    // Members are initialised in the order of declaration, and the next two are drawn from this
    // one, so it must stay ahead of them.
    BotBrain& brain_;
    BotDuel& duel_;
    const BotLevel& level_;
    const brn::WeaponDef* gun_;  // null for the undead
    const Vec3 eye_;
    const float dt_;
};

}  // namespace

Engagement bot_fight(const BotContext& context, Soldier& bot, float dt) {
    return Fighter(context, bot, dt).run();
}

}  // namespace brns
