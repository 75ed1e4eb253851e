// The own soldier's loadout in his hands: choosing a slot, drawing, reloading, the scope, the trigger and the throw,
// the cone of fire and the view's kick. Firing itself is the Shooter's.
#pragma once

#include <functional>

#include "Game/Settings/Controls.h"

namespace eng {
class CollisionWorld;
}

namespace brn {

class LocalInput;
class Shooter;
class ViewModel;
class WorldHooks;
struct Settings;
struct WeaponDef;
struct WorldState;

constexpr float no_weapon_draw_seconds = 0.4f;

class WeaponInHand {
public:
    WeaponInHand(WorldState& world, WorldHooks& hooks, const Settings& settings, const LocalInput& input,
                 Shooter& shooter, const eng::CollisionWorld* const& collision)
        : world_(world), hooks_(hooks), settings_(settings), input_(input), shooter_(shooter), collision_(collision) {}

    // Halves the draw time: a part that quickens the switch.
    std::function<bool()> quick_switch;
    // The guns in hand, whose motions the draw, the reload and the throw are fitted to; set by the owner.
    const ViewModel* view = nullptr;

    const WeaponDef* in_hand() const;
    // The cone of fire, degrees; the crosshair asks with 0.6 and a shot with 1.
    float spread(float factor) const;

    // `can_act`: alive, and neither a menu nor the chat has the keys. `wheel` is the mouse's this frame.
    void update_weapon(float dt, double now, bool can_act, float wheel);
    void select(int slot, double now);
    void cycle_weapon(int direction, double now);
    void cycle_throwable(double now);
    void start_reload();
    void release_throw(double now);

private:
    bool is_usable_throwable(int slot) const;
    float clip_seconds(const WeaponDef& weapon, const char* clip) const;
    void play_clip(const char* clip, float speed);
    void keys(double now, float wheel);
    // `overdue`: how long ago in this frame the last shot's cycle ended.
    void trigger(double now, bool pulled, const WeaponDef& weapon, float overdue, bool& fired);
    bool test_finger_pulls(const WeaponDef& weapon) const;

    WorldState& world_;
    WorldHooks& hooks_;
    const Settings& settings_;
    const LocalInput& input_;
    Shooter& shooter_;
    const eng::CollisionWorld* const& collision_;
};

}  // namespace brn
