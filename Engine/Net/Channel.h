// Carries the messages of one connection, both ways, over datagrams that may be lost, doubled or reordered.
//
// A reliable message arrives exactly once and in order: it is cut into fragments, and each is sent again until a
// datagram that carried it is acknowledged. An unreliable message is sent once. The channel has neither socket nor
// clock; its owner brings the datagrams and the time.
//
// A data datagram, after the magic and the type byte:
//   u32 token | u16 sequence | u16 ack | u32 ack mask | records...
// `ack` is the newest sequence received, and bit k of the mask says that ack - 1 - k was received too. A record:
//   u8 flags | u16 fragment number (reliable ones only) | LEB128 length | bytes
#pragma once

#include <array>
#include <unordered_map>
#include <vector>

#include "Engine/Net/MessagePool.h"
#include "Engine/Net/Reader.h"
#include "Engine/Net/Ring.h"

namespace eng::net {

constexpr size_t max_datagram_bytes = 1200;
constexpr size_t max_unreliable_bytes = 1100;  // a longer message is sent reliably
constexpr size_t max_message_bytes = 65536;    // a longer message breaks the receiving channel

class Channel {
public:
    // The buffers of the messages that it takes in and of the fragments that it cuts come from `pool`, where there
    // is one, and those that it is done with go back to it; the pool must outlive the channel.
    Channel(uint32_t token, double now, MessagePool* pool = nullptr);

    void send(Bytes message, bool reliable);

    // Appends the whole datagrams that are due now. Call it once a frame or tick. Each is written into one of
    // `spares`, taken from its back, while there are any, so that a sender that gets its sent buffers back need not
    // ask the heap for new ones.
    void write_datagrams(double now, std::vector<Bytes>& datagrams, std::vector<Bytes>* spares = nullptr);

    // Before this time write_datagrams would write nothing, unless a message is sent or a datagram received first;
    // a little early, so that a caller that skips the call until then never misses a datagram by a rounding.
    double next_write_at() const;

    // Takes one data datagram; the reader stands just behind its token.
    void receive(Reader& reader, double now);

    // Moves out the oldest complete message; false when none waits. Its buffer may go back to the pool once read.
    bool next_message(Bytes& message);

    uint32_t token() const { return token_; }
    float rtt() const { return rtt_; }  // smoothed, in seconds
    double last_heard() const { return last_heard_; }
    size_t queued_reliable() const { return pending_.size(); }  // fragments unsent or unacknowledged

    // Null while healthy. Once set, everything that comes in is ignored.
    const char* error() const { return error_; }

private:
    static constexpr size_t window = 1024;  // fragments in flight, and datagrams remembered
    static constexpr double never = -1e9;

    struct Fragment {
        uint8_t flags = 0;
        Bytes bytes;
    };

    struct PendingFragment : Fragment {
        uint16_t sequence = 0;
        double last_sent = never;
        bool acked = false;
    };

    // What a datagram carried, kept where the window holds it: most carry a few fragments or none, and those past
    // the first few are kept apart, in spilled_, at the datagram's place in the window.
    static constexpr size_t fragments_in_place = 5;
    struct SentDatagram {
        double sent_at = 0;
        uint16_t sequence = 0;
        bool awaits_ack = false;
        bool carried_ping = false;
        uint16_t fragment_count = 0;
        std::array<uint16_t, fragments_in_place> fragments{};
    };

    void queue_fragment(uint8_t flags, Bytes bytes);
    void note_carried(SentDatagram& sent, uint16_t fragment);
    bool skip_to_due_fragment(size_t& index, double now);
    Bytes write_datagram(size_t& fragment_index, bool ping, double now, std::vector<Bytes>* spares);

    bool note_sequence(uint16_t sequence);
    void acknowledge(uint16_t sequence, double now);
    void read_records(Reader& reader, double now);
    void schedule_ack(bool at_once, double now);
    void deliver(uint16_t sequence, uint8_t flags, ByteSpan bytes);
    void assemble(uint8_t flags, ByteSpan bytes);

    // The fields that every write and every datagram received look at come first, together; the window of sent
    // datagrams, some 40 KB, comes last, so that a server's pass over its idle channels reads a few lines of each.
    uint32_t token_;
    MessagePool* pool_;
    float rtt_ = 0.1f;
    bool rtt_sampled_ = false;
    const char* error_ = nullptr;

    // Outgoing. Numbering starts at 1, because the other end acknowledges 0 until it has received something.
    uint16_t next_packet_ = 1;
    uint16_t next_fragment_ = 0;
    double last_send_ = never;
    double last_ping_ = never;
    // Fragments go out first in the order they were queued, so those sent at least once are the first of pending_,
    // and the rest have never been sent.
    size_t sent_ahead_ = 0;
    // The earliest that a sent and unacknowledged fragment of the window was last sent, as the last walk over them saw
    // it, or earlier; never when they must be walked again. None falls due again before the resend interval has passed
    // since then.
    double earliest_sent_ = never;
    double resend_check_at_ = never;
    // The newest acknowledgement heard, and its mask: what has been looked up in sent_ already.
    bool acks_heard_ = false;
    uint16_t acks_latest_ = 0;
    uint32_t acks_mask_ = 0;

    // What we owe the other end in acknowledgements.
    double last_heard_;
    bool have_remote_ = false;
    uint16_t remote_latest_ = 0;
    uint32_t remote_mask_ = 0;
    int unacknowledged_ = 0;  // datagrams with content since our last one
    double ack_due_ = 0;

    // Incoming.
    uint16_t next_expected_ = 0;

    Ring<PendingFragment> pending_;
    Ring<Bytes> unreliable_;
    Ring<Bytes> received_;
    Bytes assembling_;
    std::unordered_map<uint16_t, Fragment> stash_;  // fragments that came ahead of their turn
    std::vector<std::vector<uint16_t>> spilled_;    // a window's places, once a datagram has carried many fragments
    std::array<SentDatagram, window> sent_;
};

}  // namespace eng::net
