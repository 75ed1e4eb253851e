// An account as the staff tools find it, at the account service or on a game server.
#pragma once

#include <cstdint>
#include <string>

#include "Common/Rules/Account/SoldierStats.h"
#include "Common/Rules/Roles.h"

namespace brn::proto {

constexpr int64_t banned_for_good = -1;

struct StaffAccount {
    std::string label;  // "#42 ann" from the service, "#42" from a game server
    std::string code_name;
    std::string clan;
    GlobalRole global_role = GlobalRole::player;
    uint32_t xp = 0;
    uint32_t sp = 0;
    SoldierStats stats;  // only kills, deaths, wins, losses and matches are sure to be sent
    uint64_t created = 0;
    uint64_t muted_until = 0;
    int64_t banned_until = 0;  // 0 when not banned
    std::string ban_reason;
    bool online = false;
    uint16_t weapons = 0;  // how many he owns
    uint16_t forces = 0;
    uint16_t items = 0;

    // Only a game server knows these.
    ServerRole role = ServerRole::player;
    uint64_t global_chat_muted_until = 0;

    // The JSON has "id" and "username" for the label, and "weapons" and "forces" as lists.
    static StaffAccount from_json(const eng::json::Value& value);

    bool operator==(const StaffAccount&) const = default;
};

}  // namespace brn::proto
