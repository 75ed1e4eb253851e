/*
 * Builds a new list on each call, either from the room's members, with a reason beside those who
 * can't be voted on, or, without a room, from the lobby's players, who all get the same reason.
 */
#include "Game/Screens/Staff/VoteCandidates.h"

#include <algorithm>

#include "Common/Rules/Modes.h"
#include "Game/Session/Lobby.h"

namespace brn {

std::vector<VoteCandidate> vote_candidates(const Lobby& lobby, uint32_t my_soldier) {
    std::vector<VoteCandidate> candidates;
    if (lobby.room) {
        const std::vector<proto::RoomMember>& members = lobby.room->members;
        const auto me = std::ranges::find(members, my_soldier, &proto::RoomMember::id);
        // False too when the player is not among the members, which keeps `me` from being read
        // below when it is the end iterator.
        const bool sides_count = me != members.end() && mode_info(lobby.room->settings.mode).team;
        for (const proto::RoomMember& member : members) {
            if (member.id == my_soldier) continue;
            VoteCandidate candidate{member.id, member.code_name, false, {}};
            // Tested before the sides, so a spectator is always shown as observing.
            if (member.side == Side::spectator) {
                candidate.why_not = "observing";
            } else if (sides_count && member.side != me->side) {
                candidate.why_not = "the other side";
            }
            // Follows from the reason, so the two can't disagree.
            candidate.may_be_voted = candidate.why_not.empty();
            candidates.push_back(std::move(candidate));
        }
        return candidates;
    }
    for (const auto& [id, player] : lobby.players) {
        if (id == my_soldier) continue;
        candidates.push_back({id, player.code_name, false, "not in your room"});
    }
    return candidates;
}

}  // namespace brn
