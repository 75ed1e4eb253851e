// Kick votes: a member of a room calls a vote against another of his side, the side says yes or no for 30 seconds,
// and more than half saying yes sends the soldier out of the room for 10 minutes. Staff cannot be voted out. The
// vote itself is the room's, and goes with it.
#pragma once

#include <cstdint>
#include <string>

#include "Common/Protocol/StaffMessages.h"
#include "Common/Rules/Sides.h"
#include "Server/Base/Outbox.h"
#include "Server/Base/Peers.h"
#include "Server/Base/ServerClock.h"
#include "Server/Lobby/Room.h"

namespace brns {

class Lobby;

class Votes {
public:
    Votes(const ServerClock& clock, Outbox& outbox, Peers& peers, Lobby& lobby);

    void call_vote(Peer& caller, uint32_t target);
    void cast(Peer& voter, bool yes);
    // Counts the room's vote and ends it once its outcome is settled. It may take the target out of the room, and
    // so the room away: callers keep the room's number.
    void tally_vote(uint16_t room, bool time_is_up);
    // Once a tick: votes whose time is up and removals that have run out.
    void tick_votes();

    // The room's running vote, or null.
    const Vote* find(uint16_t room);

private:
    bool is_voter(const Room& room, const Vote& vote, const Room::Member& member) const;
    uint8_t voters(const Room& room, const Vote& vote) const;
    // 'd' to each member who may see the vote; an empty outcome means it goes on.
    void send_vote_state(const Room& room, const Vote& vote, const std::string& outcome);

    const ServerClock& clock_;
    Outbox& outbox_;
    Peers& peers_;
    Lobby& lobby_;
};

}  // namespace brns
