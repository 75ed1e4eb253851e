/*
 * Looks up members, hands out seats and counts sides by walking the members list, and tells
 * whether the game type has teams.
 */
#include "Server/Lobby/Room.h"

#include <algorithm>

#include "Common/Rules/Modes.h"

namespace brns {

Room::Member* Room::find_member(uint32_t peer) {
    const auto found = std::find_if(members.begin(), members.end(), [peer](const Member& m) { return m.peer == peer; });
    return found == members.end() ? nullptr : &*found;
}

const Room::Member* Room::find_member(uint32_t peer) const {
    // The shared search changes nothing, and the result is const again.
    return const_cast<Room&>(*this).find_member(peer);
}

// Members are compared by address, so the member's own seat counts as free: on red seat 2 with 0
// and 1 held he gets seat 2 again.
bool Room::free_seat(Member& member, brn::Side side) const {
    const uint8_t seats = side == brn::Side::none ? seats_without_sides : seats_a_side;
    for (uint8_t seat = 0; seat < seats; ++seat) {
        const bool held = std::any_of(members.begin(), members.end(), [&](const Member& other) {
            return &other != &member && other.side == side && other.seat == seat;
        });
        if (held) continue;
        member.side = side;
        member.seat = seat;
        return true;
    }
    return false;
}

size_t Room::count_on_side(brn::Side side) const {
    return static_cast<size_t>(
        std::count_if(members.begin(), members.end(), [side](const Member& member) { return member.side == side; }));
}

bool Room::has_teams() const {
    return brn::mode_info(settings.mode).team;
}

}  // namespace brns
