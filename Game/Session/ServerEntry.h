// One row of the server list: what the account service says of a server, and what the server answered to a ping.
#pragma once

#include <cstdint>
#include <string>

#include "Common/Protocol/JoinMessages.h"

namespace eng::json {
class Value;
}

namespace brn {

struct SavedServer;

struct ServerEntry {
    static constexpr int32_t no_ping = -1;
    static constexpr size_t max_name = 48;

    uint64_t id = 0;  // 0 for a server that the account service does not list
    std::string name;
    std::string region;
    std::string description;
    std::string owner;
    std::string motd;
    std::string address;  // a host name or an IPv4 address
    uint16_t port = proto::default_port;
    proto::ServerTier tier = proto::ServerTier::unverified;
    bool official = false;
    bool locked = false;  // it has a password
    bool local = false;   // "This PC"
    bool added = false;   // the player typed it in
    uint16_t players = 0;
    uint16_t slots = 0;
    uint8_t min_rank = 0;
    std::string manifest;
    uint32_t pack_bytes = 0;
    uint32_t build = 0;
    int32_t ping_ms = no_ping;
    bool answered = false;
    std::string busiest_map;

    // "host:port", as Session::connect takes it.
    std::string address_text() const;

    static ServerEntry from_saved(const SavedServer& saved);
};

// From the account service's record of a server.
ServerEntry parse_server_entry(const eng::json::Value& record);

}  // namespace brn
