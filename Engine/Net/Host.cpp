// Admitting, hearing and dropping peers.
#include "Engine/Net/Host.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <thread>

#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Engine/Net/Channel.h"
#include "Engine/Net/Datagram.h"

namespace eng::net {
namespace {

// One output step of SplitMix64 over everything unpredictable we have.
uint32_t draw_token(uint32_t nonce, uint64_t seed) {
    uint64_t mixed = (uint64_t{nonce} << 17) ^ seed ^ random_seed();
    mixed += 0x9E3779B97F4A7C15;
    mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9;
    mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EB;
    mixed ^= mixed >> 31;
    return static_cast<uint32_t>(mixed >> 32) | 1;
}

// Refills an allowance for the time that passed and takes the cost from it. False when it is overdrawn.
bool spend(float& allowance, float rate, float burst, float seconds, float cost) {
    if (rate <= 0) return true;
    allowance = std::min(rate * seconds + allowance, burst) - cost;
    return allowance >= 0;
}

// Asks for the first lines of an object that is about to be read, so that the reads of many of them overlap
// instead of each waiting for memory in turn.
void prefetch_lines(const void* object, int lines) {
    constexpr int line_bytes = 64;
    for (int line = 0; line < lines; ++line) {
        __builtin_prefetch(static_cast<const char*>(object) + line * line_bytes);
    }
}

// What a channel reads of itself when it takes a datagram in or writes one: the lines before its window.
constexpr int channel_lines = 5;
// How far the write pass asks ahead of the peer that it is at.
constexpr size_t peers_ahead = 4;
// A pass with fewer peers due, or less sent since the last, is written on the caller's thread alone, so that the
// many ticks that mostly acknowledge pay neither for waking the helpers nor for the channels' lines moving to their
// processors and back for the next intake.
constexpr size_t min_peers_side_by_side = 64;
constexpr size_t min_bytes_side_by_side = 64 * 1024;
// But with this many peers due the pass goes beside the helpers whatever was sent: then the channels' first reads,
// most of them out of cache, cost more than the lines' moves.
constexpr size_t peers_side_by_side_whatever_sent = 384;
// The same for a list of messages to send.
constexpr size_t min_messages_side_by_side = 64;
// A few stretches for each thread, so that one held up by the system does not hold the pass up by a whole share.
constexpr size_t stretches_a_thread = 2;

}  // namespace

// Small, so that the table's nodes lie close together: the channel, with its window of some 40 KB, is apart, and
// the time before which it has nothing to write comes first, so that the write pass passes over an idle peer with
// one read.
struct Host::Peer {
    double write_due;
    uint32_t id;
    Address address;
    uint32_t nonce;
    float message_allowance;
    float datagram_allowance;
    double last_datagram;
    std::unique_ptr<Channel> channel;
};

// What one piece of a write pass side by side writes, on whichever thread runs it: its own buffers to write into
// and to give the messages written back to, so that no two threads share a pool.
struct Host::Stretch {
    size_t first = 0;
    size_t end = 0;
    std::vector<Bytes> datagrams;  // one peer's at a time
    std::vector<sockets::OutgoingDatagram> written;
    std::vector<Bytes> spares;
    MessagePool emptied;
};

Host::Host() : peers_(&peer_pool_), addresses_(&peer_pool_) {}

Host::~Host() {
    stop();
}

bool Host::listen(uint16_t port, uint32_t peer_limit, uint32_t protocol_version, uint32_t bind_ip) {
    stop();
    if (!socket_.open(port, bind_ip)) return false;
    max_peers = peer_limit;
    version = protocol_version;
    seed_ = random_seed();
    return true;
}

void Host::stop() {
    for (const auto& [id, peer] : peers_) {
        post_close(peer, "server shutting down");
    }
    sender_.finish();
    receiver_.stop();
    receiver_.drop_queued();  // as closing the socket drops what waits in it
    addresses_.clear();
    peers_.clear();
    by_id_.clear();
    first_id_ = next_peer_id_;
    ledger_ = {};
    socket_.close();
}

void Host::poll(double now, std::vector<Event>& events) {
    report_disconnections(events);
    start_or_stop_receiving();
    receiver_.take(received_);
    for (const std::unique_ptr<DatagramReceiver::Batch>& batch : received_) {
        on_datagrams(*batch, now, events);
    }
    drop_silent_peers(now);
    ledger_.prune(now);
    report_disconnections(events);
    sender_.submit();  // the answers to handshakes
}

void Host::start_or_stop_receiving() {
    if (!socket_.is_open()) return;
    const size_t least = receiver_.running() ? receive_beside_from / 2 : receive_beside_from;
    if (receive_beside && peers_.size() >= least) {
        receiver_.start();
    } else {
        receiver_.stop();
    }
}

void Host::on_datagrams(const DatagramReceiver::Batch& batch, double now, std::vector<Event>& events) {
    // Each datagram's channel is most likely out of cache; a peer that a datagram before his drops is only asked for
    // in vain.
    for (size_t i = 0; i < batch.count; ++i) {
        if (const Peer* peer = find_peer(batch.received[i].from)) prefetch_lines(peer->channel.get(), channel_lines);
    }
    for (size_t i = 0; i < batch.count; ++i) {
        on_datagram(batch.received[i].from, batch.datagram(i), now, events);
    }
}

void Host::on_datagram(const Address& from, ByteSpan datagram, double now, std::vector<Event>& events) {
    if (!has_magic(datagram)) {
        if (raw_callback && datagram.size() >= datagram_magic_bytes) raw_callback(from, datagram);
        return;
    }
    Reader reader(datagram);
    const DatagramType type = read_datagram_type(reader);
    if (type == DatagramType::connect) {
        on_connect(from, reader, now, events);
        return;
    }
    Peer* peer = find_peer(from);
    if (!peer || reader.read_u32() != peer->channel->token()) return;
    if (type == DatagramType::data) {
        on_data(*peer, reader, now, events);
    } else if (type == DatagramType::close) {
        drop_peer(peer->id, read_reason(reader, "left"), false);
    }
}

void Host::on_connect(const Address& from, Reader& reader, double now, std::vector<Event>& events) {
    const uint32_t nonce = reader.read_u32();
    const uint32_t client_version = reader.read_u32();
    if (reader.fail) return;

    if (const Peer* known = find_peer(from)) {
        if (known->nonce == nonce) {  // our accept was lost, or is still on its way
            sender_.post(from, accept_datagram(nonce, known->channel->token()));
            return;
        }
        drop_peer(known->id, "reconnected", false);
        report_disconnections(events);
    }
    if (const char* reason = refusal(from, client_version, now)) {
        sender_.post(from, refuse_datagram(nonce, reason));
    } else {
        admit(from, nonce, now, events);
    }
}

// Null when the client may come in.
const char* Host::refusal(const Address& from, uint32_t client_version, double now) const {
    if (client_version < version) return "Your game is older than this server's: update the game.";
    if (client_version > version) {
        return "This server is out of date (your game is newer): it cannot be joined until its owner updates it.";
    }
    if (peers_.size() >= max_peers) return "server is full";
    if (from.is_loopback() && !limit_loopback) return nullptr;
    if (max_per_address != 0 && ledger_.live_connections(from.ip) >= max_per_address) {
        return "too many connections from your address";
    }
    if (max_connects_per_minute != 0 && ledger_.connects_in_last_minute(from.ip, now) >= max_connects_per_minute) {
        return "connecting too often: wait a minute and try again";
    }
    return nullptr;
}

void Host::admit(const Address& from, uint32_t nonce, double now, std::vector<Event>& events) {
    const uint32_t id = next_peer_id_++;
    const uint32_t token = draw_token(nonce, seed_);
    Peer& peer = peers_
                     .try_emplace(id, Peer{.write_due = -std::numeric_limits<double>::infinity(),
                                           .id = id,
                                           .address = from,
                                           .nonce = nonce,
                                           .message_allowance = message_burst,
                                           .datagram_allowance = datagram_burst,
                                           .last_datagram = now,
                                           .channel = std::make_unique<Channel>(token, now, &messages_)})
                     .first->second;
    index_id(peer);
    addresses_[from] = &peer;
    longest_unheard_ = std::min(longest_unheard_, now);
    ledger_.note_connect(from.ip, now);
    sender_.post(from, accept_datagram(nonce, token));
    events.push_back({.kind = EventKind::connected, .peer = id});
    log_print(LogLevel::info, "Peer %u connected", id);
}

void Host::on_data(Peer& peer, Reader& reader, double now, std::vector<Event>& events) {
    const size_t events_before = events.size();
    peer.channel->receive(reader, now);
    for (Bytes message; peer.channel->next_message(message);) {
        Event& event = events.emplace_back();  // in place: an event is a string and a buffer besides
        event.kind = EventKind::message;
        event.peer = peer.id;
        event.bytes = std::move(message);
    }
    peer.write_due = peer.channel->next_write_at();

    const char* offence = peer.channel->error();
    if (!offence && !spend_allowances(peer, events.size() - events_before, now)) offence = "flooding";
    if (!offence) return;
    events.resize(events_before);
    log_print(LogLevel::warn, "Peer %u dropped: %s", peer.id, offence);
    kick(peer.id, offence);
    report_disconnections(events);
}

bool Host::spend_allowances(Peer& peer, size_t messages, double now) const {
    const auto seconds = static_cast<float>(std::max(now - peer.last_datagram, 0.0));
    peer.last_datagram = now;
    return spend(peer.datagram_allowance, datagram_rate, datagram_burst, seconds, 1) &&
           spend(peer.message_allowance, message_rate, message_burst, seconds, static_cast<float>(messages));
}

void Host::drop_silent_peers(double now) {
    // Nobody was heard from later than the one heard from longest ago, and times only grow: until he falls silent,
    // nobody has, and the peers need not be walked in every tick.
    if (now - longest_unheard_ <= silence_limit_seconds) return;
    // Collected first: dropping a peer changes the table that is being walked.
    std::vector<uint32_t> silent;
    longest_unheard_ = std::numeric_limits<double>::infinity();
    for (const auto& [id, peer] : peers_) {
        const double heard = peer.channel->last_heard();
        if (now - heard > silence_limit_seconds) {
            silent.push_back(id);
        } else {
            longest_unheard_ = std::min(longest_unheard_, heard);
        }
    }
    for (const uint32_t id : silent) {
        drop_peer(id, "timed out", false);
    }
}

void Host::drop_peer(uint32_t id, std::string_view reason, bool notify) {
    const Peer* peer = find_peer(id);
    if (!peer) return;
    if (notify) {
        post_close(*peer, reason);
        sender_.submit();
    }
    pending_events_.push_back({.kind = EventKind::disconnected, .peer = id, .reason = std::string(reason)});
    ledger_.note_disconnect(peer->address.ip);
    addresses_.erase(peer->address);
    forget_id(id);
    peers_.erase(id);
}

// Ids come in order, so a new one goes at the end. When that would make the index longer than it may be, its front
// is let go: the peers there are found in the table, and the index keeps half its length.
void Host::index_id(Peer& peer) {
    const size_t longest = std::max<size_t>(size_t{4} * max_peers, 64);
    if (by_id_.empty()) first_id_ = peer.id;
    const size_t place = peer.id - first_id_;
    if (place >= longest) {
        const size_t dropped = std::min(place + 1 - longest / 2, by_id_.size());
        by_id_.erase(by_id_.begin(), by_id_.begin() + static_cast<std::ptrdiff_t>(dropped));
        first_id_ += static_cast<uint32_t>(dropped);
    }
    by_id_.resize(peer.id - first_id_ + 1, nullptr);
    by_id_.back() = &peer;
}

// The leading places that no peer holds any more are let go once they are half of the index, so that it stays
// within twice the span of the ids that are there, however many have come and gone.
void Host::forget_id(uint32_t id) {
    if (id < first_id_ || id - first_id_ >= by_id_.size()) return;
    by_id_[id - first_id_] = nullptr;
    const auto held = std::find_if(by_id_.begin(), by_id_.end(), [](const Peer* peer) { return peer != nullptr; });
    const auto unheld = static_cast<size_t>(held - by_id_.begin());
    if (held == by_id_.end()) {
        by_id_.clear();
    } else if (unheld * 2 >= by_id_.size()) {
        by_id_.erase(by_id_.begin(), held);
        first_id_ += static_cast<uint32_t>(unheld);
    }
}

void Host::post_close(const Peer& peer, std::string_view reason) {
    const Bytes datagram = close_datagram(peer.channel->token(), reason);
    for (int repeat = 0; repeat < close_repeats; ++repeat) {
        sender_.post(peer.address, datagram);
    }
}

void Host::report_disconnections(std::vector<Event>& events) {
    std::move(pending_events_.begin(), pending_events_.end(), std::back_inserter(events));
    pending_events_.clear();
}

void Host::send(uint32_t id, Bytes message, bool reliable) {
    bytes_sent_ += message.size();
    if (Peer* peer = find_peer(id)) {
        peer->channel->send(std::move(message), reliable);
        peer->write_due = -std::numeric_limits<double>::infinity();
    } else {
        messages_.give(std::move(message));
    }
}

void Host::send_copy(uint32_t id, ByteSpan message, bool reliable) {
    bytes_sent_ += message.size();
    if (Peer* peer = find_peer(id)) {
        peer->channel->send(messages_.copy_of(message), reliable);
        peer->write_due = -std::numeric_limits<double>::infinity();
    }
}

void Host::send_side_by_side(std::span<std::pair<uint32_t, Bytes>> messages, bool reliable) {
    if (!write_side_by_side || write_threads <= 1 || messages.size() < min_messages_side_by_side) {
        for (auto& [id, message] : messages) {
            send(id, std::move(message), reliable);
        }
        return;
    }
    // Every piece reads the whole list and takes the peers of its own share of the ids: the lookups only read the
    // tables, and each channel and its peer's due time are written by one thread.
    for (const auto& [id, message] : messages) {
        bytes_sent_ += message.size();
    }
    const size_t pieces = write_threads;
    send_pools_.resize(pieces);
    write_side_by_side(pieces, [this, messages, reliable, pieces](size_t piece) {
        MessagePool& pool = send_pools_[piece];
        for (auto& [id, message] : messages) {
            if (id % pieces != piece) continue;
            if (Peer* peer = find_peer(id)) {
                peer->channel->send(std::move(message), reliable, &pool);
                peer->write_due = -std::numeric_limits<double>::infinity();
            } else {
                pool.give(std::move(message));
            }
        }
    });
    for (MessagePool& pool : send_pools_) {
        messages_.take_all(pool);
    }
}

void Host::recycle(std::vector<Event>& events) {
    for (Event& event : events) {
        messages_.give(std::move(event.bytes));
    }
    events.clear();
}

void Host::write_peer(Peer& peer, double now, std::vector<Bytes>& datagrams, std::vector<Bytes>& spares,
                      MessagePool* emptied) {
    datagrams.clear();
    peer.channel->write_datagrams(now, datagrams, &spares, emptied);
    peer.write_due = peer.channel->next_write_at();
}

void Host::flush(double now) {
    due_.clear();
    for (auto& [id, peer] : peers_) {
        if (now >= peer.write_due) due_.push_back(&peer);
    }
    const bool heavy = due_.size() >= min_peers_side_by_side &&
                       (bytes_sent_ >= min_bytes_side_by_side || due_.size() >= peers_side_by_side_whatever_sent);
    bytes_sent_ = 0;
    if (write_side_by_side && write_threads > 1 && heavy && helpers_in_time_.use_helpers()) {
        write_side_by_side_pass(now);
    } else {
        for (size_t i = 0; i < due_.size(); ++i) {
            if (i + peers_ahead < due_.size()) prefetch_lines(due_[i + peers_ahead]->channel.get(), channel_lines);
            Peer& peer = *due_[i];
            write_peer(peer, now, datagrams_, sender_.spares(), nullptr);
            for (Bytes& datagram : datagrams_) {
                sender_.post(peer.address, std::move(datagram));
            }
        }
    }
    sender_.submit();
}

// The due peers are cut into stretches in their order; each stretch's datagrams are posted after the one before's,
// so that the sending thread gets them all in the order that one pass would have written them.
void Host::write_side_by_side_pass(double now) {
    const size_t pieces = std::min(write_threads * stretches_a_thread, due_.size());
    stretches_.resize(pieces);
    std::vector<Bytes>& spares = sender_.spares();
    const size_t spares_each = spares.size() / pieces;
    for (size_t i = 0; i < pieces; ++i) {
        Stretch& stretch = stretches_[i];
        stretch.first = due_.size() * i / pieces;
        stretch.end = due_.size() * (i + 1) / pieces;
        const auto taken = spares.end() - static_cast<std::ptrdiff_t>(spares_each);
        std::move(taken, spares.end(), std::back_inserter(stretch.spares));
        spares.erase(taken, spares.end());
    }
    // The caller's own pieces, timed, tell whether the helpers gave back theirs in time.
    const std::thread::id caller = std::this_thread::get_id();
    double own_seconds = 0;
    size_t own_pieces = 0;
    const double began = now_seconds();
    write_side_by_side(pieces, [&](size_t i) {
        const bool own = std::this_thread::get_id() == caller;
        const double piece_began = own ? now_seconds() : 0;
        Stretch& stretch = stretches_[i];
        for (size_t at = stretch.first; at < stretch.end; ++at) {
            if (at + peers_ahead < stretch.end) prefetch_lines(due_[at + peers_ahead]->channel.get(), channel_lines);
            Peer& peer = *due_[at];
            write_peer(peer, now, stretch.datagrams, stretch.spares, &stretch.emptied);
            for (Bytes& datagram : stretch.datagrams) {
                stretch.written.push_back({peer.address, std::move(datagram)});
            }
        }
        if (!own) return;
        own_seconds += now_seconds() - piece_began;
        ++own_pieces;
    });
    helpers_in_time_.record(now_seconds() - began, own_seconds, own_pieces, pieces);
    for (Stretch& stretch : stretches_) {
        for (sockets::OutgoingDatagram& datagram : stretch.written) {
            sender_.post(datagram.to, std::move(datagram.bytes));
        }
        stretch.written.clear();
        std::move(stretch.spares.begin(), stretch.spares.end(), std::back_inserter(spares));
        stretch.spares.clear();
        messages_.take_all(stretch.emptied);
    }
}

void Host::flush_and_wait(double now) {
    flush(now);
    sender_.drain();
}

size_t Host::queued_reliable(uint32_t id) const {
    const Peer* peer = find_peer(id);
    return peer ? peer->channel->queued_reliable() : 0;
}

std::optional<float> Host::peer_rtt(uint32_t id) const {
    const Peer* peer = find_peer(id);
    if (!peer) return std::nullopt;
    return peer->channel->rtt();
}

Address Host::peer_address(uint32_t id) const {
    const Peer* peer = find_peer(id);
    return peer ? peer->address : Address{};
}

Host::Peer* Host::find_peer(uint32_t id) const {
    if (id >= first_id_ && id - first_id_ < by_id_.size()) return by_id_[id - first_id_];
    if (id >= first_id_) return nullptr;  // not given yet
    const auto found = peers_.find(id);
    return found == peers_.end() ? nullptr : const_cast<Peer*>(&found->second);
}

Host::Peer* Host::find_peer(const Address& address) const {
    const auto found = addresses_.find(address);
    return found == addresses_.end() ? nullptr : found->second;
}

}  // namespace eng::net
