// The few socket calls that differ between Windows and POSIX. Only UdpSocket and resolve use them.
#pragma once

#include <optional>
#include <string>

#include "Engine/Core/Bytes.h"
#include "Engine/Net/Address.h"

namespace eng::net::sockets {

using Handle = intptr_t;
constexpr Handle no_handle = -1;

bool start_up();
void clean_up();

// The system's code for the last failed call on this thread.
int last_error();

// The first IPv4 address of a host.
std::optional<uint32_t> look_up(const std::string& host);

// A non-blocking IPv4 datagram socket that child processes do not inherit, or no_handle.
Handle create(int buffer_bytes);
void destroy(Handle socket);

bool bind_to(Handle socket, const Address& address);
uint16_t local_port(Handle socket);

// From then on only datagrams from that address come in, and those to it may go without naming it.
bool connect_to(Handle socket, const Address& peer);

bool send_datagram(Handle socket, const Address& to, ByteSpan bytes);

struct OutgoingDatagram {
    Address to;
    Bytes bytes;
};

// Sends them in order with as few calls as the system allows. One that cannot be sent is dropped, as send_datagram
// drops it, and the rest still go. Gives how many were sent. `peer` is the address the socket was connected to, if
// any: where a datagram to it is cheaper to send without its address, it goes so.
size_t send_datagrams(Handle socket, std::span<const OutgoingDatagram> datagrams, const Address* peer = nullptr);

// The next datagram's length, or -1 when none waits. Passes over datagrams longer than the buffer, and over reports
// that an earlier one found no listener.
int receive_datagram(Handle socket, Address& from, std::span<uint8_t> buffer);

struct ReceivedDatagram {
    Address from;
    size_t length = 0;
};

// As many waiting datagrams as `received` has room for, with as few calls as the system allows: the k-th lands in
// `storage` from k * slot_bytes on. Gives how many came, 0 when none waits, and passes over what receive_datagram
// passes over. Fewer than there is room for means that no more were waiting.
size_t receive_datagrams(Handle socket, std::span<uint8_t> storage, size_t slot_bytes,
                         std::span<ReceivedDatagram> received);

// Waits until a datagram, or an error, waits on the socket, for at most `milliseconds`. False when nothing came.
bool wait_readable(Handle socket, int milliseconds);

}  // namespace eng::net::sockets
