// A clan's chain of command, and the rules for its name.
#include "Common/Rules/Clans.h"

#include "Common/Rules/Tables.h"

namespace brn {
namespace {

// Judges clan actions by comparing ranks as numbers, so `ClanRank` must stay in order from lowest
// to highest. An actor must first reach the action's minimum rank, and then, for actions on a
// member, stand high enough above the target. Names are checked separately.
constexpr const char* rank_names[] = {"Recruit", "Member", "Lieutenant", "Co-Owner", "Owner"};
constexpr size_t min_clan_name = 2;

ClanRank rank_needed(ClanAction action) {
    switch (action) {
        case ClanAction::notice:
        case ClanAction::mark:
        case ClanAction::open: return ClanRank::co_owner;
        case ClanAction::transfer:
        case ClanAction::disband: return ClanRank::owner;
        // Inviting, answering, removing, promoting and demoting land here, as would a newly added
        // action.
        default: return ClanRank::lieutenant;
    }
}

bool fits_clan_name(char c) {
    const bool is_letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    return is_letter || (c >= '0' && c <= '9') || c == ' ' || c == '_' || c == '-';
}

}  // namespace

const char* clan_rank_name(ClanRank rank) {
    return row_or_first(rank_names, rank);
}

bool clan_can(ClanRank actor, ClanAction action, ClanRank target) {
    if (actor < rank_needed(action)) return false;
    switch (action) {
        case ClanAction::remove: return target < actor;
        // The new rank must still be below the actor's. A co-owner (3) can raise a member (1 + 1 <
        // 3) but not a lieutenant (2 + 1 = 3), and promotion never makes an owner.
        case ClanAction::promote: return static_cast<int>(target) + 1 < static_cast<int>(actor);
        case ClanAction::demote: return target < actor && target > ClanRank::recruit;
        default: return true;
    }
}

bool check_clan_name(std::string_view name, std::string* why) {
    if (name.size() < min_clan_name || name.size() > max_clan_name) {
        return refuse(why, "A clan name is 2 to 12 characters.");
    }
    if (name.starts_with(' ') || name.ends_with(' ') || name.find("  ") != std::string_view::npos) {
        return refuse(why, "Spaces go between words in a clan name.");
    }
    if (!std::ranges::all_of(name, fits_clan_name)) {
        return refuse(why, "Use letters, digits, spaces, _ and - in a clan name.");
    }
    return true;
}

}  // namespace brn
