// A soldier's ID card: what any player may know of him.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Common/Rules/Account/SoldierStats.h"
#include "Common/Rules/ClanMark.h"
#include "Common/Rules/Loadout.h"

namespace brn::proto {

constexpr size_t max_card_message = 60;

struct IdCard {
    bool found = false;  // without it, only the code name is filled
    std::string code_name;
    std::string clan;
    ClanMark clan_mark;
    std::string message;
    uint32_t xp = 0;
    uint8_t name_colour = 0;
    uint8_t clan_colour = 0;
    bool online = false;
    uint16_t room = 0;
    std::string where;
    SoldierStats stats;
    uint8_t force = 0;
    Loadout loadout = empty_loadout;
    std::vector<uint16_t> parts;

    // `asked_name` stands in for an answer that names nobody.
    static IdCard from_json(const eng::json::Value& value, std::string_view asked_name);
    eng::json::Value to_json() const;

    bool operator==(const IdCard&) const = default;
};

}  // namespace brn::proto
