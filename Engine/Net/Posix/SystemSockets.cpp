// UDP over POSIX sockets.
#include "Engine/Net/SystemSockets.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/udp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>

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

// Datagrams in a row of one size for one address are handed over as one piece that the system cuts into them again,
// where it can: on the wire they are the same datagrams, and the way through the system is paid once for the row. The
// last of a row may be shorter. A system that refuses is not asked again.
constexpr size_t most_in_a_row = 64;
constexpr size_t most_row_bytes = 65000;
std::atomic<bool> rows_refused{false};

// What a system without the cutting, or a route that cannot do it, answers.
bool refuses_rows(int error) {
    return error == EINVAL || error == EIO || error == EOPNOTSUPP || error == ENOPROTOOPT;
}

// How many of the datagrams from `first` on go as one row.
size_t row_length(std::span<const OutgoingDatagram> datagrams, size_t first) {
    if (rows_refused.load(std::memory_order_relaxed)) return 1;
    const OutgoingDatagram& head = datagrams[first];
    const size_t size = head.bytes.size();
    size_t bytes = size;
    size_t count = 1;
    while (first + count < datagrams.size() && count < most_in_a_row) {
        const OutgoingDatagram& next = datagrams[first + count];
        if (next.to != head.to || next.bytes.size() > size || bytes + next.bytes.size() > most_row_bytes) break;
        bytes += next.bytes.size();
        ++count;
        if (next.bytes.size() < size) break;
    }
    return count;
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
    struct Row {
        size_t first = 0;
        size_t count = 0;
        alignas(cmsghdr) std::array<uint8_t, CMSG_SPACE(sizeof(uint16_t))> control{};
    };
    std::array<mmsghdr, send_batch> headers{};
    std::array<iovec, send_batch> pieces{};
    std::array<sockaddr_in, send_batch> targets{};
    std::array<Row, send_batch> rows{};
    size_t sent = 0;
    for (size_t first = 0; first < datagrams.size();) {
        // As many rows as fill the pieces, each piece one datagram.
        size_t row_count = 0;
        size_t pieces_used = 0;
        for (size_t next = first; next < datagrams.size() && pieces_used < send_batch; ++row_count) {
            const size_t count = std::min(row_length(datagrams, next), send_batch - pieces_used);
            Row& row = rows[row_count];
            row.first = next;
            row.count = count;
            for (size_t i = 0; i < count; ++i) {
                const OutgoingDatagram& datagram = datagrams[next + i];
                // The system only reads what it is pointed at.
                pieces[pieces_used + i] = {const_cast<uint8_t*>(datagram.bytes.data()), datagram.bytes.size()};
            }
            const OutgoingDatagram& head = datagrams[next];
            targets[row_count] = to_system(head.to);
            msghdr& header = headers[row_count].msg_hdr;
            header = {};
            if (!peer || head.to != *peer) {
                header.msg_name = &targets[row_count];
                header.msg_namelen = sizeof targets[row_count];
            }
            header.msg_iov = &pieces[pieces_used];
            header.msg_iovlen = count;
            if (count > 1) {
                header.msg_control = row.control.data();
                header.msg_controllen = row.control.size();
                cmsghdr* control = CMSG_FIRSTHDR(&header);
                control->cmsg_level = SOL_UDP;
                control->cmsg_type = UDP_SEGMENT;
                control->cmsg_len = CMSG_LEN(sizeof(uint16_t));
                const auto segment = static_cast<uint16_t>(head.bytes.size());
                std::memcpy(CMSG_DATA(control), &segment, sizeof segment);
            }
            pieces_used += count;
            next += count;
        }
        const int done = sendmmsg(descriptor(socket), headers.data(), static_cast<unsigned>(row_count), 0);
        if (done < 0 && errno == EINTR) continue;
        if (done > 0) {
            for (int i = 0; i < done; ++i)
                sent += rows[i].count;
            first = rows[done - 1].first + rows[done - 1].count;
        } else if (rows[0].count > 1 && refuses_rows(errno)) {
            rows_refused.store(true, std::memory_order_relaxed);  // sent again one by one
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
    size_t kept = 0;
    while (kept < slots) {
        // Into the slots still free.
        const size_t asked = slots - kept;
        for (size_t i = 0; i < asked; ++i) {
            pieces[i] = {storage.data() + (kept + i) * slot_bytes, slot_bytes};
            headers[i] = {};
            headers[i].msg_hdr.msg_name = &sources[i];
            headers[i].msg_hdr.msg_namelen = sizeof sources[i];
            headers[i].msg_hdr.msg_iov = &pieces[i];
            headers[i].msg_hdr.msg_iovlen = 1;
        }
        const int count = recvmmsg(descriptor(socket), headers.data(), static_cast<unsigned>(asked), 0, nullptr);
        if (count < 0 && (errno == ECONNREFUSED || errno == EINTR)) continue;
        if (count <= 0) break;
        // Those cut short are dropped, and the rest close up over them.
        const size_t first = kept;
        for (size_t i = 0; i < static_cast<size_t>(count); ++i) {
            if (headers[i].msg_hdr.msg_flags & MSG_TRUNC) continue;
            if (kept != first + i) {
                std::copy_n(storage.data() + (first + i) * slot_bytes, headers[i].msg_len,
                            storage.data() + kept * slot_bytes);
            }
            received[kept++] = {from_system(sources[i]), headers[i].msg_len};
        }
        if (static_cast<size_t>(count) < asked) break;
    }
    return kept;
}

bool wait_readable(Handle socket, int milliseconds) {
    pollfd watched{.fd = descriptor(socket), .events = POLLIN, .revents = 0};
    return poll(&watched, 1, milliseconds) > 0;
}

}  // namespace eng::net::sockets
