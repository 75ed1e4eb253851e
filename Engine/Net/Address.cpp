// Addresses to text and back.
#include "Engine/Net/Address.h"

#include <cstdlib>

#include "Engine/Core/Text.h"
#include "Engine/Net/SystemSockets.h"
#include "Engine/Net/UdpSocket.h"

namespace eng::net {

std::string ip_text(uint32_t ip) {
    // The first number is the highest byte, so 0x7F000001 becomes 127.0.0.1.
    return stringf("%u.%u.%u.%u", ip >> 24, (ip >> 16) & 0xFF, (ip >> 8) & 0xFF, ip & 0xFF);
}

std::string to_string(const Address& address) {
    return ip_text(address.ip) + ":" + std::to_string(address.port);
}

std::optional<Address> resolve(std::string_view text, uint16_t default_port) {
    std::string host(trim_view(text));
    uint16_t port = default_port;
    if (const size_t colon = host.find(':'); colon != std::string::npos) {
        // Without digits this gives 0, so "host:" is refused below rather than given the default
        // port; whatever follows the digits is ignored.
        const long long written = std::strtoll(host.c_str() + colon + 1, nullptr, 10);
        if (written < 1 || written > UINT16_MAX) return std::nullopt;
        port = static_cast<uint16_t>(written);
        host.resize(colon);
    }
    // Both "" and ":9000" end here, with no lookup.
    if (host.empty()) return Address{loopback_ip, port};

    if (!acquire_winsock()) return std::nullopt;
    const std::optional<uint32_t> ip = sockets::look_up(host);
    // Released before the result is tested, so that a failed lookup also gives back what was
    // acquired.
    release_winsock();
    if (!ip) return std::nullopt;
    return Address{*ip, port};
}

}  // namespace eng::net
