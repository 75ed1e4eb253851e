// What a match is told when it is made: plain copies, so that it needs no room, peer or account.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Common/Rules/Loadout.h"
#include "Common/Rules/Parts.h"
#include "Common/Rules/RoomSettings.h"
#include "Common/Rules/Sides.h"

namespace brns {

// A room member with an account, as he enters the match. Whatever has expired is already left out.
struct Entrant {
    uint32_t id = 0;  // his connection's
    uint64_t account = 0;
    std::string name;
    brn::Side side = brn::Side::red;
    uint8_t seat = 0;
    uint8_t force = 0;
    brn::Loadout loadout = brn::empty_loadout;
    bool primary_worn_out = false;  // durability 0
    bool secondary_worn_out = false;
    std::vector<uint16_t> parts;        // worn, for this force
    std::vector<brn::ItemType> boosts;  // the effect of each boost that he holds
    uint8_t name_colour = 0;
    uint32_t shown_xp = 0;
    uint16_t spray = 0;  // 0 unless he still holds it

    // The event that the account service last announced.
    uint32_t event_xp_pct = 100;
    uint32_t event_sp_pct = 100;
};

// From which counts on a player is reported to the staff.
struct AnticheatLimits {
    uint32_t report_min_kills = 10;
    float report_headshot_share = 0.8f;
    float report_hit_share = 0.85f;
    uint32_t report_swing_headshots = 3;
    uint32_t report_impossible_moves = 6;
    uint32_t report_hidden_hits = 4;
};

// A number from the system's random source.
uint32_t random_seed();

struct MatchSetup {
    uint32_t match_id = 0;  // the server's next match number
    uint32_t room = 0;
    brn::proto::RoomSettings settings;  // with `map` set to the one that is played
    AnticheatLimits anticheat;
    bool no_progress = false;          // the match counts for nothing
    bool has_server_identity = false;  // the account service takes this server's reports

    std::filesystem::path recording_path;  // empty for no recording
    std::string server_name;
    std::string manifest;
    std::vector<std::string> pack_keys;

    uint32_t seed = random_seed();         // the clients are told this one
    uint32_t secret_seed = random_seed();  // for the luck that they must not foresee
};

}  // namespace brns
