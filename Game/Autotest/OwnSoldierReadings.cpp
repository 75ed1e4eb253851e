/*
 * Turns the own soldier's world state into short texts and counts for the test run, and tells when
 * a change to him has been sent and a frame has gone by. A StateHeard takes `mark` first, then
 * `heard` once a frame.
 */
#include "Game/Autotest/OwnSoldierReadings.h"

#include <cmath>

#include "Engine/Core/Text.h"
#include "Game/World/WorldState.h"

namespace brn {

std::string body_text(const WorldState& world) {
    const WorldSoldier* own = world.find(world.own_id);
    if (!own) return {};
    const eng::Vec3& velocity = world.own.own_state.velocity;
    // Only x and z count, so falling or jumping adds no speed; x 300 and z 400 read as 500.
    const int speed = static_cast<int>(std::hypot(velocity.x, velocity.z));
    return eng::stringf("%s + %s at %d cm/s, legs %d degrees off the aim", own->clip2.c_str(), own->clip.c_str(), speed,
                        static_cast<int>(own->leg_turn));
}

std::string view_text(const WorldState& world) {
    return eng::stringf("%s at %d cs", world.own.view_clip.c_str(), static_cast<int>(world.own.view_clip_time * 100));
}

uint32_t own_shots(const WorldState& world) {
    const WorldSoldier* own = world.find(world.own_id);
    return own ? own->shots_seen : 0;
}

void StateHeard::mark(const WorldState& world) {
    // Any later send changes this time, which is how `heard` notices it.
    sent_at_mark_ = world.own.last_state_sent;
    sent_ = false;
}

bool StateHeard::heard(const WorldState& world) {
    if (world.own.last_state_sent == sent_at_mark_) return false;
    // The frame that sent it flushes it after the step has run: the next frame is the first that comes after it.
    if (!sent_) {
        sent_ = true;
        return false;
    }
    return true;
}

}  // namespace brn
