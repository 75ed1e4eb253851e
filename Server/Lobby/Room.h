// A room of a channel, where players gather for a match: its settings, its host and its members on their seats.
// Sides 0, 1 and 3 have eight seats each; side 2, of the game types without teams, has sixteen.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Common/Protocol/RoomMessages.h"
#include "Common/Rules/RoomSettings.h"
#include "Common/Rules/Sides.h"

namespace brns {

constexpr uint8_t seats_a_side = 8;
constexpr uint8_t seats_without_sides = 16;

// A room's vote to remove one of its members; a room holds at most one.
struct Vote {
    uint32_t target = 0;
    uint32_t caller = 0;
    brn::Side side = brn::Side::none;  // red or blue in a game type with teams, none when everyone votes
    std::set<uint32_t> yes;            // the caller from the start
    std::set<uint32_t> no;
    double ends_at = 0;
    bool open = false;
};

struct Room {
    struct Member {
        uint32_t peer = 0;
        brn::Side side = brn::Side::red;
        uint8_t seat = 0;
        brn::proto::MemberState state = brn::proto::MemberState::not_ready;
    };

    uint16_t number = 0;
    uint8_t channel = 0;
    brn::proto::RoomSettings settings;
    uint32_t host = 0;
    brn::proto::RoomPhase state = brn::proto::RoomPhase::waiting;
    std::vector<Member> members;  // in joining order: the first is the next host
    Vote vote;
    std::map<uint64_t, double> kick_cooldowns;  // account to the server time until which it stays out
    struct Invitation {
        double until = 0;  // server time
        std::string inviter;
    };
    std::map<uint64_t, Invitation> invitations;  // by the invited account
    bool closing = false;                        // its channel is gone

    // The start timer: since when everyone has been ready (0 when not), under which host, and whether he was warned.
    double ready_since = 0;
    uint32_t ready_host = 0;
    bool ready_warned = false;

    Member* find_member(uint32_t peer);
    const Member* find_member(uint32_t peer) const;
    // The first seat of that side that no other member holds. False, and the member unchanged, when all are held.
    bool free_seat(Member& member, brn::Side side) const;
    size_t count_on_side(brn::Side side) const;
    bool has_teams() const;
};

}  // namespace brns
