// What came of a request: the account service answers these in JSON, and a game server sends the first two as messages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Common/Rules/Account/Operations.h"
#include "Common/Rules/Rewards/Boxes.h"
#include "Common/Rules/Shop/Prizes.h"
#include "Common/Rules/Weapons.h"
#include "Engine/Core/Json.h"

namespace brn::proto {

constexpr size_t max_result_text = 160;

// Of mending, selling, opening a gift and the like.
struct ServiceResult {
    RequestOp op = RequestOp::shop_config;
    bool ok = false;
    uint16_t weapon = no_weapon;  // the thing that it concerned
    std::string text;

    // The answer's own "weapon" counts only when the caller names none.
    static ServiceResult from_json(const eng::json::Value& value, RequestOp op, uint16_t weapon = no_weapon);
    eng::json::Value to_json() const;

    bool operator==(const ServiceResult&) const = default;
};

// Of turning a capsule machine, or opening a duffle bag.
struct CapsuleResult {
    uint16_t item = 0;  // the machine or the bag
    bool ok = false;
    Prize prize;
    std::string text;

    static CapsuleResult from_json(const eng::json::Value& value, uint16_t item);
    eng::json::Value to_json() const;

    bool operator==(const CapsuleResult&) const = default;
};

// Of opening a reward box.
struct BoxOpened {
    uint8_t box = 0;
    bool ok = false;
    RewardKind kind = RewardKind::sp;
    uint32_t amount = 0;  // SP, XP, days or boxes
    uint16_t item = 0;    // the weapon, part or box that came out
    std::string text;

    static BoxOpened from_json(const eng::json::Value& value, uint8_t box);
    eng::json::Value to_json() const;

    bool operator==(const BoxOpened&) const = default;
};

}  // namespace brn::proto
