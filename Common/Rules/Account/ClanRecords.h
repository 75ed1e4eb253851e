// Clans as the account service describes them. Times are seconds since 1970.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Common/Rules/ClanMark.h"
#include "Common/Rules/Clans.h"
#include "Engine/Core/Json.h"

namespace brn::proto {

constexpr size_t max_clan_notice = 80;

// One row of "/v1/clans".
struct ClanListing {
    std::string name;
    std::string owner;
    std::string founded;  // a date, as the service writes it
    std::string notice;
    uint16_t members = 0;
    uint16_t online = 0;
    bool open = false;  // anybody may join at once; otherwise by application or invitation
    ClanMark mark;
    uint32_t wins = 0;
    uint32_t losses = 0;
    uint32_t draws = 0;
    uint32_t points = 0;
    uint16_t rank = 0;  // among clans

    bool operator==(const ClanListing&) const = default;
};

// Both take the whole answer, {"clans": [...]}.
std::vector<ClanListing> read_clan_listings(const eng::json::Value& value);
eng::json::Value write_clan_listings(const std::vector<ClanListing>& clans);

struct ClanInvite {
    std::string clan;
    std::string from;
    ClanMark mark;
    uint16_t members = 0;

    static ClanInvite from_json(const eng::json::Value& value);
    eng::json::Value to_json() const;

    bool operator==(const ClanInvite&) const = default;
};

struct ClanMember {
    std::string name;
    uint32_t xp = 0;
    bool online = false;
    ClanRank rank = ClanRank::recruit;
    uint64_t joined = 0;

    bool operator==(const ClanMember&) const = default;
};

struct ClanApplicant {
    std::string name;
    uint32_t xp = 0;
    uint64_t time = 0;
    bool online = false;

    bool operator==(const ClanApplicant&) const = default;
};

struct ClanLogLine {
    uint64_t time = 0;
    std::string text;

    bool operator==(const ClanLogLine&) const = default;
};

// The player's own clan, "/v1/clan".
struct ClanState {
    bool member = false;  // without it, only `applied` is filled
    std::string name;
    std::string master;  // its owner
    std::string notice;
    std::string founded;
    ClanMark mark;
    std::vector<ClanMember> members;
    ClanRank my_rank = ClanRank::recruit;
    std::vector<ClanApplicant> applicants;
    std::vector<ClanLogLine> log;
    std::string applied;  // the clan that the player has applied to
    bool open = false;
    uint32_t wins = 0;
    uint32_t losses = 0;
    uint32_t draws = 0;
    uint32_t points = 0;
    uint16_t rank = 0;

    // The answer to a player without a clan may carry an "invite"; `invite` is touched only then.
    static ClanState from_json(const eng::json::Value& value, std::optional<ClanInvite>* invite = nullptr);
    eng::json::Value to_json() const;

    bool operator==(const ClanState&) const = default;
};

}  // namespace brn::proto
