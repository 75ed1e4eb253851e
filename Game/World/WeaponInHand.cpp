/*
 * Turns the local player's keys, wheel and trigger into changes of world_.own: slot, draw, reload,
 * scope, shots and throws. update_weapon runs the timers and lets the spread and kick settle, then
 * handles the keys, the reload, the scope, the trigger and a pending throw, in that order. select,
 * start_reload and release_throw take effect at once and leave timers behind; the trigger stays
 * dead until the draw, reload and action timers have all run out. Shots go to the Shooter, sounds
 * and messages to the hooks. A weapon pointer or slot index goes stale as soon as something calls
 * select, so it has to be fetched again.
 */
#include "Game/World/WeaponInHand.h"

#include <algorithm>
#include <cmath>

#include "Common/Protocol/MatchActions.h"
#include "Common/Rules/Radio.h"
#include "Common/Rules/Weapons.h"
#include "Data/Collision/CollisionWorld.h"
#include "Game/Settings/Settings.h"
#include "Game/World/LocalInput.h"
#include "Game/World/ModeKeys.h"
#include "Game/World/OwnActions.h"
#include "Game/World/Shooter.h"
#include "Game/World/ViewModel.h"
#include "Game/World/WorldHooks.h"
#include "Game/World/WorldState.h"

namespace brn {

namespace {

constexpr float moving_speed = spread_moving_speed;
constexpr float kick_follow_seconds = 0.035f;
constexpr float scoped_without_spread_penalty = unscoped_spread_penalty;
constexpr float throw_speed = 1450;
constexpr float throw_lift = 200;
constexpr float throw_reach = 55;
constexpr double drop_hold_seconds = 0.4;
// Signed, because cycle_weapon steps below zero before it wraps.
constexpr int slot_count = static_cast<int>(loadout_size);
// The server takes a burst of three shots at once, and refuses more until its fire-rate credit grows back.
constexpr int most_shots_a_frame = 3;
constexpr float empty_click_seconds = 0.3f;  // before the trigger of an empty gun clicks again
// A motion fitted into its time plays at least this fast; one that short is not fitted at all.
constexpr float slowest_fitted_clip = 0.1f;
constexpr float shortest_fitted_seconds = 0.05f;
// Without a "throw" motion the grenade leaves after this and the hand is busy for that.
constexpr double unanimated_throw_release = 0.2;
constexpr float unanimated_throw_busy = 0.8f;
constexpr double throw_release_share = 0.35;  // of the "throw" motion

// The speed that plays a motion of `clip` seconds in `seconds`; 1 without the motion or for a moment too short.
float fitted_speed(float clip, float seconds) {
    // Also keeps the division below away from zero.
    if (clip <= 0 || seconds <= shortest_fitted_seconds) return 1;
    // A 2 s clip in 1 s plays at speed 2; a 0.1 s clip in 2 s would need 0.05 and is held at 0.1.
    return std::max(clip / seconds, slowest_fitted_clip);
}

// Decides who reloads and who can run dry. A weapon with a magazine of 0 fires without an
// ammunition check in trigger, and throwables use up their counts in release_throw instead.
bool is_magazine_weapon(const WeaponDef& weapon) {
    return weapon.magazine != 0 && weapon.weapon_class != WeaponClass::throwing;
}

// Leaves out y, the vertical axis, so that falling or jumping does not count as moving.
float horizontal_speed(const eng::Vec3& velocity) {
    return std::hypot(velocity.x, velocity.z);
}

}  // namespace

const WeaponDef* WeaponInHand::in_hand() const {
    return slot_weapon(world_.own, world_.own.slot);
}

// The factor scales only the recoil part; stance and movement count in full. The air, run and walk
// multipliers act on the whole sum, and being airborne takes precedence over running or walking.
float WeaponInHand::spread(float factor) const {
    const WeaponDef* weapon = in_hand();
    if (!weapon) return 1;
    const OwnSoldier& own = world_.own;
    float s = factor * own.recoil_spread + (own.own_state.crouched ? weapon->spread_crouch : weapon->spread_stand) +
              own.move_spread;
    if (!own.own_state.on_ground) {
        s *= weapon->spread_air;
    } else if (horizontal_speed(own.own_state.velocity) > moving_speed) {
        s *= own.walking ? weapon->spread_walk : weapon->spread_run;
    }
    // Added after the multipliers, so the penalty for not looking through the scope is the same
    // standing, running or in the air.
    if (weapon->has_scope && !own.scoped) s += scoped_without_spread_penalty;
    return s;
}

// One grenade in either the magazine or the reserve is enough, as release_throw draws on both. The
// caller must pass a valid slot, for the index is not checked here.
bool WeaponInHand::is_usable_throwable(int slot) const {
    const size_t index = static_cast<size_t>(slot);
    const OwnSoldier& own = world_.own;
    return own.loadout[index] != no_weapon && (own.magazine[index] >= 1 || own.reserve[index] >= 1);
}

// The 0 given without a view makes fitted_speed answer 1 and the throw use its unanimated timing,
// so the weapon logic works with no models loaded.
float WeaponInHand::clip_seconds(const WeaponDef& weapon, const char* clip) const {
    return view ? view->clip_seconds(weapon.id, clip) : 0;
}

void WeaponInHand::play_clip(const char* clip, float speed) {
    OwnSoldier& own = world_.own;
    own.view_clip = clip;
    own.view_clip_time = 0;
    own.view_clip_speed = speed;
    own.view_clip_loops = false;
}

// Choosing the slot already in hand is allowed: it breaks off the reload and draws again, but
// leaves switch_time and prev_slot alone. An empty or out-of-range slot changes nothing.
void WeaponInHand::select(int slot, double now) {
    OwnSoldier& own = world_.own;
    if (slot < 0 || slot >= slot_count || own.loadout[static_cast<size_t>(slot)] == no_weapon) return;
    if (slot != own.slot) own.switch_time = now;
    // A grenade merely held goes back unspent, since the counts drop only in release_throw.
    own.grenade_held = false;
    // A grenade already being swung still leaves the hand. This must come before own.slot changes,
    // because release_throw throws whatever is in hand. Clearing throw_time first stops a second
    // throw when release_throw itself comes back to select for the last grenade.
    if (own.throw_time >= 0) {
        own.throw_time = -1;
        release_throw(now);
    }
    if (slot != own.slot) own.prev_slot = own.slot;
    own.slot = slot;
    const WeaponDef* weapon = in_hand();
    own.draw_timer = weapon ? weapon->draw : no_weapon_draw_seconds;
    if (quick_switch && quick_switch()) own.draw_timer *= 0.5f;
    // An interrupted reload moves no rounds, as they change over only when the timer runs out in
    // update_weapon.
    own.reload_timer = 0;
    // Passing no_weapon only silences the sounds of the weapon being put away; it has to come
    // before the draw sound, or that would be cancelled too.
    hooks_.reload_sound(world_.own_id, no_weapon, 0, std::nullopt);
    if (weapon) hooks_.weapon_drawn_sound(world_.own_id, weapon->id, std::nullopt);
    own.scoped = false;
    play_clip("draw", weapon ? fitted_speed(clip_seconds(*weapon, "draw"), own.draw_timer) : 1);
    // His body in the world takes the new weapon up too.
    if (WorldSoldier* self = world_.find(world_.own_id)) self->switch_time = now;
}

// Walks the slots in one direction, passing over empty ones and spent throwables. With nothing
// else to take it comes round to the slot in hand, which is then drawn again.
void WeaponInHand::cycle_weapon(int direction, double now) {
    const OwnSoldier& own = world_.own;
    const int step = direction > 0 ? 1 : -1;
    int slot = own.slot;
    for (int tries = 0; tries < slot_count; ++tries) {
        // The remainder of a negative number is negative in C++, hence the added slot_count: from
        // slot 0 backwards, -1 becomes the last slot.
        slot = ((slot + step) % slot_count + slot_count) % slot_count;
        if (slot == own.slot) break;
        if (own.loadout[static_cast<size_t>(slot)] == no_weapon) continue;
        if (slot >= 3 && !is_usable_throwable(slot)) continue;
        break;
    }
    select(slot, now);
}

// Goes round slots 3 to 5, starting after the one in hand, or at 3 when a gun is held. With no
// usable throwable nothing changes, and release_throw relies on that to notice it must fall back
// to slot 0.
void WeaponInHand::cycle_throwable(double now) {
    OwnSoldier& own = world_.own;
    const int order_from = own.slot >= 3 ? own.slot : 2;
    for (int k = 1; k <= 3; ++k) {
        // From slot 4 this gives 5, 3, 4; from a gun, order_from 2 gives 3, 4, 5. The added 3
        // keeps the remainder from going negative.
        const int slot = 3 + (order_from - 3 + k + 3) % 3;
        if (!is_usable_throwable(slot)) continue;
        // The slot in hand comes last in the round, so it is reached only when no other throwable
        // is left; it is not drawn again.
        if (slot == own.slot) {
            own.switch_time = now;
        } else {
            select(slot, now);
        }
        return;
    }
}

// Only starts the timer; the rounds move in update_weapon when it ends. Callers check beforehand
// that there is something in reserve.
void WeaponInHand::start_reload() {
    const WeaponDef* weapon = in_hand();
    if (!weapon) return;
    OwnSoldier& own = world_.own;
    own.reload_timer = weapon->reload;
    hooks_.reload_sound(world_.own_id, weapon->id, weapon->reload, std::nullopt);
    own.scoped = false;
    play_clip("reload", fitted_speed(clip_seconds(*weapon, "reload"), weapon->reload));
}

void WeaponInHand::release_throw(double now) {
    const WeaponDef* weapon = in_hand();
    if (!weapon) return;
    OwnSoldier& own = world_.own;
    const size_t slot = static_cast<size_t>(own.slot);
    // The magazine is used up before the reserve.
    if (own.magazine[slot] >= 1) {
        own.magazine[slot] -= 1;
    } else {
        own.reserve[slot] -= 1;
    }
    own.action_delay = 1;
    hooks_.attack_sound(world_.own_id, weapon->id, std::nullopt);
    // "Fire in the hole!", the first of the automatic lines.
    if (weapon->grenade == GrenadeKind::explosive) hooks_.say_radio(static_cast<uint8_t>(RadioMenu::automatic), 0);
    if (WorldSoldier* self = world_.find(world_.own_id)) {
        self->last_shot_time = now;
        self->burst_time = now;
    }
    const Camera& camera = world_.camera;
    // The aim is taken now, at the release, not when the trigger was let go, so turning during the
    // swing steers the throw.
    const eng::Vec3 d = camera.forward();
    eng::Vec3 start = camera.eye + d * throw_reach;
    if (collision_) {
        const eng::CollisionHit hit = collision_->raycast(camera.eye, start);
        // Starts the grenade 8 short of a wall, but at least 5 from the eye: a hit at half the
        // reach gives 27.5 - 8 = 19.5, one at a tenth gives -2.5 and so 5.
        if (hit.fraction < 1) start = camera.eye + d * std::max(hit.fraction * throw_reach - 8, 5.0f);
    }
    Grenade grenade;
    grenade.position = start;
    // Half of the thrower's own velocity carries over, and the lift is added straight up whatever
    // the aim.
    grenade.velocity = d * throw_speed + eng::Vec3{0, throw_lift, 0} + own.own_state.velocity * 0.5f;
    grenade.fuse = weapon->fuse;
    grenade.weapon = weapon->id;
    grenade.own = 1;
    world_.effects.grenades.push_back(grenade);
    if (!world_.replay) hooks_.send(proto::encode_throw({weapon->id, start, grenade.velocity}), true);
    // That was the last one: take the next usable throwable, or slot 0 if cycle_throwable left the
    // slot as it was.
    if (own.magazine[slot] < 1 && own.reserve[slot] < 1) {
        const int before = own.slot;
        cycle_throwable(now);
        if (own.slot == before) select(0, now);
    }
}

void WeaponInHand::keys(double now, float wheel) {
    OwnSoldier& own = world_.own;
    // While a radio menu is shown the digits choose its lines.
    const auto slot_key = [&](Action action) {
        // Works on the key bound to the action, so a weapon bound to a letter can still be chosen
        // while the radio menu is up.
        const int key = settings_.key(action);
        const bool digit = key >= '0' && key <= '9';
        return input_.action_pressed(action) && !(digit && world_.input.radio_shown);
    };
    if (slot_key(Action::weapon_1)) select(0, now);
    if (slot_key(Action::weapon_2)) select(1, now);
    if (slot_key(Action::weapon_3)) select(2, now);
    if (slot_key(Action::weapon_4)) cycle_throwable(now);
    if (wheel != 0) cycle_weapon(wheel < 0 ? 1 : -1, now);
    if (input_.action_pressed(Action::next_weapon)) cycle_weapon(1, now);
    if (input_.action_pressed(Action::prev_weapon)) cycle_weapon(-1, now);

    const int last_key = settings_.key(Action::last_weapon);
    // With both actions on one key, a tap selects the previous weapon and a hold of
    // drop_hold_seconds drops the one in hand. The tap can therefore act only on release. A
    // negative drop_key_time means no press is pending, and clearing it after a drop keeps the
    // later release from switching too.
    if (last_key != 0 && last_key == settings_.key(Action::drop_weapon)) {
        if (input_.action_pressed(Action::last_weapon)) own.drop_key_time = now;
        if (own.drop_key_time >= 0) {
            if (!input_.action_held(Action::last_weapon)) {
                select(own.prev_slot, now);
                own.drop_key_time = -1;
            } else if (now - own.drop_key_time >= drop_hold_seconds) {
                own.drop_key_time = -1;
                drop_weapon(world_, hooks_);
            }
        }
    } else {
        if (input_.action_pressed(Action::last_weapon)) select(own.prev_slot, now);
        if (input_.action_pressed(Action::drop_weapon)) drop_weapon(world_, hooks_);
    }
    if (input_.action_pressed(Action::pick_up)) pick_up_weapon(world_, hooks_);
}

void WeaponInHand::trigger(double now, bool pulled, const WeaponDef& weapon, float overdue, bool& fired) {
    OwnSoldier& own = world_.own;
    const size_t slot = static_cast<size_t>(own.slot);
    // Letting go is what arms a semi-automatic weapon for its next shot.
    if (!pulled) {
        own.trigger_released = true;
        return;
    }
    for (int shot = 0; shot < most_shots_a_frame; ++shot) {
        const bool ready = own.draw_timer <= 0 && own.reload_timer <= 0 && own.action_delay <= 0;
        // Ends the loop for a semi-automatic after one shot, since the next line disarms the
        // trigger until it is let go.
        if (!ready || !(weapon.automatic || own.trigger_released)) return;
        own.trigger_released = false;
        if (weapon.weapon_class == WeaponClass::throwing) {
            // Pulling only readies the grenade; the throw starts in update_weapon when the trigger
            // is let go. The last two conditions keep a second one from being readied while one is
            // held or still being swung.
            if ((own.magazine[slot] > 0 || own.reserve[slot] > 0) && !own.grenade_held && own.throw_time < 0) {
                own.grenade_held = true;
                play_clip("hold", 1);
            }
            return;
        }
        if (is_magazine_weapon(weapon) && own.magazine[slot] <= 0) {
            if (own.reserve[slot] <= 0) {
                hooks_.empty_gun_sound();
                // Spaces out the clicks of an automatic weapon whose trigger is kept down, as the
                // delay makes it not ready.
                own.action_delay = empty_click_seconds;
            } else {
                start_reload();
            }
            return;
        }
        // Each shot takes the cone as the shots before it left it, and kicks in its turn.
        shooter_.fire(weapon, spread(1), now);
        fired = true;
        // The shot fell due `overdue` ago, so the next one is due that much sooner: a frame longer than the gun's
        // cycle fires every shot that fell due within it.
        const float cycle = own.action_delay;
        // After fire, action_delay is taken as the full cycle. With a cycle of 0.04 and 0.07
        // overdue, the first shot leaves a delay of 0 and 0.03 overdue, so a second follows at
        // once; that one leaves 0.01 to wait and nothing overdue.
        own.action_delay = std::max(cycle - overdue, 0.0f);
        overdue = std::max(overdue - cycle, 0.0f);
    }
}

// The test run fires as a player does: it holds an automatic gun's trigger down, and lets a semi-automatic one go for
// a frame after each shot so as to pull it again. A grenade stays held until the run lets go of it.
bool WeaponInHand::test_finger_pulls(const WeaponDef& weapon) const {
    if (!world_.test.test_fire) return false;
    return weapon.automatic || weapon.weapon_class == WeaponClass::throwing || world_.own.trigger_released;
}

void WeaponInHand::update_weapon(float dt, double now, bool can_act, float wheel) {
    OwnSoldier& own = world_.own;
    own.view_clip_time += dt * own.view_clip_speed;
    own.draw_timer = std::max(own.draw_timer - dt, 0.0f);
    // How long ago, within this frame, the gun became ready to fire again. A gun that was ready when the frame began
    // owes nothing: a trigger pulled after a pause fires one shot.
    const float overdue = own.action_delay > 0 ? std::max(dt - own.action_delay, 0.0f) : 0;
    own.action_delay = std::max(own.action_delay - dt, 0.0f);
    const WeaponDef* weapon = in_hand();
    if (weapon) {
        own.recoil_spread = std::max(own.recoil_spread - dt * weapon->spread_recover, 0.0f);
        // Recoil begins to settle one and a half firing cycles after the last shot, and never
        // sooner than 0.15 s: 60 rounds a minute wait 1.5 s, 600 or more wait 0.15 s. Steady fire
        // thus keeps building up the kick.
        if (now - own.last_shot_time > std::max(90 / std::max(weapon->rpm, 1.0f), 0.15f)) {
            own.kick_pitch_target = std::max(own.kick_pitch_target - dt * weapon->recoil_recover, 0.0f);
            // Takes off a share of what is left, to either side; the cap of 1 keeps a long frame
            // from swinging it past the middle.
            own.kick_yaw_target -= std::min(weapon->recoil_recover * 0.3f * dt, 1.0f) * own.kick_yaw_target;
        }
        // The exponential makes the view catch up equally fast at any frame rate: about 63% of the
        // gap in 0.035 s, whether in one frame or several.
        const float follow = 1 - std::exp(-dt / kick_follow_seconds);
        own.kick_pitch += (own.kick_pitch_target - own.kick_pitch) * follow;
        own.kick_yaw += (own.kick_yaw_target - own.kick_yaw) * follow;
        if (horizontal_speed(own.own_state.velocity) > moving_speed) {
            own.move_spread = std::min(own.move_spread + weapon->spread_move_rate * dt, weapon->spread_move);
        } else {
            // The movement spread goes away twice as fast as it builds up.
            own.move_spread = std::max(own.move_spread - 2 * weapon->spread_move_rate * dt, 0.0f);
        }
    }
    // Runs before the can_act check, so a reload also finishes while a menu or the chat is open.
    if (own.reload_timer > 0) {
        own.reload_timer -= dt;
        if (own.reload_timer <= 0 && weapon) {
            const size_t slot = static_cast<size_t>(own.slot);
            // Moves what fits and what there is: with 12 of 30 loaded and 10 in reserve, 10 move,
            // leaving 22 and 0. The floor of 0 keeps an overfull magazine from flowing back.
            const int moved = std::max(std::min(own.reserve[slot], weapon->magazine - own.magazine[slot]), 0);
            own.reserve[slot] -= moved;
            own.magazine[slot] += moved;
        }
    }
    if (!can_act) {
        own.trigger_released = true;
        own.firing = false;
        // Death cancels a held or swung grenade without spending it. A living soldier in a menu
        // keeps holding his, and a swing already begun still ends in its throw.
        if (!own.own_alive) {
            own.grenade_held = false;
            own.throw_time = -1;
        } else if (own.throw_time >= 0 && now >= own.throw_time) {
            own.throw_time = -1;
            release_throw(now);
        }
        return;
    }
    keys(now, wheel);
    // The keys may have switched or dropped the weapon, so both the pointer and the slot are read
    // afresh.
    weapon = in_hand();
    if (!weapon) return;
    const size_t slot = static_cast<size_t>(own.slot);
    if (is_magazine_weapon(*weapon) && input_.action_pressed(Action::reload) && own.reload_timer <= 0 &&
        own.magazine[slot] < weapon->magazine && own.reserve[slot] > 0) {
        start_reload();
    }
    // select and start_reload clear only the scoped flag; the level follows here.
    if (!own.scoped) own.scope_level = 0;
    if (settings_.scope_hold) {
        if (weapon->has_scope && input_.action_held(Action::zoom) && own.reload_timer <= 0) {
            if (!own.scoped) {
                own.scoped = true;
                own.scope_level = 2;
            }
        } else if (own.scoped) {
            own.scoped = false;
            own.scope_level = 0;
        }
    } else if (weapon->has_scope && input_.action_pressed(Action::zoom) && own.reload_timer <= 0) {
        // Each press goes one step on: levels 1, 2 and off with a two-step zoom, otherwise 2 and
        // off. Holding the key, in the branch above, goes straight to 2.
        if (!own.scoped) {
            own.scoped = true;
            own.scope_level = weapon->two_step_zoom ? 1 : 2;
        } else if (own.scope_level == 1) {
            own.scope_level = 2;
        } else {
            own.scoped = false;
            own.scope_level = 0;
        }
    }

    // The man at a cannon fires the cannon, not his gun; everything else he may still do. A click that began and ended
    // within one long frame pulls the trigger for that frame.
    const bool finger =
        input_.action_held(Action::shoot) || input_.action_pressed(Action::shoot) || test_finger_pulls(*weapon);
    const bool pulled = finger && !mans_cannon(world_);
    bool fired = false;
    trigger(now, pulled, *weapon, overdue, fired);
    if (own.grenade_held && !pulled && weapon->weapon_class == WeaponClass::throwing) {
        own.grenade_held = false;
        play_clip("throw", 1);
        const float swing = clip_seconds(*weapon, "throw");
        if (swing > 0) {
            // A motion of 1 s lets go of the grenade at 0.35 s.
            own.throw_time = now + throw_release_share * swing;
            own.action_delay = std::max(swing, own.action_delay);
        } else {
            own.throw_time = now + unanimated_throw_release;
            own.action_delay = std::max(unanimated_throw_busy, own.action_delay);
        }
    }
    if (own.throw_time >= 0 && now >= own.throw_time) {
        own.throw_time = -1;
        release_throw(now);
    }
    // With the trigger kept down, firing stays set in the frames between two shots, until the
    // trigger is let go, a reload starts or the magazine is empty.
    if (fired) {
        own.firing = true;
    } else if (!pulled || own.reload_timer > 0 || (is_magazine_weapon(*weapon) && own.magazine[slot] <= 0)) {
        own.firing = false;
    }
}

}  // namespace brn
