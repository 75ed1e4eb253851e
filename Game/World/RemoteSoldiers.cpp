/*
 * Stamps incoming snapshots with a local time and turns each soldier's history into the state
 * drawn this frame. Stamping spreads samples read together over the time their ticks span; placing
 * then looks a fixed delay back and blends the two samples around that moment, or runs on from the
 * newest. Placing also drops samples it has passed, so it changes the history. Damage marks copy
 * the placed positions and must follow that step.
 */
#include "Game/World/RemoteSoldiers.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Common/Protocol/MatchEvents.h"
#include "Common/Protocol/MatchFlags.h"
#include "Game/World/WorldState.h"

namespace brn {

namespace {

// Into -180 up to but not including 180: 350 becomes -10. fmod keeps the sign of its input, hence
// the correction for negative results.
float wrap_degrees(float angle) {
    float wrapped = std::fmod(angle + 180.0f, 360.0f);
    if (wrapped < 0) wrapped += 360;
    return wrapped - 180;
}

}  // namespace

void stamp_arrival(std::deque<SnapshotSample>& history, SnapshotSample sample, double now, size_t most_kept) {
    sample.time = now;
    sample.arrived = now;
    history.push_back(sample);
    // `most_kept` must be at least 1, as the newest sample is read right after this.
    while (history.size() > most_kept)
        history.pop_front();

    // Equal arrival times identify one reading, so all its samples must be passed with the same
    // `now`.
    size_t first = history.size() - 1;
    while (first > 0 && history[first - 1].arrived == now)
        --first;
    const bool earlier_reading = first > 0;
    const double floor = earlier_reading ? history[first - 1].time : -std::numeric_limits<double>::infinity();
    // From the newest backwards, since each older time is counted from its already placed
    // neighbour.
    for (size_t i = history.size() - 1; i > first; --i) {
        const SnapshotSample& newer = history[i];
        SnapshotSample& older = history[i - 1];
        // Unsigned, so the count may wrap: from 0xFFFFFFFF to 1 is 2 ticks.
        const uint32_t ticks = newer.tick - older.tick;
        // Out of order or from before a restart of the count: it cannot be placed by the ticks.
        const double back = ticks < 0x80000000u ? ticks * proto::shortest_tick_seconds : newer.time - floor;
        older.time = std::max(floor, newer.time - back);
    }
}

void place_from_history(WorldSoldier& soldier, double now) {
    std::deque<SnapshotSample>& history = soldier.history;
    if (history.empty()) return;
    const double drawn_at = now - interpolation_delay;
    // Afterwards the first two samples are the pair around the drawn moment, if there is one; two
    // are kept to blend between.
    while (history.size() >= 3 && history[1].time <= drawn_at)
        history.pop_front();

    if (history.size() >= 2 && drawn_at <= history[1].time) {
        const SnapshotSample& older = history[0];
        const SnapshotSample& newer = history[1];
        // Samples with equal times would otherwise divide by zero.
        const double span = std::max(newer.time - older.time, 0.001);
        const float f = static_cast<float>(std::clamp((drawn_at - older.time) / span, 0.0, 1.0));
        soldier.position = older.position + (newer.position - older.position) * f;
        soldier.velocity = older.velocity + (newer.velocity - older.velocity) * f;
        // The short way round: from 350 to 10 turns +20, not -340.
        soldier.yaw = older.yaw + wrap_degrees(newer.yaw - older.yaw) * f;
        soldier.pitch = older.pitch + (newer.pitch - older.pitch) * f;
        soldier.flags = f < 0.5f ? older.flags : newer.flags;
        soldier.tick = older.tick;
        // Tick, span and blend together name the drawn moment for a hit claim.
        const uint32_t ticks = newer.tick - older.tick;
        soldier.tick_span = ticks < 0x10000 ? static_cast<uint16_t>(ticks) : uint16_t{0xFFFF};
        soldier.blend = static_cast<uint16_t>(std::lrintf(f * 65535.0f));
        soldier.ahead_ms = 0;
    } else {
        const SnapshotSample& newest = history.back();
        // Rounded to whole milliseconds before the position is computed, so that `ahead_ms`
        // describes exactly what is drawn. The cap of 150 fits its byte.
        const long ms = std::lround(std::clamp(drawn_at - newest.time, 0.0, most_extrapolation) * 1000);
        soldier.position = newest.position + newest.velocity * (static_cast<float>(ms) / 1000);
        soldier.velocity = newest.velocity;
        soldier.yaw = newest.yaw;
        soldier.pitch = newest.pitch;
        soldier.flags = newest.flags;
        soldier.tick = newest.tick;
        soldier.tick_span = 0;
        soldier.blend = 0;
        soldier.ahead_ms = static_cast<uint8_t>(ms);
    }
    // The alive bit comes from the soldier's own state, not from a sample that lies in the past.
    soldier.flags =
        static_cast<uint16_t>((soldier.flags & ~SnapshotFlags::alive) | (soldier.alive ? SnapshotFlags::alive : 0));
}

void follow_damage_marks(WorldState& world, double now) {
    std::erase_if(world.round.damage_numbers,
                  [now](const auto& entry) { return now - entry.second.last_time > damage_marks_seconds; });
    for (auto& [id, marks] : world.round.damage_numbers) {
        const WorldSoldier* soldier = world.find(id);
        // Out of sight, the marks keep their last point.
        if (!soldier || soldier->hidden) continue;
        marks.point = soldier->position;
        marks.point_flags = soldier->flags;
        marks.placed = true;
    }
}

void RemoteSoldiers::update_other_soldiers(double now) {
    world_.frame_count += 1;
    for (auto& [id, soldier] : world_.soldiers) {
        if (world_.is_own(id)) continue;
        place_from_history(soldier, now);
    }
    follow_damage_marks(world_, now);
}

}  // namespace brn
