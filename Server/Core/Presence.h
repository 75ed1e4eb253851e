// Telling the account service where each player is, and, on an official server, probing other servers for it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Server/Base/Peers.h"
#include "Server/Base/ServerClock.h"
#include "Server/Base/ServerOptions.h"

namespace eng::net {
class UdpSocket;
}

namespace brns {

class PlasLink;
class Queries;
struct PlasReply;

// What presence asks of the lobby. Each may be empty.
struct PresenceLobby {
    std::function<std::string(const Peer&)> where;
    std::function<bool(uint16_t room)> joinable;
};

class Presence {
public:
    static constexpr double pass_seconds = 0.5;

    Presence(const ServerOptions& options, const ServerClock& clock, PlasLink& plas, Peers& peers, Queries& queries);

    // Posts the players whose whereabouts changed, at most twice a second.
    void presence();
    // Reports the probes of the last round and asks for new jobs.
    void reach_checks(eng::net::UdpSocket& socket);
    void on_reach_jobs(eng::net::UdpSocket& socket, const PlasReply& reply);

    double last_pass = 0;
    double last_reach_check = long_ago;
    PresenceLobby lobby;

private:
    const ServerOptions& options_;
    const ServerClock& clock_;
    PlasLink& plas_;
    Peers& peers_;
    Queries& queries_;
};

}  // namespace brns
