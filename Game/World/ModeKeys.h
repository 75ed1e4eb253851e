// The running mode's round as the server describes it, and the own player's requests in the modes that have keys of
// their own: the horror items, the choice of an undead kind and the undead skills, and the pirate ship's cannons.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Common/Protocol/ModeMessages.h"
#include "Common/Rules/Horror.h"

namespace eng {
class InputState;
}

namespace qv {
struct Model;
}

namespace brn {

class LocalInput;
class WorldHooks;
struct WorldSoldier;
struct WorldState;

constexpr float cannon_reach = 170;

// The own soldier's record in the mode state, or null; the first in list order decides.
const proto::ModeSoldier* own_mode_record(const WorldState& world);
// The own soldier is a host or an undead, or the test run made him one.
bool is_undead(const WorldState& world);
// A horror mode asks the own soldier to choose his undead kind, and he has not sent his choice yet.
bool choosing_undead(const WorldState& world);
// Pirate Mode, and a cannon names the own soldier as the one who mans it.
bool mans_cannon(const WorldState& world);

// Takes in the server's mode record: every soldier's body and, in the horror modes, his side; the captain and
// escaped marks; and whether a new choice of undead kind is wanted. `models` are the bodies that were loaded, by key;
// `dress` gives a soldier his human body again.
void apply_mode_state(WorldState& world, const proto::ModeState& state, double now,
                      const std::map<std::string, std::shared_ptr<const qv::Model>>& models,
                      const std::function<void(WorldSoldier&)>& dress);

class ModeKeys {
public:
    // `horror_items`: how many of each the player holds.
    ModeKeys(WorldState& world, WorldHooks& hooks, const LocalInput& input, const eng::InputState& keys,
             const std::array<uint16_t, horror_item_count>& horror_items)
        : world_(world), hooks_(hooks), input_(input), keys_(keys), horror_items_(horror_items) {}

    // Once a frame, while the world is loaded and holds the mouse.
    void mode_keys(double now);
    // Sends the choice of kind 3 to 6 at once, whatever the keys say.
    void choose_undead(Undead kind);

private:
    void horror_keys();
    bool choice_keys();
    void skill_keys();
    void cannon_keys();

    WorldState& world_;
    WorldHooks& hooks_;
    const LocalInput& input_;
    const eng::InputState& keys_;
    const std::array<uint16_t, horror_item_count>& horror_items_;
};

// The kinds that the choice screen offers, in its order.
constexpr std::array<Undead, 4> undead_choices = {Undead::boss, Undead::driller, Undead::heavy, Undead::hunter};

}  // namespace brn
