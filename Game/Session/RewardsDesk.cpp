// Every change is followed by a fresh copy of the rewards.
#include "Game/Session/RewardsDesk.h"

#include <algorithm>

#include "Engine/Core/JsonObject.h"
#include "Game/Session/Account.h"
#include "Game/Session/ReplyNotice.h"
#include "Game/Session/ServiceStatus.h"

namespace brn {

// Keeps a copy of the player's rewards, and works out from it whether something waits to be
// collected. Claims and box openings are posted to the service, and the copy is not altered on the
// spot: their replies go through follow_change, which hands the reply to the account and, on
// success, requests the rewards again.
bool rewards_waiting(const std::optional<proto::Rewards>& rewards) {
    if (!rewards) return false;
    if (!rewards->signed_today) return true;
    // Bit i of play_claimed marks step i as collected. With 70 minutes played, steps at 30 and 60,
    // and play_claimed at 0b01, step 0 is passed over and step 1 gives true.
    for (size_t i = 0; i < rewards->play.size() && i < proto::claimable_play_steps; ++i) {
        if (rewards->minutes >= rewards->play[i].minutes && (rewards->play_claimed & (1u << i)) == 0) return true;
    }
    for (const proto::QuestState& quest : rewards->quests) {
        if (!quest.claimed && quest.progress >= quest.def.target) return true;
    }
    return std::ranges::any_of(rewards->boxes, [](uint16_t count) { return count > 0; });
}

void RewardsDesk::request_rewards() {
    if (!account_.signed_in) return;
    plas_.get(PlasCall::rewards, [this](const PlReply& reply) {
        // A failed reply leaves the old copy and its arrival time as they were.
        if (!reply.succeeded()) return;
        rewards = proto::Rewards::from_json(reply.json);
        rewards_at = clock_;
        status_.apply_time(reply.json.get("now"));
    });
}

void RewardsDesk::claim_reward(proto::ClaimKind kind, uint8_t index) {
    const eng::json::Value body = eng::json::object({{"kind", claim_kind_name(kind)}, {"index", index}});
    plas_.pl_post(PlasCall::claim_reward, body, [this](const PlReply& reply) {
        notify_of(reply, events_);
        follow_change(reply);
    });
}

void RewardsDesk::open_box(uint8_t box) {
    plas_.pl_post(PlasCall::open_box, eng::json::object({{"box", box}}), [this, box](const PlReply& reply) {
        box_result = proto::BoxOpened::from_json(reply.result(), box);
        // A failed opening still leaves a result, with the reply's message as its text.
        if (!reply.succeeded()) box_result->text = reply.message();
        follow_change(reply);
    });
}

void RewardsDesk::follow_change(const PlReply& reply) {
    account_.apply_reply_me(reply);
    if (reply.succeeded()) request_rewards();
}

}  // namespace brn
