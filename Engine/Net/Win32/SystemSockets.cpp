// UDP over Windows Sockets.
#include "Engine/Net/SystemSockets.h"

#include <algorithm>

#include <winsock2.h>
#include <ws2tcpip.h>

#include <mswsock.h>

namespace eng::net::sockets {
namespace {

// Carries out the socket calls of SystemSockets.h with Windows Sockets, turning handles and
// addresses into the system's types on the way in and addresses back on the way out. start_up must
// have succeeded before the other calls work, and clean_up ends that use. The calls for several
// datagrams loop over those for one, so both follow the same rules for dropping and skipping.
// Sockets are non-blocking, and wait_readable is where a caller can wait.
SOCKET native(Handle socket) {
    return static_cast<SOCKET>(socket);
}

sockaddr_in to_system(const Address& address) {
    sockaddr_in result{};
    result.sin_family = AF_INET;
    result.sin_addr.s_addr = htonl(address.ip);
    result.sin_port = htons(address.port);
    return result;
}

Address from_system(const sockaddr_in& address) {
    return {static_cast<uint32_t>(ntohl(address.sin_addr.s_addr)), ntohs(address.sin_port)};
}

// Otherwise a datagram sent to a player who has quit makes a later receive fail.
void ignore_unreachable_ports(SOCKET socket) {
    // FALSE turns the reports off. The call's result is not looked at, and receive_datagram skips
    // such a report if one still comes.
    BOOL report = FALSE;
    DWORD returned = 0;
    WSAIoctl(socket, SIO_UDP_CONNRESET, &report, sizeof report, nullptr, 0, &returned, nullptr, nullptr);
}

}  // namespace

bool start_up() {
    WSADATA data;
    return WSAStartup(MAKEWORD(2, 2), &data) == 0;
}

void clean_up() {
    WSACleanup();
}

int last_error() {
    return WSAGetLastError();
}

std::optional<uint32_t> look_up(const std::string& host) {
    addrinfo hint{};
    // Restricts the answers to IPv4, which is what allows the cast to sockaddr_in below.
    hint.ai_family = AF_INET;
    hint.ai_socktype = SOCK_DGRAM;
    addrinfo* answers = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hint, &answers) != 0 || !answers) return std::nullopt;
    // Copied out before the list is freed, since ai_addr points into it.
    const uint32_t ip = from_system(*reinterpret_cast<const sockaddr_in*>(answers->ai_addr)).ip;
    freeaddrinfo(answers);
    return ip;
}

Handle create(int buffer_bytes) {
    const SOCKET created =
        WSASocketW(AF_INET, SOCK_DGRAM, IPPROTO_UDP, nullptr, 0, WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT);
    if (created == INVALID_SOCKET) return no_handle;
    // Makes an empty receive return at once with an error; the receive loops rely on that to stop.
    u_long non_blocking = 1;
    ioctlsocket(created, FIONBIO, &non_blocking);
    ignore_unreachable_ports(created);
    const auto* size = reinterpret_cast<const char*>(&buffer_bytes);
    setsockopt(created, SOL_SOCKET, SO_RCVBUF, size, sizeof buffer_bytes);
    setsockopt(created, SOL_SOCKET, SO_SNDBUF, size, sizeof buffer_bytes);
    return static_cast<Handle>(created);
}

void destroy(Handle socket) {
    closesocket(native(socket));
}

bool bind_to(Handle socket, const Address& address) {
    const sockaddr_in local = to_system(address);
    return bind(native(socket), reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0;
}

uint16_t local_port(Handle socket) {
    sockaddr_in local{};
    // Goes in as the room in `local` and comes out as the length used. Should the call fail,
    // `local` is still zero and the port given is 0.
    int size = sizeof local;
    getsockname(native(socket), reinterpret_cast<sockaddr*>(&local), &size);
    return from_system(local).port;
}

bool connect_to(Handle socket, const Address& peer) {
    const sockaddr_in remote = to_system(peer);
    return connect(native(socket), reinterpret_cast<const sockaddr*>(&remote), sizeof remote) == 0;
}

bool send_datagram(Handle socket, const Address& to, ByteSpan bytes) {
    const sockaddr_in target = to_system(to);
    const int size = static_cast<int>(bytes.size());
    // An error gives -1, which never equals the size, so one comparison covers it. An empty
    // datagram that was sent gives 0 and counts as sent.
    return sendto(native(socket), reinterpret_cast<const char*>(bytes.data()), size, 0,
                  reinterpret_cast<const sockaddr*>(&target), sizeof target) == size;
}

// Windows has no call that sends several datagrams to several addresses at once. Each names its address, the
// connected peer's as well.
size_t send_datagrams(Handle socket, std::span<const OutgoingDatagram> datagrams, const Address* /*peer*/) {
    size_t sent = 0;
    for (const OutgoingDatagram& datagram : datagrams) {
        // A failure adds nothing and the loop goes on, so the total may be below the number given
        // without telling which were dropped.
        sent += send_datagram(socket, datagram.to, datagram.bytes) ? 1 : 0;
    }
    return sent;
}

int receive_datagram(Handle socket, Address& from, std::span<uint8_t> buffer) {
    // A peer that has gone leaves a reset for each datagram sent to it; so many in a row mean nothing is waiting, and
    // the next poll tries again rather than this one turning for ever.
    for (int skipped = 0; skipped < 256; ++skipped) {
        sockaddr_in source{};
        // Set anew each round, because recvfrom overwrites it with the length of the address.
        int size = sizeof source;
        const int length = recvfrom(native(socket), reinterpret_cast<char*>(buffer.data()),
                                    static_cast<int>(buffer.size()), 0, reinterpret_cast<sockaddr*>(&source), &size);
        // A length of 0 is a real, empty datagram, not the absence of one. `from` is written only
        // here, so it keeps its value when nothing came.
        if (length >= 0) {
            from = from_system(source);
            return length;
        }
        const int error = WSAGetLastError();
        // WSAEMSGSIZE means a datagram longer than the buffer, which the system has already taken
        // off the queue, so the next round sees the one behind it. Other errors, such as
        // WSAEWOULDBLOCK for an empty queue, end the search.
        if (error != WSAECONNRESET && error != WSAEMSGSIZE) return -1;
    }
    return -1;
}

// Windows has no call that takes several datagrams at once either.
size_t receive_datagrams(Handle socket, std::span<uint8_t> storage, size_t slot_bytes,
                         std::span<ReceivedDatagram> received) {
    // Bounded by both the entries and the storage: 6000 bytes in slots of 1500 serve 4 datagrams
    // even with 8 entries. The maximum with 1 keeps a slot size of 0 from dividing by zero.
    const size_t slots = std::min(received.size(), storage.size() / std::max<size_t>(slot_bytes, 1));
    size_t count = 0;
    for (; count < slots; ++count) {
        const int length =
            receive_datagram(socket, received[count].from, storage.subspan(count * slot_bytes, slot_bytes));
        // Entries from `count` on hold no datagram, so callers go by the returned number.
        if (length < 0) break;
        received[count].length = static_cast<size_t>(length);
    }
    return count;
}

bool wait_readable(Handle socket, int milliseconds) {
    WSAPOLLFD watched{};
    watched.fd = native(socket);
    watched.events = POLLRDNORM;
    // The result is the number of sockets with something to report: 0 after the time ran out,
    // negative on failure, and both give false. An error state on the socket counts as well,
    // though only reading was asked for.
    return WSAPoll(&watched, 1, milliseconds) > 0;
}

}  // namespace eng::net::sockets
