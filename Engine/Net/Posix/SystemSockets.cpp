// UDP over POSIX sockets.
#include "Engine/Net/SystemSockets.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

namespace eng::net::sockets {
namespace {

// Datagrams handed to the system, or taken from it, in one call.
constexpr size_t send_batch = 64;
constexpr size_t receive_batch = 64;

int descriptor(Handle socket) {
    return static_cast<int>(socket);
}

sockaddr_in to_system(const Address& address) {
    sockaddr_in result{};
    result.sin_family = AF_INET;
    result.sin_addr.s_addr = htonl(address.ip);
    result.sin_port = htons(address.port);
    return result;
}

Address from_system(const sockaddr_in& address) {
    return {ntohl(address.sin_addr.s_addr), ntohs(address.sin_port)};
}

}  // namespace

// POSIX sockets are always there.
bool start_up() {
    return true;
}

void clean_up() {}

int last_error() {
    return errno;
}

std::optional<uint32_t> look_up(const std::string& host) {
    addrinfo hint{};
    hint.ai_family = AF_INET;
    hint.ai_socktype = SOCK_DGRAM;
    addrinfo* answers = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hint, &answers) != 0 || !answers) return std::nullopt;
    const uint32_t ip = from_system(*reinterpret_cast<const sockaddr_in*>(answers->ai_addr)).ip;
    freeaddrinfo(answers);
    return ip;
}

Handle create(int buffer_bytes) {
    const int created = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_UDP);
    if (created < 0) return no_handle;
    setsockopt(created, SOL_SOCKET, SO_RCVBUF, &buffer_bytes, sizeof buffer_bytes);
    setsockopt(created, SOL_SOCKET, SO_SNDBUF, &buffer_bytes, sizeof buffer_bytes);
    return created;
}

void destroy(Handle socket) {
    close(descriptor(socket));
}

bool bind_to(Handle socket, const Address& address) {
    const sockaddr_in local = to_system(address);
    return bind(descriptor(socket), reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0;
}

uint16_t local_port(Handle socket) {
    sockaddr_in local{};
    socklen_t size = sizeof local;
    getsockname(descriptor(socket), reinterpret_cast<sockaddr*>(&local), &size);
    return from_system(local).port;
}

bool connect_to(Handle socket, const Address& peer) {
    const sockaddr_in remote = to_system(peer);
    return connect(descriptor(socket), reinterpret_cast<const sockaddr*>(&remote), sizeof remote) == 0;
}

bool send_datagram(Handle socket, const Address& to, ByteSpan bytes) {
    const sockaddr_in target = to_system(to);
    const ssize_t sent = sendto(descriptor(socket), bytes.data(), bytes.size(), 0,
                                reinterpret_cast<const sockaddr*>(&target), sizeof target);
    return sent == std::ssize(bytes);
}

// A datagram to the connected peer goes without an address: the system then keeps the route it found at the connect
// rather than looking it up again for every datagram.
size_t send_datagrams(Handle socket, std::span<const OutgoingDatagram> datagrams, const Address* peer) {
    std::array<mmsghdr, send_batch> headers{};
    std::array<iovec, send_batch> pieces{};
    std::array<sockaddr_in, send_batch> targets{};
    size_t sent = 0;
    for (size_t first = 0; first < datagrams.size();) {
        const size_t count = std::min(send_batch, datagrams.size() - first);
        for (size_t i = 0; i < count; ++i) {
            const OutgoingDatagram& datagram = datagrams[first + i];
            targets[i] = to_system(datagram.to);
            // The system only reads what it is pointed at.
            pieces[i] = {const_cast<uint8_t*>(datagram.bytes.data()), datagram.bytes.size()};
            headers[i] = {};
            if (!peer || datagram.to != *peer) {
                headers[i].msg_hdr.msg_name = &targets[i];
                headers[i].msg_hdr.msg_namelen = sizeof targets[i];
            }
            headers[i].msg_hdr.msg_iov = &pieces[i];
            headers[i].msg_hdr.msg_iovlen = 1;
        }
        const int done = sendmmsg(descriptor(socket), headers.data(), static_cast<unsigned>(count), 0);
        if (done < 0 && errno == EINTR) continue;
        if (done > 0) {
            sent += static_cast<size_t>(done);
            first += static_cast<size_t>(done);
        } else {
            ++first;  // the first of these failed, as a sendto of it would have
        }
    }
    return sent;
}

int receive_datagram(Handle socket, Address& from, std::span<uint8_t> buffer) {
    for (;;) {
        sockaddr_in source{};
        socklen_t size = sizeof source;
        // MSG_TRUNC gives the datagram's true length, which shows that it was cut.
        const ssize_t length = recvfrom(descriptor(socket), buffer.data(), buffer.size(), MSG_TRUNC,
                                        reinterpret_cast<sockaddr*>(&source), &size);
        if (length < 0 && errno != ECONNREFUSED && errno != EINTR) return -1;
        if (length < 0 || length > std::ssize(buffer)) continue;
        from = from_system(source);
        return static_cast<int>(length);
    }
}

size_t receive_datagrams(Handle socket, std::span<uint8_t> storage, size_t slot_bytes,
                         std::span<ReceivedDatagram> received) {
    const size_t slots = std::min({received.size(), storage.size() / std::max<size_t>(slot_bytes, 1), receive_batch});
    std::array<mmsghdr, receive_batch> headers{};
    std::array<iovec, receive_batch> pieces{};
    std::array<sockaddr_in, receive_batch> sources{};
    for (;;) {
        for (size_t i = 0; i < slots; ++i) {
            pieces[i] = {storage.data() + i * slot_bytes, slot_bytes};
            headers[i] = {};
            headers[i].msg_hdr.msg_name = &sources[i];
            headers[i].msg_hdr.msg_namelen = sizeof sources[i];
            headers[i].msg_hdr.msg_iov = &pieces[i];
            headers[i].msg_hdr.msg_iovlen = 1;
        }
        const int count = recvmmsg(descriptor(socket), headers.data(), static_cast<unsigned>(slots), 0, nullptr);
        if (count < 0 && (errno == ECONNREFUSED || errno == EINTR)) continue;
        if (count <= 0) return 0;
        // Those cut short are dropped, and the rest close up over them.
        size_t kept = 0;
        for (size_t i = 0; i < static_cast<size_t>(count); ++i) {
            if (headers[i].msg_hdr.msg_flags & MSG_TRUNC) continue;
            if (kept != i) {
                std::copy_n(storage.data() + i * slot_bytes, headers[i].msg_len, storage.data() + kept * slot_bytes);
            }
            received[kept++] = {from_system(sources[i]), headers[i].msg_len};
        }
        if (kept > 0 || static_cast<size_t>(count) < slots) return kept;
    }
}

}  // namespace eng::net::sockets
