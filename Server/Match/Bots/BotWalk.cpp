/*
 * Moves a bot for one step, after the fighting half has turned him and described the fight. A
 * Walker builds up one movement input: the path fills it first, then the objective, the fight, and
 * a strafe command from the test tools may each overwrite parts of it. The finished input goes
 * through the shared movement code, and the result is copied into the soldier. Paths, timers and
 * the count of failures live in the bot's route, since the Walker itself lasts for a single step.
 */
#include "Server/Match/Bots/BotWalk.h"

#include "Common/Protocol/MatchFlags.h"
#include "Data/Movement/Movement.h"
#include "Server/Maps/ServerMap.h"
#include "Server/Match/Bots/BotBrain.h"
#include "Server/Match/Bots/BotGoal.h"
#include "Server/Match/Modes/ModeRules.h"

namespace brns {
namespace {

using brn::InputBits;
using brn::MoveButtons;
using brn::SnapshotFlags;

constexpr double repath_after_arriving_seconds = 0.4;
constexpr double repath_on_the_way_seconds = 6;
constexpr double repath_without_way_seconds = 2.5;
constexpr size_t repath_scatter_ms = 2000;  // so that the bots do not all plan in one tick
constexpr float least_strafe_seconds = 0.4f;
constexpr size_t strafe_scatter_ms = 800;

constexpr float chase_range_cm = 2000;
constexpr float strafe_range_cm = 2500;
constexpr float idle_turn_rate = 40;   // degrees a second
constexpr float looking_share = 0.5f;  // of his turn rate

constexpr float headway_cm = 60;
constexpr double stuck_seconds = 1.5;
constexpr int max_backoffs = 4;
constexpr double roam_seconds = 12;

constexpr float super_speed_factor = 1.5f;
constexpr float unarmed_speed_factor = 0.95f;
constexpr double muzzle_flash_seconds = 0.15;

class Walker : BotContext {
public:
    Walker(const BotContext& context, Soldier& bot, const Engagement& fight, float dt)
        : BotContext(context),
          map_(*match.server_map),
          bot_(bot),
          brain_(*bot.bot),
          route_(brain_.route),
          fight_(fight),
          dt_(dt),
          input_{brain_.yaw, brain_.pitch} {}

    // Later calls overrule earlier ones, so their order is their priority. An armed bot in a fight
    // without a clear shot matches none of the three branches and keeps to his path.
    void run() {
        follow_path();
        work_on_objective();
        if (bot_.is_undead() && fight_.enemy && fight_.distance < chase_range_cm) {
            chase();
        } else if (fight_.clear_shot && fight_.distance < strafe_range_cm) {
            side_step();
        } else if (!fight_.engaged) {
            look_around();
        }
        check_headway();
        if (brain_.strafe_mode != StrafeMode::off) obey_strafe_command();

        // Copied only now, because chasing and looking around have turned him since the input was
        // made.
        input_.yaw = brain_.yaw;
        input_.pitch = brain_.pitch;
        brn::move_soldier(bot_.bot_move, input_, dt_, match.move, map_.solid, speed_factor());
        show_in_soldier();
        combat.update_fall(bot_);
    }

private:
    void follow_path() {
        // `moving_` stays false here, so a bot who is told to stand still does not count as stuck.
        if (map_.nav.nodes().empty() || brain_.stand_still) return;
        if (route_.path.done())
            route_.repath_at = std::min(route_.repath_at, match.now + repath_after_arriving_seconds);
        // With the path done, the plan was brought forward to 0.4 s ahead. Taking the minimum
        // keeps that time fixed, where a plain assignment would push it back in each step.
        if (match.now >= route_.repath_at) plan_path();
        moving_ = route_.path.follow(map_.nav, map_.solid, match.move, bot_.bot_move, input_, false);
        if (brain_.is_target()) input_.buttons |= MoveButtons::walk;
    }

    void plan_path() {
        std::vector<int32_t> path;
        const int32_t start = map_.nav.nearest_node(bot_.bot_move.position);
        // Without a start node the goal equals the start as well, so no search is made and the
        // path stays empty.
        const int32_t goal = start != no_node ? bot_goal(match, rules, bot_, start) : no_node;
        // Where he stands already, he has no way to go.
        if (goal != start) map_.nav.find_path(start, goal, path);
        route_.path.set_path(std::move(path));
        route_.path_goal = goal;
        const double wait = route_.path.done() ? repath_without_way_seconds : repath_on_the_way_seconds;
        // A path still under way is thus planned again after 6 to 8 seconds, as the scatter adds 0
        // to 1.999.
        route_.repath_at = match.now + wait + brain_.draw_thousandths(repath_scatter_ms);
    }

    void work_on_objective() {
        // A fight takes his hand off the key, and the time he has held it is lost.
        const std::optional<BotObjective> objective = fight_.engaged ? std::nullopt : rules.bot_objective(bot_);
        const bool working = objective && objective->use;
        // The key's clock starts when it goes down; a rule that has used up his holding (a bomb planted) leaves it
        // at 0 until he lets go.
        const bool was_held = (bot_.buttons & InputBits::use) != 0;
        if (working) {
            bot_.buttons |= InputBits::use;
            if (!was_held) bot_.use_held_since = match.now;
        } else {
            bot_.buttons &= static_cast<uint16_t>(~InputBits::use);
            bot_.use_held_since = 0;
        }
        if (!working) return;
        // He stands still while he works, whatever the path had asked for.
        input_.forward = input_.right = 0;
        moving_ = false;
    }

    // Leaves the path and runs straight at the enemy, turning at his full rate.
    void chase() {
        const float towards = eng::yaw_of(fight_.enemy->position - bot_.position);
        brain_.yaw = turn_toward(brain_.yaw, towards, dt_ * brain_.skill().turn_rate);
        input_.forward = 1;
        input_.right = 0;
        moving_ = true;
    }

    void side_step() {
        if (match.now >= route_.strafe_change_at) {
            // The draw may give the same side again, so he can keep to one side for longer than
            // the 0.4 to 1.2 seconds between draws.
            route_.strafe_dir = brain_.draw_below(2) == 0 ? 1.0f : -1.0f;
            route_.strafe_change_at = match.now + least_strafe_seconds + brain_.draw_thousandths(strafe_scatter_ms);
        }
        input_.forward = 0;
        input_.right = route_.strafe_dir;
        // The path may have asked him to crouch, which would slow the side-step.
        input_.buttons &= static_cast<uint16_t>(~MoveButtons::crouch);
    }

    // Where he is going; standing, at where he last knew of an enemy, or else slowly all round.
    void look_around() {
        // This slow turn holds only if neither case below replaces it.
        float wanted = brain_.yaw + dt_ * idle_turn_rate;
        if (moving_) {
            wanted = route_.path.heading();
        } else if (brain_.duel.last_known_until > match.now) {
            wanted = eng::yaw_of(brain_.duel.last_known - bot_.position);
        }
        const float most = dt_ * brain_.skill().turn_rate * looking_share;
        brain_.yaw = turn_toward(brain_.yaw, wanted, most);
        brain_.pitch = turn_toward(brain_.pitch, 0, most);
    }

    // Stuck, he backs off to either side a few times, and then gives up his goal for a while.
    void check_headway() {
        const bool trying = moving_ && !fight_.engaged;
        const bool advanced = distance(bot_.bot_move.position, route_.stuck_pos) > headway_cm;
        if (!trying || advanced) {
            route_.stuck_pos = bot_.bot_move.position;
            route_.stuck_at = match.now;
            if (trying) route_.stuck_count = 0;
            return;
        }
        if (match.now - route_.stuck_at <= stuck_seconds) return;

        route_.stuck_at = match.now;
        // Makes a new plan due in the next step.
        route_.repath_at = 0;
        // Failures 1 to 4 back off to alternate sides, and the fifth, after at least 7.5 seconds
        // without headway, sends him roaming for 12.
        if (++route_.stuck_count <= max_backoffs) {
            route_.path.start_backoff(route_.stuck_count % 2 == 1);
        } else {
            route_.stuck_count = 0;
            route_.roam_until = match.now + roam_seconds;
        }
    }

    // A second to the right, a second to the left.
    void obey_strafe_command() {
        input_.forward = 0;
        // At 7.3 seconds the remainder is 1.3, so he goes left. All bots under this command share
        // the clock and move together.
        input_.right = std::fmod(match.now, 2.0) < 1 ? 1.0f : -1.0f;
        // Replaces all the buttons, so a walk or crouch that the path set is dropped too.
        input_.buttons = brain_.strafe_mode == StrafeMode::crouched ? MoveButtons::crouch : uint16_t{0};
    }

    // The undead go by their kind and a timed boost, so 1.5 times a kind's speed of 1.2 gives 1.8.
    // Others multiply the speeds of gun and force, with 0.95 for no gun and 1 for no force.
    float speed_factor() const {
        if (bot_.is_undead()) {
            const float boost = bot_.powers.speed_until > match.now ? super_speed_factor : 1;
            return boost * brn::undead_kind(bot_.undead_class).speed;
        }
        const brn::WeaponDef* gun = brn::weapon_def(bot_.weapons[brn::primary_index]);
        const brn::ForceDef* force = brn::force_def(bot_.force);
        return (gun ? gun->move_speed : unarmed_speed_factor) * (force ? force->speed : 1);
    }

    // What a player's client would have reported.
    void show_in_soldier() {
        const brn::MoveState& move = bot_.bot_move;
        bot_.position = move.position;
        bot_.velocity = move.velocity;
        bot_.yaw = brain_.yaw;
        bot_.pitch = brain_.pitch;
        bot_.slot = brn::primary_index;

        // Built from nothing in each step, so no flag outlasts its cause. The stance read from
        // these flags decides how tall he is for the shots and the aim of other bots.
        uint16_t flags = SnapshotFlags::alive;
        if (move.crouched) flags |= SnapshotFlags::crouched;
        if (move.on_ground) flags |= SnapshotFlags::on_ground;
        if (move.on_ladder) flags |= SnapshotFlags::on_ladder;
        if (match.now < brain_.duel.reload_until) flags |= SnapshotFlags::reloading;
        if (match.now - bot_.last_shot_at < muzzle_flash_seconds) flags |= SnapshotFlags::firing;
        if (input_.buttons & MoveButtons::walk) flags |= SnapshotFlags::walking;
        bot_.move_flags = flags;
        bot_.state_at = match.now;
    }

    // A reference taken from the match's map pointer, so a bot can walk only in a match that has a
    // map.
    const ServerMap& map_;
    Soldier& bot_;
    BotBrain& brain_;
    BotRoute& route_;
    // Refers to the caller's object, which must outlive the Walker.
    const Engagement& fight_;
    const float dt_;
    brn::MoveInput input_;
    bool moving_ = false;  // towards somewhere
};

}  // namespace

void bot_walk(const BotContext& context, Soldier& bot, const Engagement& fight, float dt) {
    Walker(context, bot, fight, dt).run();
}

}  // namespace brns
