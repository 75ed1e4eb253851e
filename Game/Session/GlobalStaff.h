// What the makers' staff do across all servers. The account service checks every role; outcomes arrive in the events'
// staff_results.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Common/Protocol/JoinMessages.h"
#include "Common/Rules/Account/Operations.h"
#include "Common/Rules/Account/StaffAccount.h"
#include "Common/Rules/Rewards/RewardsConfig.h"
#include "Game/Session/PlasCalls.h"

namespace brn {

class PlasClient;
class RewardsDesk;
struct PlReply;
struct SessionEvents;

namespace proto {

// A registered game server, as staff see it.
struct StaffServer {
    enum class State : uint8_t { open, revoked, closed };

    uint64_t id = 0;
    std::string name;
    std::string owner;
    std::string address;  // with its port
    std::string reach_note;
    ServerTier tier = ServerTier::unverified;
    State state = State::open;
    uint16_t players = 0;
    uint64_t last_beat = 0;  // service time
    bool reachable = false;
};

}  // namespace proto

class GlobalStaff {
public:
    GlobalStaff(PlasClient& plas, std::optional<proto::StaffAccount>& staff_account, RewardsDesk& rewards,
                SessionEvents& events, const double& clock)
        : plas_(plas), staff_account_(staff_account), rewards_(rewards), events_(events), clock_(clock) {}

    std::optional<std::vector<proto::StaffServer>> staff_servers;
    std::optional<RewardsConfig> staff_rewards;
    double staff_rewards_at = 0;  // when it arrived
    // How the last save of the rewards ended; whoever reads an answer puts it back to none.
    enum class SaveOutcome : uint8_t { none, waiting, accepted, refused };
    SaveOutcome staff_rewards_save = SaveOutcome::none;

    // These fill Moderation::staff_account. An `account` is its number in decimal.
    void global_staff_find(const std::string& name_start);
    void global_staff_action(const std::string& account, proto::StaffOp op, uint32_t seconds, const std::string& reason,
                             GlobalRole role = GlobalRole::player);
    void global_staff_edit(const std::string& account, proto::AccountField field, uint32_t value,
                           const std::string& text);
    // `checked` is the note of what was verified. The temporary password is in the result's text, and nowhere else.
    void global_staff_reset_password(const std::string& account, const std::string& checked);

    void global_staff_servers();
    // `op` is "tier", "keep_open" (with a tier of 1 or 0 for on and off), "revoke", "restore" or "close".
    void global_staff_server(uint64_t server, const std::string& op, const std::string& reason, uint32_t tier);
    // `command` is "broadcast" or "unlist"; it reaches the server with its next heartbeat.
    void global_staff_command(uint64_t server, const std::string& command, const std::string& text,
                              uint64_t account = 0, uint16_t room = 0);

    void staff_request_rewards();
    void staff_save_rewards(const RewardsConfig& config);

private:
    void report(bool ok, std::string text);
    // False after a failure, which it has reported.
    bool check(const PlReply& reply);
    void post_account_change(PlasCall call, const eng::json::Value& body);
    void on_found(const eng::json::Value& results);
    // False when the body holds no configuration.
    bool apply_rewards(const eng::json::Value& body);

    PlasClient& plas_;
    std::optional<proto::StaffAccount>& staff_account_;
    RewardsDesk& rewards_;
    SessionEvents& events_;
    const double& clock_;
};

}  // namespace brn
