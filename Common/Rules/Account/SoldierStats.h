// A soldier's record over all his matches: the "stats" object of the account service.
#pragma once

#include <cstdint>

#include "Engine/Core/Json.h"

namespace brn::proto {

struct SoldierStats {
    uint32_t kills = 0;
    uint32_t deaths = 0;
    uint32_t wins = 0;
    uint32_t losses = 0;
    uint32_t headshots = 0;
    uint32_t matches = 0;
    uint32_t forfeits = 0;
    uint32_t team_kills = 0;
    uint32_t missions = 0;
    uint32_t attended = 0;
    uint32_t rounds = 0;
    uint32_t survived = 0;
    uint64_t shots = 0;
    uint64_t hits = 0;

    static SoldierStats from_json(const eng::json::Value& value);
    eng::json::Value to_json() const;

    bool operator==(const SoldierStats&) const = default;
};

}  // namespace brn::proto
