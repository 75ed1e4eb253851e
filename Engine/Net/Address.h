// An IPv4 endpoint, and finding one from what a player types.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace eng::net {

constexpr uint32_t any_ip = 0;
constexpr uint32_t loopback_ip = 0x7F000001;

// Both numbers are in host byte order. The zero address stands for no address.
struct Address {
    uint32_t ip = 0;
    uint16_t port = 0;

    bool operator==(const Address&) const = default;

    // Anywhere in 127.0.0.0/8.
    bool is_loopback() const { return ip >> 24 == loopback_ip >> 24; }
};

std::string ip_text(uint32_t ip);               // "10.0.0.5"
std::string to_string(const Address& address);  // "10.0.0.5:9000"

// Reads "host" or "host:port"; an empty host is this machine. Blocks while a name is looked up.
// Empty when a written port is not 1..65535 or the host is not found.
std::optional<Address> resolve(std::string_view text, uint16_t default_port);

}  // namespace eng::net

template <>
struct std::hash<eng::net::Address> {
    size_t operator()(const eng::net::Address& address) const noexcept {
        return (static_cast<size_t>(address.ip) << 16) ^ address.port;
    }
};
