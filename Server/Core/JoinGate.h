// The way from a connection to the lobby: hello, ticket, profile, admission, packs, welcome; and the way out.
//
//   client: connect  hello        ticket                                             packs_ready
//   server:          server_info  (profile from the service, his file here read)  manifest     welcome, lobby
//
// His file is read on the disk's thread, behind the writes of it under way, so a join waits for a slow disk as it
// waits for the service, and the tick does not.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "Common/Protocol/JoinMessages.h"
#include "Server/Base/Outbox.h"
#include "Server/Base/Peers.h"
#include "Server/Base/ServerClock.h"
#include "Server/Base/ServerOptions.h"
#include "Server/Base/ServiceState.h"

namespace brns {

class AccountStore;
class PackSender;
class PackStore;
class PlasLink;
struct Account;

// What the lobby does at the edges of a stay. Each may be empty.
struct JoinLobby {
    std::function<void(Peer&)> entered;             // after the welcome
    std::function<void(Peer&)> refreshed;           // a fresh profile came for a lobby peer
    std::function<void(Peer&)> leaving;             // before the peer record goes
    std::function<std::string(Account&)> ban_text;  // empty when not banned here; clears a ban that has run out
};

class JoinGate {
public:
    JoinGate(const ServerOptions& options, const ServerClock& clock, Outbox& outbox, Peers& peers,
             AccountStore& accounts, PlasLink& plas, PackSender& pack_sender, const PackStore& packs,
             const ServiceState& service);

    void on_hello(Peer& peer);
    void on_ticket(Peer& peer, const brn::proto::JoinTicket& ticket);
    void fetch_profile(uint32_t peer, uint64_t account, bool joining);
    void on_packs_ready(Peer& peer, const brn::proto::PacksReady& ready);
    void on_disconnect(uint32_t peer);

    // Once a tick: peers that have not reached the lobby in time, unless they are downloading packs.
    void drop_slow_joiners();
    // Nonces are remembered until two minutes after their ticket ran out.
    void forget_used_tickets();
    size_t used_tickets() const { return used_tickets_.size(); }

    JoinLobby lobby;

private:
    void on_profile(uint32_t peer_id, uint64_t account_id, bool joining, int32_t status, const std::string& error,
                    const eng::json::Value& body);
    // The profile is merged into the account: what the answer asks of the peer, if the peer is still there.
    void on_merged(uint32_t peer_id, uint64_t account_id, bool joining, bool banned, Account* account);
    void admit(Peer& peer);
    bool within_limits(Peer& peer, const Account& account);
    void on_joined(Peer& peer);
    void drop_other_sign_ins(const Peer& peer);

    const ServerOptions& options_;
    const ServerClock& clock_;
    Outbox& outbox_;
    Peers& peers_;
    AccountStore& accounts_;
    PlasLink& plas_;
    PackSender& pack_sender_;
    const PackStore& packs_;
    const ServiceState& service_;
    std::unordered_map<std::string, uint64_t> used_tickets_;  // nonce to expiry
    double next_slow_check_ = 0;
};

}  // namespace brns
