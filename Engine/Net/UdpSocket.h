// A UDP socket that never blocks: its owner polls it every frame or tick. It belongs to one thread at a time, but
// for a host's sending and receiving threads, which take their turns with the owner's as their comments say.
#pragma once

#include <optional>

#include "Engine/Core/Bytes.h"
#include "Engine/Net/Address.h"
#include "Engine/Net/SystemSockets.h"

namespace eng::net {

// The system's sockets run while anybody holds a use of them. An open UdpSocket holds one by itself.
bool acquire_winsock();
void release_winsock();

// While this is on, a socket opened without a bind address can be reached from this machine only.
void set_loopback_only(bool loopback_only);

class UdpSocket {
public:
    UdpSocket() = default;
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;
    ~UdpSocket() { close(); }

    // Port 0 lets the system choose. A port that is taken fails with a log line and leaves the socket closed.
    bool open(uint16_t port, uint32_t bind_ip = any_ip);
    void close();

    bool is_open() const { return handle_ != sockets::no_handle; }
    uint16_t bound_port() const { return bound_port_; }

    // Copies the next datagram into the buffer and gives its length, or -1 when none waits.
    // Datagrams longer than the buffer are dropped.
    int receive(Address& from, std::span<uint8_t> buffer);
    // Several at once, the k-th in `storage` from k * slot_bytes on; gives how many came, fewer than there was room
    // for once no more wait.
    size_t receive_many(std::span<uint8_t> storage, size_t slot_bytes, std::span<sockets::ReceivedDatagram> received);
    // Waits for a datagram to come, for at most `milliseconds`; false when none did, or the socket is closed.
    bool wait_readable(int milliseconds) { return is_open() && sockets::wait_readable(handle_, milliseconds); }

    // Takes datagrams from this address only, as a client that talks to one server does, and sends to it more cheaply
    // where the system allows. It may be called again for another address. False when the system would not: the
    // socket then goes on as before.
    bool connect(const Address& peer);

    bool send_to(const Address& to, ByteSpan bytes);
    // Several at once, in order; gives how many were sent. Another thread may send while this one receives.
    size_t send_all(std::span<const sockets::OutgoingDatagram> datagrams);

private:
    sockets::Handle handle_ = sockets::no_handle;
    uint16_t bound_port_ = 0;
    std::optional<Address> peer_;
};

}  // namespace eng::net
