// Reliable 100-byte messages a second from a client to a host over loopback: our connection layer against ENet.
//
// Both run the same loop on the real clock: the sender keeps a fixed number of messages outstanding, and both ends are
// serviced without a pause. Every message is checked for its place in the order. Our host hands all but its smallest
// flushes to a sender thread of its own, where ENet does everything on the caller's thread, so the whole program is
// kept on one processor core: both sides of both links then have the same one core to do all their work on.
#include <enet/enet.h>

#include <cstdio>
#include <cstdlib>

#include "Bench/Channel/OneCore.h"
#include "Bench/Support/Measure.h"
#include "Engine/Core/Clock.h"
#include "Engine/Net/Connection.h"
#include "Engine/Net/Host.h"
#include "Engine/Net/Reader.h"

namespace {

using namespace eng;
using namespace eng::net;

constexpr size_t message_bytes = 100;
constexpr uint32_t message_count = 300'000;
constexpr int rounds = 5;
constexpr double limit_seconds = 60;

// Each side is shown at the depth that suits it best.
constexpr uint32_t outstanding_choices[] = {64, 256, 1024};

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "bench_channel: %s\n", what);
    std::exit(EXIT_FAILURE);
}

struct Tally {
    uint32_t received = 0;

    void take(ByteSpan message) {
        if (message.size() != message_bytes || Reader(message).read_u32() != received++) fail("a wrong message came");
    }
};

class OurLink {
public:
    OurLink() {
        host_.message_rate = 0;
        host_.datagram_rate = 0;
        if (!host_.listen(0, 1, 1) || !client_.connect({loopback_ip, host_.port()}, 1, now_seconds()))
            fail("no socket");
    }

    bool connected() const { return client_.state() == Connection::State::connected; }
    void send(Bytes message) { client_.send(std::move(message), true); }

    void service(Tally& tally) {
        const double now = now_seconds();
        events_.clear();
        client_.poll(now, events_);
        client_.flush(now);
        host_.poll(now, events_);
        host_.flush(now);
        for (const Event& event : events_) {
            if (event.kind == EventKind::message) tally.take(event.bytes);
        }
        // As the server gives them back once read.
        host_.recycle(events_);
    }

private:
    Host host_;
    Connection client_;
    std::vector<Event> events_;
};

class EnetLink {
public:
    EnetLink() {
        ENetAddress address{};
        enet_address_set_host_ip(&address, "127.0.0.1");
        host_.reset(enet_host_create(&address, 1, 1, 0, 0));
        client_.reset(enet_host_create(&address, 1, 1, 0, 0));
        if (!host_ || !client_) fail("no socket");
        peer_ = enet_host_connect(client_.get(), &host_->address, 1, 0);
    }

    bool connected() const { return peer_->state == ENET_PEER_STATE_CONNECTED; }

    void send(const Bytes& message) {
        enet_peer_send(peer_, 0, enet_packet_create(message.data(), message.size(), ENET_PACKET_FLAG_RELIABLE));
    }

    void service(Tally& tally) {
        for (ENetHost* end : {client_.get(), host_.get()}) {
            for (ENetEvent event; enet_host_service(end, &event, 0) > 0;) {
                if (event.type != ENET_EVENT_TYPE_RECEIVE) continue;
                tally.take({event.packet->data, event.packet->dataLength});
                enet_packet_destroy(event.packet);
            }
        }
    }

private:
    using HostPointer = std::unique_ptr<ENetHost, decltype(&enet_host_destroy)>;

    HostPointer host_{nullptr, enet_host_destroy};
    HostPointer client_{nullptr, enet_host_destroy};
    ENetPeer* peer_ = nullptr;
};

template <class Link>
double messages_a_second(uint32_t outstanding) {
    Link link;
    Tally tally;
    const double start = now_seconds();
    for (uint32_t sent = 0; tally.received < message_count; link.service(tally)) {
        if (now_seconds() - start > limit_seconds) fail("the transfer stalled");
        for (; link.connected() && sent < std::min(tally.received + outstanding, message_count); ++sent) {
            Bytes message = reserved_buffer(message_bytes);
            put_u32(message, sent);
            message.resize(message_bytes);
            link.send(std::move(message));
        }
    }
    return message_count / (now_seconds() - start);
}

}  // namespace

int main() {
    set_loopback_only(true);
    if (!bench::stay_on_one_core()) fail("the program could not be kept on one core");
    if (enet_initialize() != 0) fail("ENet could not start");
    double ours = 0;
    double theirs = 0;
    // Which side goes first swaps every pair, so that neither always follows the other into a warm or a cold cache.
    bool ours_first = true;
    for (int round = 0; round < rounds; ++round) {
        for (const uint32_t outstanding : outstanding_choices) {
            if (ours_first) ours = std::max(ours, messages_a_second<OurLink>(outstanding));
            theirs = std::max(theirs, messages_a_second<EnetLink>(outstanding));
            if (!ours_first) ours = std::max(ours, messages_a_second<OurLink>(outstanding));
            ours_first = !ours_first;
        }
    }
    enet_deinitialize();
    bench::print_row("channel_messages", ours, "1/s");
    bench::print_row("enet_messages", theirs, "1/s");
    std::printf("# both ends of each link, with our host's sender thread, on one processor core\n");
    bench::print_row("channel_vs_enet", ours / theirs, "ratio", bench::at_least(2.0));
}
