// The player's daily rewards, quests and gift boxes at the account service.
#pragma once

#include <optional>

#include "Common/Rules/Account/Operations.h"
#include "Common/Rules/Account/Results.h"
#include "Common/Rules/Rewards/RewardsState.h"

namespace brn {

class Account;
class PlasClient;
class ServiceStatus;
struct PlReply;
struct SessionEvents;

// Something waits to be collected: the day's sign-in, a reached hour of play, a finished quest, or a box.
bool rewards_waiting(const std::optional<proto::Rewards>& rewards);

class RewardsDesk {
public:
    RewardsDesk(PlasClient& plas, Account& account, ServiceStatus& status, SessionEvents& events, const double& clock)
        : plas_(plas), account_(account), status_(status), events_(events), clock_(clock) {}

    std::optional<proto::Rewards> rewards;
    double rewards_at = 0;                       // when they arrived
    std::optional<proto::BoxOpened> box_result;  // of the latest opening, until the screen that shows it empties it

    void request_rewards();
    // `index` is the play step or the quest. The outcome is a notice.
    void claim_reward(proto::ClaimKind kind, uint8_t index);
    void open_box(uint8_t box);

private:
    void follow_change(const PlReply& reply);

    PlasClient& plas_;
    Account& account_;
    ServiceStatus& status_;
    SessionEvents& events_;
    const double& clock_;
};

}  // namespace brn
