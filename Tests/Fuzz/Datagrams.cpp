// Datagrams from anyone, over real loopback sockets: to a listening host that has one peer connected, and to a
// connection that a host has accepted. A piece is sent as it stands, or behind the magic, a type and the real token,
// so that most of them reach the channel.
#include <vector>

#include "Engine/Net/Connection.h"
#include "Engine/Net/Datagram.h"
#include "Engine/Net/Host.h"
#include "Engine/Net/UdpSocket.h"
#include "Engine/Net/Wire.h"
#include "Tests/Fuzz/FuzzInput.h"

namespace {

using namespace eng::net;

constexpr uint32_t version = 3;
constexpr uint32_t connection_token = 0x1235;

bool receive_one(UdpSocket& socket, Address& from, Reader& reader, ReceiveBuffer& buffer) {
    const int length = socket.receive(from, buffer);
    if (length < 0) return false;
    reader = Reader(eng::ByteSpan(buffer.data(), static_cast<size_t>(length)));
    return true;
}

// The token that the host gave the peer, or 0.
uint32_t join_host(Host& host, UdpSocket& peer, double now) {
    peer.send_to({loopback_ip, host.port()}, connect_datagram(1, version));
    std::vector<Event> events;
    host.poll(now, events);
    host.flush_and_wait(now);
    Address from;
    Reader reader;
    ReceiveBuffer buffer;
    if (!receive_one(peer, from, reader, buffer)) return 0;
    if (read_datagram_type(reader) != DatagramType::accept) return 0;
    reader.read_u32();
    return reader.read_u32();
}

// The connection's address as the server socket saw it.
Address accept_connection(Connection& connection, UdpSocket& server, double now) {
    connection.connect({loopback_ip, server.bound_port()}, version, now);
    std::vector<Event> events;
    connection.poll(now, events);
    Address from;
    Reader reader;
    ReceiveBuffer buffer;
    if (!receive_one(server, from, reader, buffer)) return {};
    if (read_datagram_type(reader) != DatagramType::connect) return {};
    server.send_to(from, accept_datagram(reader.read_u32(), connection_token));
    connection.poll(now, events);
    return from;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool loopback = (set_loopback_only(true), true);
    (void)loopback;
    fuzz::Input input(data, size);
    double now = 1.0;

    Host host;
    UdpSocket peer;
    if (!host.listen(0, 4, version, loopback_ip) || !peer.open(0, loopback_ip)) return 0;
    const uint32_t host_token = join_host(host, peer, now);

    UdpSocket server;
    Connection connection;
    if (!server.open(0, loopback_ip)) return 0;
    const Address client = accept_connection(connection, server, now);

    std::vector<Event> events;
    while (!input.empty()) {
        const uint8_t how = input.byte();
        now += (how >> 3) / 8.0;
        const auto piece = input.piece(1400);
        const bool to_host = how & 1;
        eng::Bytes datagram;
        if (how & 2) {
            datagram = begin_datagram(static_cast<DatagramType>(piece.empty() ? 0 : piece[0] % 6));
            put_u32(datagram, to_host ? host_token : connection_token);
            if (!piece.empty()) put_bytes(datagram, piece.subspan(1));
        } else {
            datagram.assign(piece.begin(), piece.end());
        }
        if (to_host) {
            peer.send_to({loopback_ip, host.port()}, datagram);
            if (how & 4) host.send(1, eng::Bytes(how, how), how & 8);
            host.poll(now, events);
            host.flush_and_wait(now);
        } else {
            server.send_to(client, datagram);
            if (how & 4) connection.send(eng::Bytes(how, how), how & 8);
            connection.poll(now, events);
            connection.flush(now);
        }
        events.clear();
        // What the two ends answer is read away, so that the sockets' buffers never fill.
        Address from;
        Reader reader;
        ReceiveBuffer buffer;
        while (receive_one(peer, from, reader, buffer)) {
        }
        while (receive_one(server, from, reader, buffer)) {
        }
    }
    return 0;
}
