// Every change is followed by a fresh copy of the rewards.
#include "Game/Session/RewardsDesk.h"

#include "Engine/Core/JsonObject.h"
#include "Game/Session/Account.h"
#include "Game/Session/ReplyNotice.h"
#include "Game/Session/ServiceStatus.h"

namespace brn {

void RewardsDesk::request_rewards() {
    if (!account_.signed_in) return;
    plas_.get(PlasCall::rewards, [this](const PlReply& reply) {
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
        box_result = proto::BoxResult::from_json(reply.result(), box);
        if (!reply.succeeded()) box_result->text = reply.message();
        follow_change(reply);
    });
}

void RewardsDesk::follow_change(const PlReply& reply) {
    account_.apply_reply_me(reply);
    if (reply.succeeded()) request_rewards();
}

}  // namespace brn
