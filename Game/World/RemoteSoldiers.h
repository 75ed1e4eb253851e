// The other soldiers, drawn a little behind the clock from the two snapshot samples around that moment, or ahead of
// the newest one for a short while. What this places is also what a hit claim tells the server it aimed at.
#pragma once

#include <cstdint>

namespace brn {

struct WorldSoldier;
struct WorldState;

// Other soldiers are shown this far in the past, so that there is nearly always a sample on either side.
constexpr double interpolation_delay = 0.1;
// How far past the newest sample a soldier is carried on by his velocity before he stops.
constexpr double most_extrapolation = 0.15;

// Sets the drawn position, velocity, angles and flags, and the claim fields, from his history at `now`.
void place_from_history(WorldSoldier& soldier, double now);

// Moves each victim's damage numbers with him while he is in sight, so that they stay where he was last seen, and
// drops the records whose last hit has aged out.
void follow_damage_marks(WorldState& world, double now);

class RemoteSoldiers {
public:
    explicit RemoteSoldiers(WorldState& world) : world_(world) {}

    // Places everybody but the own soldier, once a frame.
    void update_other_soldiers(double now);

private:
    WorldState& world_;
};

}  // namespace brn
