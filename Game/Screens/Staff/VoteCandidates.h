// Whom a player can name in the report and kick-vote dialogs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace brn {

class Lobby;

struct VoteCandidate {
    uint32_t soldier = 0;
    std::string code_name;
    bool may_be_voted = false;
    std::string why_not;  // empty when he may be voted on
};

// In a room its other members, in the room's order; in the lobby every other player there, none of whom may be voted
// on.
std::vector<VoteCandidate> vote_candidates(const Lobby& lobby, uint32_t my_soldier);

}  // namespace brn
