// How a registered server tells the account service that it lives and what it offers, and how the service steers
// it: tier, listing, owner, event bonuses, the makers' shop and staff commands.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Common/Rules/Shop/ShopConfig.h"
#include "Engine/Core/Json.h"
#include "Server/Base/Outbox.h"
#include "Server/Base/Peers.h"
#include "Server/Base/ServerClock.h"
#include "Server/Base/ServerOptions.h"
#include "Server/Base/ServiceState.h"

namespace brns {

class AccountStore;
struct Account;
class PackStore;
class PlasLink;
struct PlasReply;

// What the heartbeat reaches of the lobby. Each may be empty.
struct HeartbeatLobby {
    std::function<size_t()> channel_count;
    std::function<bool(uint16_t room)> close_room;  // false when there is no such room
    std::function<bool(uint16_t room)> end_match;
    std::function<void()> apply_pl_shop;  // the makers' shop has changed
    std::function<void()> roles_changed;  // the owner has changed
};

class Heartbeat {
public:
    static constexpr size_t max_staff_log = 500;

    Heartbeat(ServerOptions& options, const ServerClock& clock, PlasLink& plas, Peers& peers, Outbox& outbox,
              AccountStore& accounts, const PackStore& packs, ServiceState& service);

    // Skips while an earlier heartbeat is unanswered, unless forced.
    void heartbeat(bool force, uint16_t port);
    // Once a tick.
    void tick(uint16_t port);

    // Logs a staff action and keeps it for the next heartbeat, up to max_staff_log of them.
    void staff_log(const Account& actor, const Account* target, const std::string& action, const std::string& why,
                   const std::string& detail);

    double last_heartbeat = long_ago;
    double started_at = 0;
    bool heartbeat_waiting = false;
    brn::ShopConfig pl_shop;
    uint32_t pl_shop_rev = 0;
    HeartbeatLobby lobby;

    eng::json::Value body(uint16_t port) const;
    void on_heartbeat(const PlasReply& reply);
    void run_staff_command(const eng::json::Value& command, eng::json::Value& result);

private:
    void fetch_pl_shop(uint32_t revision);

    ServerOptions& options_;
    const ServerClock& clock_;
    PlasLink& plas_;
    Peers& peers_;
    Outbox& outbox_;
    AccountStore& accounts_;
    const PackStore& packs_;
    ServiceState& service_;
    uint16_t port_ = 0;
    eng::json::Value staff_log_;     // an array
    eng::json::Value commands_done;  // an array
};

}  // namespace brns
