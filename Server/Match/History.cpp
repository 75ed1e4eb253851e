/*
 * Records where each soldier was, tick by tick, and rebuilds the moment a shooter claims to have
 * seen. remember_state appends to the history and trims it; rewind looks a claim's tick up there,
 * then blends two entries or carries one forward. When the history has nothing usable, the present
 * state stands in.
 */
#include "Server/Match/History.h"

#include <algorithm>

#include "Engine/Math/Angles.h"
#include "Server/Match/MatchState.h"

namespace brns {
namespace {

using brn::SnapshotFlags;

constexpr double history_seconds = 1.5;
constexpr double max_rewind_seconds = 0.6;
constexpr float max_ahead_seconds = 0.15f;

const HistoryEntry* find_history(const Soldier& soldier, uint32_t tick) {
    // The binary search needs entries in rising tick order, which holds as long as remember_state
    // appends them as the ticks pass. A tick that was not recorded gives null, not its neighbour.
    const auto found = std::ranges::lower_bound(soldier.history, tick, {}, &HistoryEntry::tick);
    return found != soldier.history.end() && found->tick == tick ? &*found : nullptr;
}

RewoundState blended(const HistoryEntry& from, const HistoryEntry& to, float share) {
    // Flags, alive and tick cannot be mixed, so they come whole from the nearer entry.
    RewoundState state = share >= 0.5f ? to : from;
    state.time = from.time + (to.time - from.time) * share;
    state.position = lerp(from.position, to.position, share);
    state.velocity = lerp(from.velocity, to.velocity, share);
    state.pitch = from.pitch + (to.pitch - from.pitch) * share;
    // Turns the short way round: from 350 to 10 degrees, halfway is 360, not 180.
    state.yaw = from.yaw + eng::wrap_degrees(to.yaw - from.yaw) * share;
    return state;
}

// A client that has run out of snapshots draws him going on as he was.
RewoundState carried_on(RewoundState state, float seconds, double now) {
    state.position += state.velocity * seconds;
    // Held to the present so that the state's age never comes out negative.
    state.time = std::min(state.time + seconds, now);
    return state;
}

}  // namespace

HistoryEntry present_state(const MatchState& match, const Soldier& soldier) {
    // These two bits are stripped from the movement flags; alive is then set from the soldier
    // himself, and hidden stays off.
    constexpr uint16_t set_by_server = SnapshotFlags::alive | SnapshotFlags::hidden;
    return {
        .tick = match.tick_count,
        .time = match.now,
        .position = soldier.position,
        .velocity = soldier.velocity,
        .yaw = soldier.yaw,
        .pitch = soldier.pitch,
        .flags =
            static_cast<uint16_t>((soldier.move_flags & ~set_by_server) | (soldier.alive ? SnapshotFlags::alive : 0)),
        .alive = soldier.alive,
    };
}

void remember_state(const MatchState& match, Soldier& soldier) {
    soldier.history.push_back(present_state(match, soldier));
    // The entry just added has an age of 0, so the loop stops before the history is empty.
    while (match.now - soldier.history.front().time > history_seconds) {
        soldier.history.pop_front();
    }
}

RewoundState rewind(const MatchState& match, const Soldier& victim, const brn::proto::HitClaim& claim) {
    if (claim.tick == 0 || claim.tick > match.tick_count) return present_state(match, victim);

    const auto recent = [&](const HistoryEntry& entry) { return match.now - entry.time <= max_rewind_seconds; };
    const HistoryEntry* seen = find_history(victim, claim.tick);
    if (!seen || !recent(*seen)) {
        // A claim from too far back gets the oldest entry still allowed: at time 10.0, one seen at
        // 9.2 is judged by the first entry from 9.4 on.
        const auto oldest = std::ranges::find_if(victim.history, recent);
        return oldest != victim.history.end() ? *oldest : present_state(match, victim);
    }

    if (claim.tick_span == 0)
        return carried_on(*seen, std::min(max_ahead_seconds, claim.ahead_ms / 1000.0f), match.now);
    const HistoryEntry* next = find_history(victim, claim.tick + claim.tick_span);
    // A blend of 32768 over a span of 4 from tick 100 lies about halfway between ticks 100 and
    // 104.
    return next ? blended(*seen, *next, claim.blend / float{UINT16_MAX}) : *seen;
}

}  // namespace brns
