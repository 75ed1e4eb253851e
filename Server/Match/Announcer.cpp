/*
 * Sends a match's messages to its human players through the host, and copies those meant for
 * everyone into the recording. Score, event and reward messages are encoded here from the match
 * state, and the last two also update the soldier's count of missions.
 */
#include "Server/Match/Announcer.h"

#include <algorithm>
#include <utility>

#include "Common/Protocol/MatchEvents.h"
#include "Server/Match/MatchHost.h"
#include "Server/Match/MatchState.h"
#include "Server/Match/Recorder.h"

namespace brns {
namespace {

using brn::ModeEventType;

// Keeps the total within the 16 bits it is stored in, which end at 65535.
constexpr uint32_t max_special_points = 60000;

constexpr ModeEventType mission_events[] = {
    ModeEventType::bomb_planted, ModeEventType::bomb_defused,   ModeEventType::item_home,
    ModeEventType::escaped,      ModeEventType::point_captured, ModeEventType::pirate_point_captured,
    ModeEventType::treasure,     ModeEventType::station_used,
};

}  // namespace

void Announcer::send(const Soldier& to, eng::ByteSpan message, Delivery delivery) {
    if (!to.bot) host_.send(to.id, message, delivery == Delivery::reliable);
}

// The buffer is moved to the host, so the caller must not use its contents afterwards; for a bot
// it is left unsent.
void Announcer::send(const Soldier& to, eng::Bytes&& message, Delivery delivery) {
    if (!to.bot) host_.send_owned(to.id, std::move(message), delivery == Delivery::reliable);
}

eng::Bytes Announcer::message_buffer() {
    return host_.message_buffer();
}

// The excepted soldier is only left out of the sending; the recording gets the message once,
// however many players there are.
void Announcer::broadcast(eng::ByteSpan message, uint32_t except) {
    for (const Soldier& soldier : match_.present()) {
        if (soldier.id != except) send(soldier, message);
    }
    record(message);
}

void Announcer::record(eng::ByteSpan message) {
    recorder_.record(message);
}

void Announcer::send_scores() {
    broadcast(brn::proto::encode_scores({match_.red_score, match_.blue_score, score_rows(match_)}));
}

void Announcer::send_mode_event(const brn::proto::ModeEvent& event) {
    broadcast(brn::proto::encode_mode_event(event));
    // Set for every event, whether or not a soldier is behind it.
    match_.objects_changed = true;
    // An event may name no soldier of this match, hence the null check before the count.
    Soldier* soldier = match_.find_soldier(event.soldier);
    if (soldier && std::ranges::count(mission_events, event.type) > 0) add_to(soldier->missions);
}

// Those who have left, spectators and soldiers in training get neither points nor a mission.
void Announcer::send_special_points(Soldier& soldier, brn::SpecialTask task) {
    if (soldier.left || soldier.is_spectator() || match_.is_training()) return;
    const uint32_t points = brn::special_point(task).sp;
    // The sum is capped before it is narrowed to 16 bits: 59990 and 50 more give 60000. The
    // message below still names the full 50.
    soldier.special_points = static_cast<uint16_t>(std::min(max_special_points, soldier.special_points + points));
    add_to(soldier.missions);
    send(soldier, brn::proto::encode_special_points({soldier.id, task, static_cast<uint16_t>(points)}));
}

// Only soldiers still present get a row, so one who leaves drops out of the next scores sent.
std::vector<brn::proto::ScoreRow> score_rows(const MatchState& match) {
    std::vector<brn::proto::ScoreRow> rows;
    for (const Soldier& soldier : match.present()) {
        rows.push_back({
            .soldier = soldier.id,
            .kills = soldier.kills,
            .deaths = soldier.deaths,
            .assists = soldier.assists,
            .points = soldier.score,
            .mode_scores = soldier.mode_scores,
            .head_shots = soldier.head_shots,
        });
    }
    return rows;
}

}  // namespace brns
