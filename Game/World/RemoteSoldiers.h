// The other soldiers, drawn a little behind the clock from the two snapshot samples around that moment, or ahead of
// the newest one for a short while. What this places is also what a hit claim tells the server it aimed at.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

namespace brn {

struct SnapshotSample;
struct WorldSoldier;
struct WorldState;

// Other soldiers are shown this far in the past, so that there is nearly always a sample on either side.
constexpr double interpolation_delay = 0.1;
// How far past the newest sample a soldier is carried on by his velocity before he stops.
constexpr double most_extrapolation = 0.15;

// Adds a sample that arrived at `now`. Snapshots that a long frame held back are all read at once, and stamped alike
// the older ones would stand for the newest: the picture, and the moment a shot names, would then show him as he was
// up to that frame's length earlier, which the server may no longer rewind to. So the older samples of one reading
// are put back by the server time between them, at least the ticks that lie between them, and never before the
// sample that came before that reading.
void stamp_arrival(std::deque<SnapshotSample>& history, SnapshotSample sample, double now, size_t most_kept);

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
