// Queries of the server browser, over real loopback sockets: datagrams from anyone to a server's query desk, and the
// answers that the client's list reads.
#include "Common/Protocol/Query.h"
#include "Engine/Net/Datagram.h"
#include "Engine/Net/UdpSocket.h"
#include "Server/Base/Peers.h"
#include "Server/Core/Queries.h"
#include "Server/Packs/PackStore.h"
#include "Tests/Fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace eng::net;
    static const bool loopback = (set_loopback_only(true), true);
    (void)loopback;
    fuzz::Input input(data, size);
    static brns::ServerOptions options;
    static brns::ServerClock clock;
    static brns::Peers peers;
    static brns::PackStore packs;
    static UdpSocket server;
    static UdpSocket asker;
    static const bool opened = server.open(0, loopback_ip) && asker.open(0, loopback_ip);
    if (!opened) return 0;
    brns::Queries queries(options, clock, peers, packs);
    const Address from{loopback_ip, asker.bound_port()};
    while (!input.empty()) {
        clock.now += input.byte() / 8.0;
        const auto datagram = input.piece(1400);
        queries.on_raw_datagram(server, from, datagram);
        uint64_t nonce = 0;
        brn::proto::QueryAnswer answer;
        brn::proto::decode_query(datagram, nonce);
        brn::proto::decode_query_answer(datagram, answer);
        brn::proto::decode_query_answer_nonce(datagram, nonce);
        // What the desk answered is read away, so that the socket's buffer never fills.
        Address sender;
        ReceiveBuffer buffer;
        while (asker.receive(sender, buffer) >= 0) {
        }
    }
    return 0;
}
