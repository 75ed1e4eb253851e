// The server's end of the connections: one UDP port, a channel for each admitted client, and the guards against
// floods and silent peers. One thread polls it at the start of a tick and flushes it at the end; what it sends goes on
// the wire from a thread of its own, in order, and with many peers what comes may be taken off the wire by another.
#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <memory_resource>
#include <optional>
#include <span>
#include <unordered_map>
#include <utility>

#include "Engine/Net/AddressLedger.h"
#include "Engine/Net/DatagramReceiver.h"
#include "Engine/Net/DatagramSender.h"
#include "Engine/Net/Event.h"
#include "Engine/Net/HelpersInTime.h"
#include "Engine/Net/MessagePool.h"
#include "Engine/Net/UdpSocket.h"

namespace eng::net {

struct Reader;

class Host {
public:
    // The settings may be changed at any time. listen sets the first two.
    uint32_t max_peers = 0;
    uint32_t version = 0;

    // For one IPv4 address; 0 switches a limit off. This machine is exempt unless limit_loopback is set.
    uint32_t max_per_address = 16;
    uint32_t max_connects_per_minute = 30;
    bool limit_loopback = false;

    // A peer may send a burst at once and then so many a second; a rate of 0 switches that check off.
    float message_rate = 256;
    float message_burst = 768;
    float datagram_rate = 256;
    float datagram_burst = 768;

    // Runs piece(i) once for each i below count, perhaps several at once on threads of the owner's, and returns once
    // every piece is done. Where it is set, the write pass of a flush that finds many peers due, with much sent since
    // the last flush, writes their datagrams
    // side by side, a stretch of the peers a piece, while the helpers hand their pieces back in time; they are still
    // handed to the sending thread in the order of the peers, as the pass on the caller's thread alone hands them.
    using RunPieces = std::function<void(size_t count, const std::function<void(size_t)>& piece)>;
    RunPieces write_side_by_side;
    size_t write_threads = 1;  // how many threads write_side_by_side runs its pieces on

    // For a host on a machine with processors to spare: datagrams are taken off the wire by a thread of the host's
    // own once it has receive_beside_from peers, and until it has fewer than half as many, so that a poll hands them
    // in without waiting for the system's receive calls. A poll still handles everything that had come by then, in
    // the order in which it came. On one processor the thread's wake-ups cost more than the calls they save.
    bool receive_beside = false;
    size_t receive_beside_from = 64;

    // Called inside poll for datagrams of other protocols that share the port, such as server queries.
    std::function<void(const Address& from, ByteSpan datagram)> raw_callback;

    Host();
    ~Host();

    // Port 0 lets the system choose. False when the port cannot be had.
    bool listen(uint16_t port, uint32_t peer_limit, uint32_t protocol_version, uint32_t bind_ip = any_ip);

    // Tells every peer that the server is shutting down, and closes the port. Reports no events.
    void stop();

    // Appends who came, what they sent and who went. Peer ids start at 1 and are never used twice.
    void poll(double now, std::vector<Event>& events);

    // A message to an unknown peer is dropped.
    void send(uint32_t peer, Bytes message, bool reliable);
    // The same, copied into a buffer of the host's own: for one message sent to many.
    void send_copy(uint32_t peer, ByteSpan message, bool reliable);
    // Sends each message to its peer, as send would one after the other, and leaves the list's messages taken. With
    // write_side_by_side set and many messages, the peers are shared out among the threads so that each peer's
    // messages are all sent by one thread in the list's order.
    void send_side_by_side(std::span<std::pair<uint32_t, Bytes>> messages, bool reliable);

    // An empty buffer, with room that an earlier message left, to write a message in and send.
    Bytes message_buffer() { return messages_.take(); }
    // Takes back the buffers of the messages that poll reported, once they have been read, and empties the list.
    void recycle(std::vector<Event>& events);

    // Hands the sending thread what send has queued. Poll hands it the answers to handshakes, and a kick its close.
    void flush(double now);

    // Flushes and waits until all of it is on the wire, for callers that read the answers at once.
    void flush_and_wait(double now);

    // Messages not flushed yet are lost. The next poll reports the disconnection.
    void kick(uint32_t peer, std::string_view reason) { drop_peer(peer, reason, true); }
    void drop_peer(uint32_t peer, std::string_view reason, bool notify);

    // Fragments unsent or unacknowledged; long transfers pace themselves by it. 0 for an unknown peer.
    size_t queued_reliable(uint32_t peer) const;
    std::optional<float> peer_rtt(uint32_t peer) const;  // seconds
    Address peer_address(uint32_t peer) const;           // the zero address for an unknown peer
    size_t peer_count() const { return peers_.size(); }
    bool receiving_beside() const { return receiver_.running(); }

    // For answering what raw_callback received, and for the port that was bound. Its datagrams skip the queue.
    UdpSocket& socket() { return socket_; }
    uint16_t port() const { return socket_.bound_port(); }

private:
    struct Peer;
    struct Stretch;

    void write_peer(Peer& peer, double now, std::vector<Bytes>& datagrams, std::vector<Bytes>& spares,
                    MessagePool* emptied);
    void write_side_by_side_pass(double now);

    Peer* find_peer(uint32_t id) const;
    Peer* find_peer(const Address& address) const;
    void index_id(Peer& peer);
    void forget_id(uint32_t id);

    void start_or_stop_receiving();
    void on_datagrams(const DatagramReceiver::Batch& batch, double now, std::vector<Event>& events);
    void on_datagram(const Address& from, ByteSpan datagram, double now, std::vector<Event>& events);
    void on_connect(const Address& from, Reader& reader, double now, std::vector<Event>& events);
    const char* refusal(const Address& from, uint32_t client_version, double now) const;
    void admit(const Address& from, uint32_t nonce, double now, std::vector<Event>& events);
    void on_data(Peer& peer, Reader& reader, double now, std::vector<Event>& events);
    bool spend_allowances(Peer& peer, size_t messages, double now) const;
    void drop_silent_peers(double now);
    void report_disconnections(std::vector<Event>& events);
    void post_close(const Peer& peer, std::string_view reason);

    UdpSocket socket_;
    // After the socket, so that they are stopped before the socket closes.
    DatagramSender sender_{socket_};
    DatagramReceiver receiver_{socket_};
    DatagramReceiver::Batches received_;   // the last poll's, handed back at the next
    std::vector<Bytes> datagrams_;         // one peer's at a time, kept for its room
    std::vector<Peer*> due_;               // the peers that a flush found due, in the table's order
    std::vector<Stretch> stretches_;       // what each piece of a write pass side by side wrote, kept for its room
    std::vector<MessagePool> send_pools_;  // what each piece of a send side by side let go
    size_t bytes_sent_ = 0;                // the messages' bytes since the last flush
    HelpersInTime helpers_in_time_;        // whether the write pass goes beside the helpers while it may
    uint64_t seed_ = 0;
    uint32_t next_peer_id_ = 1;
    MessagePool messages_;  // before the peers, whose channels give their buffers back to it
    // The peers live in the table's nodes, whose order the write pass keeps; the ids index them as well, since every
    // message sent looks its peer up. The index starts at the oldest that may still be there and spans a few times
    // the places; one who stays while many more come and go falls out of it and is looked up in the table. Both tables
    // take their nodes from one pool, so that the passes over every peer in a tick read memory that lies together
    // rather than nodes strewn over the heap among everything else allocated while they came; a node let go is reused
    // by the next one.
    std::pmr::unsynchronized_pool_resource peer_pool_;
    std::pmr::unordered_map<uint32_t, Peer> peers_;
    std::vector<Peer*> by_id_;
    uint32_t first_id_ = 1;  // the id of by_id_'s first place
    std::pmr::unordered_map<Address, Peer*> addresses_;
    AddressLedger ledger_;
    double longest_unheard_ = std::numeric_limits<double>::infinity();  // the last heard of the longest silent
    std::vector<Event> pending_events_;
};

}  // namespace eng::net
