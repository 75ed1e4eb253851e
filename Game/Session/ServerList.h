// The game servers that the account service lists, then those that the player added, and the pings to all of them.
#pragma once

#include <string>
#include <vector>

#include "Engine/Net/Address.h"
#include "Engine/Net/UdpSocket.h"
#include "Game/Session/ServerEntry.h"

namespace brn {

namespace proto {
struct QueryAnswer;
}
class PlasClient;
class ServiceStatus;
struct PlReply;

class ServerList {
public:
    ServerList(PlasClient& plas, ServiceStatus& status, const double& clock)
        : plas_(plas), status_(status), clock_(clock) {}

    std::vector<ServerEntry> servers;  // the application appends and removes the `added` ones
    bool servers_busy = false;
    std::string servers_error;  // of the latest request; the list is then the old one
    double servers_asked_at = -1000;

    void request_servers(double now);
    // Blocks while a host name is looked up.
    void ping_server(const ServerEntry& server, double now);
    void ping_all(double now);

    // ---- For the Session

    void read_answers(double now);
    void keep_only_added();

private:
    struct PendingPing {
        eng::net::Address to;
        uint64_t nonce = 0;
        double sent_at = 0;
        uint64_t server_id = 0;
        std::string address;  // finds the entries that have no id
    };

    void fetch_servers();
    void on_servers(const PlReply& reply);
    std::vector<ServerEntry> read_listed(const eng::json::Value& records) const;
    void on_answer(const eng::net::Address& from, const proto::QueryAnswer& answer, double now);

    PlasClient& plas_;
    ServiceStatus& status_;
    const double& clock_;
    eng::net::UdpSocket ping_socket;
    std::vector<PendingPing> pending_pings;
};

}  // namespace brn
