// The queue to the match world, and the result with the rewards that follow it.
#include "Game/Session/MatchFeed.h"

#include "Common/Protocol/MatchActions.h"
#include "Game/Session/ServerLink.h"

namespace brn {
namespace {

// Holds the server's match messages until the match world takes them, sends the player's match
// actions, and joins the rewards to the result. A new start clears whatever the last match left.
// Rewards are merged by soldier: with result rows for 5 and 8 and rewards for 8 and 9, row 8 is
// replaced and 9 is added at the end.
void merge_row(std::vector<proto::ResultRow>& rows, const proto::ResultRow& reward) {
    bool listed = false;
    for (proto::ResultRow& row : rows) {
        if (row.soldier != reward.soldier) continue;
        row = reward;
        listed = true;
    }
    if (!listed) rows.push_back(reward);
}

}  // namespace

void MatchFeed::match_loaded() {
    link_.send_message(proto::encode_loaded());
}

void MatchFeed::leave_match() {
    link_.send_message(proto::encode_leave_match());
}

void MatchFeed::send_shot(const proto::Shoot& shot, bool reliable) {
    link_.send_message(proto::encode_shoot(shot), reliable);
}

void MatchFeed::send_cannon(const proto::CannonCommand& command, bool reliable) {
    link_.send_message(proto::encode_cannon(command), reliable);
}

void MatchFeed::send_undead_class(Undead kind) {
    link_.send_message(proto::encode_undead_class({kind}));
}

void MatchFeed::enqueue(eng::ByteSpan message, double arrived) {
    // The span only views the message, so its bytes are copied into the queue.
    match_queue.push_back({{message.begin(), message.end()}, arrived});
    if (match_queue.size() > max_queued) match_queue.pop_front();
}

void MatchFeed::on_match_start(proto::MatchStart start) {
    match_start = std::move(start);
    match_queue.clear();
    match_result.reset();
    match_rewards.reset();
}

void MatchFeed::on_match_rewards(proto::MatchRewards rewards) {
    // Without a result there is nothing to merge into, and the rewards are just kept.
    if (match_result) {
        for (const proto::ResultRow& reward : rewards.rows) {
            merge_row(match_result->results, reward);
        }
    }
    match_rewards = std::move(rewards);
}

// The result and the rewards stay, so they can still be shown after the room is left.
void MatchFeed::on_left_room() {
    match_start.reset();
    match_queue.clear();
}

void MatchFeed::on_disconnected() {
    on_left_room();
    match_rewards.reset();
}

}  // namespace brn
