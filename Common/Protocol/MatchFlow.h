// The course of a match as the server tells it: its start, its rounds, its scores and its result.
// A `winner` of Side::none is a draw. Lists of soldiers are in ascending id.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "Common/Protocol/MatchFlags.h"
#include "Common/Protocol/Msg.h"
#include "Common/Rules/Loadout.h"
#include "Common/Rules/RoomSettings.h"
#include "Common/Rules/Sides.h"

namespace brn {

enum class RoundEndReason : uint8_t { wiped_out, time_up, mission_done, surrender };

// The sentence that the players read.
const char* round_end_text(RoundEndReason reason);

}  // namespace brn

namespace brn::proto {

struct MatchSoldier {
    uint32_t soldier = 0;
    std::string name;
    Side side = Side::red;
    uint8_t force = 0;
    Loadout loadout = empty_loadout;
    uint32_t xp = 0;  // what his rank mark is drawn from
    uint8_t name_colour = 0;
    std::vector<uint16_t> parts;  // worn
    uint16_t spray = 0;           // 0 for none
    uint16_t perks = 0;           // PerkBits
};

// Makes the client load the match.
struct MatchStart {
    RoomSettings settings;  // the sender empties the password
    uint32_t seed = 0;
    uint32_t soldier = 0;  // the receiver; 0 in a recording
    std::vector<MatchSoldier> soldiers;
};
Bytes encode_match_start(const MatchStart& start);
bool decode_match_start(ByteSpan message, MatchStart& start);

// Loading is over.
struct MatchBegins {
    uint32_t tick = 0;
};
Bytes encode_match_begins(const MatchBegins& begins);
bool decode_match_begins(ByteSpan message, MatchBegins& begins);

struct RoundStart {
    uint8_t round = 0;  // from 1
    float seconds_left = 0;
};
Bytes encode_round_start(const RoundStart& start);
bool decode_round_start(ByteSpan message, RoundStart& start);

struct RoundEnd {
    Side winner = Side::none;
    RoundEndReason reason = RoundEndReason::wiped_out;
    int red_rounds = 0;  // won so far; sent within 0..255
    int blue_rounds = 0;
};
Bytes encode_round_end(const RoundEnd& end);
bool decode_round_end(ByteSpan message, RoundEnd& end);

struct ScoreRow {
    uint32_t soldier = 0;
    uint16_t kills = 0;
    uint16_t deaths = 0;
    uint16_t assists = 0;
    uint16_t points = 0;
    uint16_t reserved = 0;                  // the scoreboard's ping column; our server sends 0
    std::array<uint16_t, 3> mode_scores{};  // under the game mode's score labels
    uint16_t head_shots = 0;
};

struct Scores {
    uint16_t red_score = 0;
    uint16_t blue_score = 0;
    std::vector<ScoreRow> rows;
};
Bytes encode_scores(const Scores& scores);
bool decode_scores(ByteSpan message, Scores& scores);

// What a match earned a player. The defaults are what the server sends until the account service has answered.
struct ResultRow {
    static constexpr uint8_t nothing_dropped = 255;

    uint32_t soldier = 0;
    uint32_t xp = 0;
    uint32_t sp = 0;
    bool ranked_up = false;
    uint8_t bags = 0;
    uint8_t dropped = nothing_dropped;
    uint16_t sp_pct = 100;
    uint16_t xp_pct = 100;
    bool won = false;
    uint16_t special = 0;
    uint8_t set = 0;
    uint16_t clan_points = 0;
    bool pending = true;
    bool xp_capped = false;
    uint8_t levels_left = 25;
};

struct MatchResult {
    Side winner = Side::none;
    uint32_t top_soldier = 0;  // in a mode without teams
    std::vector<ScoreRow> scores;
    std::vector<ResultRow> results;
    uint32_t recording = 0;    // its number; 0 when none was written
    bool no_progress = false;  // the match counts for nothing
};
Bytes encode_match_over(const MatchResult& result);
bool decode_match_over(ByteSpan message, MatchResult& result);

// The result rows again, once the account service has filled them in.
struct MatchRewards {
    std::vector<ResultRow> rows;
    std::string text;
};
Bytes encode_match_rewards(const MatchRewards& rewards);
bool decode_match_rewards(ByteSpan message, MatchRewards& rewards);

}  // namespace brn::proto
