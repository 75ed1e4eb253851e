/*
 * Runs one majority vote per room, stored in the Room itself, from the call through the ballots to
 * a removal or a failure. Calling a vote and casting a ballot both change the stored vote, then
 * hand over to tally_vote, which alone closes it; the tick does the same for votes whose time is
 * up. Because a tally can make the target leave, Room pointers are looked up again by number
 * afterwards. Members hear the running state after each ballot that leaves the vote open, and the
 * outcome when it closes.
 */
#include "Server/Moderation/Votes.h"

#include <algorithm>

#include "Engine/Core/Text.h"
#include "Server/Accounts/Account.h"
#include "Server/Lobby/Lobby.h"

namespace brns {
namespace {

using brn::Side;
using brn::proto::NoticeKind;

constexpr double call_gap_seconds = 120;
constexpr double vote_seconds = 30;
constexpr double removal_seconds = 600;

// A strict majority: 4 voters need 3 and 5 also need 3. The largest count, 255, gives 128, so the
// cast loses nothing.
uint8_t needed_of(uint8_t voters) {
    return static_cast<uint8_t>(voters / 2 + 1);
}

}  // namespace

Votes::Votes(const ServerClock& clock, Outbox& outbox, Peers& peers, Lobby& lobby)
    : clock_(clock), outbox_(outbox), peers_(peers), lobby_(lobby) {}

const Vote* Votes::find(uint16_t number) {
    const Room* room = lobby_.find_room(number);
    return room && room->vote.open ? &room->vote : nullptr;
}

// The target and spectators never count. A vote whose side is none, as in a room without teams,
// takes in everyone else.
bool Votes::is_voter(const Room& room, const Vote& vote, const Room::Member& member) const {
    (void)room;
    if (member.peer == vote.target || member.side == Side::spectator) return false;
    return vote.side == Side::none || member.side == vote.side;
}

uint8_t Votes::voters(const Room& room, const Vote& vote) const {
    const auto count = std::count_if(room.members.begin(), room.members.end(),
                                     [&](const Room::Member& member) { return is_voter(room, vote, member); });
    return static_cast<uint8_t>(std::min<ptrdiff_t>(count, UINT8_MAX));
}

void Votes::call_vote(Peer& caller, uint32_t target_id) {
    const auto refuse = [&](const std::string& text) { outbox_.send_notice(caller.id, NoticeKind::warning, text); };
    Room* room = lobby_.find_room(caller.room);
    if (!room) return refuse("You are not in a room.");
    if (room->vote.open) return refuse("A vote is already running in this room.");
    const double since = clock_.now - caller.last_vote_call;
    if (since < call_gap_seconds) {
        return refuse(eng::stringf("You can call another vote in %.0f seconds.", call_gap_seconds - since));
    }
    const Room::Member* calling = room->find_member(caller.id);
    const Room::Member* targeted = room->find_member(target_id);
    const Peer* target = peers_.find_peer(target_id);
    if (!calling || !targeted || !target || !target->account || target_id == caller.id) {
        return refuse("Pick a soldier in your room.");
    }
    if (calling->side == Side::spectator) return refuse("Observers do not vote.");
    if (room->has_teams() && calling->side != targeted->side) return refuse("Only your own side can be voted out.");
    if (target->account->has_server_role() || target->account->has_global_role()) {
        return refuse("Staff cannot be voted out: report them instead.");
    }
    // The caller's own yes is entered at once, so he cannot cast again.
    Vote vote{.target = target_id,
              .caller = caller.id,
              .side = room->has_teams() ? calling->side : Side::none,
              .yes = {caller.id},
              .no = {},
              .ends_at = clock_.now + vote_seconds,
              .open = true};
    // With a single voter one yes would be enough, and the caller's own would remove the target
    // unopposed. Two voters need both.
    if (voters(*room, vote) < 2) return refuse("Not enough soldiers on your side to hold a vote.");
    const uint16_t number = room->number;
    room->vote = std::move(vote);
    // Set only once the vote stands, so a refused call does not start the waiting time.
    caller.last_vote_call = clock_.now;
    tally_vote(number, false);
    room = lobby_.find_room(number);
    if (const Vote* open = find(number); open && room) send_vote_state(*room, *open, {});
}

void Votes::cast(Peer& voter, bool yes) {
    Room* room = lobby_.find_room(voter.room);
    if (!room || !room->vote.open) return;
    Vote& vote = room->vote;
    const Room::Member* member = room->find_member(voter.id);
    if (!member || !is_voter(*room, vote, *member)) return;
    // The first ballot is final: a second one is dropped without an answer, whichever way it goes.
    if (vote.yes.contains(voter.id) || vote.no.contains(voter.id)) return;
    (yes ? vote.yes : vote.no).insert(voter.id);
    const uint16_t number = room->number;
    tally_vote(number, false);
    room = lobby_.find_room(number);
    if (const Vote* open = find(number); open && room) send_vote_state(*room, *open, {});
}

void Votes::tally_vote(uint16_t number, bool time_is_up) {
    Room* room = lobby_.find_room(number);
    if (!room || !room->vote.open) return;
    // Closed before anything is sent or anyone leaves: leaving the room counts the vote again.
    const Vote vote = room->vote;
    // Counted afresh at each tally, so the majority follows the room: when 5 voters shrink to 3,
    // the yes votes needed drop from 3 to 2.
    const uint8_t count = voters(*room, vote);
    Peer* target = peers_.find_peer(vote.target);
    // Sends from the local copy, since the room's own vote has been cleared by then.
    const auto close = [&](const std::string& outcome) {
        room->vote = {};
        send_vote_state(*room, vote, outcome);
    };
    if (!target || !target->account || !room->find_member(vote.target)) return close("The vote ended: they left.");
    const uint8_t needed = needed_of(count);
    if (vote.yes.size() >= needed) {
        // Keyed by account rather than peer, so the entry does not depend on the connection. It is
        // written before the target leaves, while the room is sure to exist.
        room->kick_cooldowns[target->account->id] = clock_.now + removal_seconds;
        close(target->account->code_name + " was voted out of the room.");
        lobby_.leave_room(*target, "Your side voted you out of the room (for 10 minutes).");
        return;
    }
    // Goes on while enough voters have not said no for yes to reach the majority. With 5 voters
    // and 3 needed, two no votes leave it open (2 + 3 <= 5) and a third ends it. When time is up,
    // missing ballots count for nothing and the vote fails.
    if (!time_is_up && vote.no.size() + needed <= count) return;
    close("The vote to remove " + target->account->code_name + " failed.");
}

void Votes::send_vote_state(const Room& room, const Vote& vote, const std::string& outcome) {
    const auto name_of = [this](uint32_t id) {
        const Peer* peer = peers_.find_peer(id);
        return peer && peer->account ? peer->account->code_name : std::string();
    };
    brn::proto::VoteState state;
    state.active = outcome.empty();
    state.target = vote.target;
    state.target_name = name_of(vote.target);
    state.caller_name = name_of(vote.caller);
    state.voters = voters(room, vote);
    state.needed = needed_of(state.voters);
    state.yes = static_cast<uint8_t>(std::min<size_t>(vote.yes.size(), UINT8_MAX));
    state.no = static_cast<uint8_t>(std::min<size_t>(vote.no.size(), UINT8_MAX));
    state.seconds_left = static_cast<float>(std::max(0.0, vote.ends_at - clock_.now));
    state.outcome = outcome;
    for (const Room::Member& member : room.members) {
        if (member.side == Side::spectator) continue;
        if (vote.side != Side::none && member.side != vote.side) continue;
        // Worked out for each recipient, as the one state is reused for all of them. The target
        // gets the message too, but may not vote.
        state.may_vote = state.active && member.peer != vote.target && !vote.yes.contains(member.peer) &&
                         !vote.no.contains(member.peer);
        outbox_.send(member.peer, brn::proto::encode_vote_state(state));
    }
}

void Votes::tick_votes() {
    // Room numbers are gathered first because a tally may remove a room, which would upset a loop
    // still walking the lobby's rooms.
    std::vector<uint16_t> due;
    for (const auto& [number, room] : lobby_.rooms) {
        if (room.vote.open && clock_.now >= room.vote.ends_at) due.push_back(number);
    }
    for (const uint16_t number : due)
        tally_vote(number, true);
    for (auto& [number, room] : lobby_.rooms) {
        std::erase_if(room.kick_cooldowns, [this](const auto& entry) { return clock_.now >= entry.second; });
    }
}

}  // namespace brns
