// Who may do what in a clan, and what a clan may be called.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Common/Rules/Names.h"

namespace brn {

enum class ClanRank : uint8_t { recruit, member, lieutenant, co_owner, owner };
const char* clan_rank_name(ClanRank rank);

enum class ClanAction : uint8_t {
    invite,
    answer,  // applications
    remove,
    promote,
    demote,
    notice,
    mark,
    open,  // or close
    transfer,
    disband,
};

// The target's rank matters only for removing, promoting and demoting.
bool clan_can(ClanRank actor, ClanAction action, ClanRank target = ClanRank::recruit);

// A refusal's reason is a sentence for the player.
bool check_clan_name(std::string_view name, std::string* why = nullptr);

}  // namespace brn
