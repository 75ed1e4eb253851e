// Opening and closing sockets, and counting who uses them.
#include "Engine/Net/UdpSocket.h"

#include <atomic>
#include <mutex>

#include "Engine/Core/Log.h"

namespace eng::net {
namespace {

// Enough for a burst of datagrams to wait between two polls.
constexpr int socket_buffer_bytes = 1024 * 1024;

// Guards `uses`, and is held through start_up and clean_up too, so that no thread sees a count
// that the system's state does not match yet.
std::mutex uses_mutex;
int uses = 0;
std::atomic<bool> bind_to_loopback = false;

}  // namespace

bool acquire_winsock() {
    const std::lock_guard lock(uses_mutex);
    // Only the first use starts the system. The count rises after that succeeded, so a failed
    // start leaves it at 0 and the next caller tries again.
    if (uses == 0 && !sockets::start_up()) {
        log_print(LogLevel::error, "WSAStartup failed");
        return false;
    }
    ++uses;
    return true;
}

void release_winsock() {
    const std::lock_guard lock(uses_mutex);
    // A release without a use changes nothing, so the count cannot wrap below 0.
    if (uses > 0 && --uses == 0) sockets::clean_up();
}

void set_loopback_only(bool loopback_only) {
    bind_to_loopback = loopback_only;
}

bool UdpSocket::open(uint16_t port, uint32_t bind_ip) {
    close();
    if (!acquire_winsock()) return false;
    handle_ = sockets::create(socket_buffer_bytes);
    if (!is_open()) {
        // close() does nothing without a handle, so the use taken above is given back here.
        release_winsock();
        return false;
    }
    // Only the default address is narrowed; a caller that names one keeps it.
    if (bind_ip == any_ip && bind_to_loopback) bind_ip = loopback_ip;
    if (!sockets::bind_to(handle_, {bind_ip, port})) {
        log_print(LogLevel::warn, "Cannot bind UDP port %u (error %d)", port, sockets::last_error());
        // Comes after the log line, since closing may replace the last error. It gives back the
        // handle and the use.
        close();
        return false;
    }
    // Asked of the system, because for port 0 it made the choice.
    bound_port_ = sockets::local_port(handle_);
    return true;
}

void UdpSocket::close() {
    if (!is_open()) return;
    sockets::destroy(handle_);
    handle_ = sockets::no_handle;
    bound_port_ = 0;
    peer_.reset();
    release_winsock();
}

int UdpSocket::receive(Address& from, std::span<uint8_t> buffer) {
    return is_open() ? sockets::receive_datagram(handle_, from, buffer) : -1;
}

size_t UdpSocket::receive_many(std::span<uint8_t> storage, size_t slot_bytes,
                               std::span<sockets::ReceivedDatagram> received) {
    return is_open() ? sockets::receive_datagrams(handle_, storage, slot_bytes, received) : 0;
}

bool UdpSocket::connect(const Address& peer) {
    if (!is_open() || !sockets::connect_to(handle_, peer)) return false;
    // Kept only once the system has connected, since send_all passes it on as the connected
    // address.
    peer_ = peer;
    return true;
}

bool UdpSocket::send_to(const Address& to, ByteSpan bytes) {
    return is_open() && sockets::send_datagram(handle_, to, bytes);
}

size_t UdpSocket::send_all(std::span<const sockets::OutgoingDatagram> datagrams) {
    return is_open() ? sockets::send_datagrams(handle_, datagrams, peer_ ? &*peer_ : nullptr) : 0;
}

}  // namespace eng::net
