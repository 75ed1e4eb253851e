// Fragmenting, resending, acknowledging and reassembling. All sequence numbers wrap at 16 bits.
#include "Engine/Net/Channel.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "Engine/Core/Log.h"
#include "Engine/Net/Datagram.h"

namespace eng::net {
namespace {

constexpr uint8_t record_unreliable = 0;
constexpr uint8_t record_reliable = 1;
constexpr uint8_t record_more_follow = 2;
constexpr uint8_t record_ping = 4;  // asks to be acknowledged at once; that is how the round trip is measured

constexpr size_t max_fragment_bytes = 1000;
constexpr size_t max_unreliable_waiting = 256;
constexpr size_t max_received_waiting = 4096;
constexpr int max_datagrams_per_write = 32;  // a long backlog is spread over several frames

constexpr int ack_mask_bits = 32;
constexpr uint16_t half_sequence_range = 0x8000;

constexpr double keepalive_seconds = 0.1;
constexpr double ping_seconds = 0.25;
constexpr double ack_delay_seconds = 0.015;
constexpr float rtt_sample_weight = 0.1f;
constexpr double write_margin_seconds = 1e-5;

// A burst is acknowledged without the delay: its first datagrams would soon slide out of the mask and be sent again.
constexpr int burst_datagrams = ack_mask_bits / 2;

uint16_t steps_from(uint16_t earlier, uint16_t later) {
    return static_cast<uint16_t>(later - earlier);
}

double resend_interval(float rtt) {
    return std::clamp(1.5 * rtt + 0.03, 0.06, 1.0);
}

// False when the datagram has no room left for the record.
bool put_record(Bytes& datagram, uint8_t flags, uint16_t sequence, ByteSpan bytes) {
    const bool reliable = flags & record_reliable;
    const size_t header_bytes = sizeof flags + (reliable ? sizeof sequence : 0) + varint_size(bytes.size());
    if (datagram.size() + header_bytes + bytes.size() > max_datagram_bytes) return false;
    put_u8(datagram, flags);
    if (reliable) put_u16(datagram, sequence);
    put_blob(datagram, bytes);
    return true;
}

}  // namespace

Channel::Channel(uint32_t token, double now, MessagePool* pool) : token_(token), pool_(pool), last_heard_(now) {}

void Channel::send(Bytes message, bool reliable) {
    if (!reliable && message.size() <= max_unreliable_bytes) {
        if (unreliable_.size() > max_unreliable_waiting) {
            give_to(pool_, std::move(unreliable_.front()));
            unreliable_.pop_front();
        }
        unreliable_.push_back(std::move(message));
        return;
    }
    if (!reliable) log_print(LogLevel::warn, "Unreliable message of %zu bytes sent reliably instead", message.size());

    auto rest = message.begin();
    for (; static_cast<size_t>(message.end() - rest) > max_fragment_bytes; rest += max_fragment_bytes) {
        queue_fragment(record_reliable | record_more_follow,
                       copy_from(pool_, ByteSpan(message).subspan(rest - message.begin(), max_fragment_bytes)));
    }
    if (rest == message.begin()) {
        queue_fragment(record_reliable, std::move(message));
        return;
    }
    queue_fragment(record_reliable, copy_from(pool_, ByteSpan(message).subspan(rest - message.begin())));
    give_to(pool_, std::move(message));
}

void Channel::queue_fragment(uint8_t flags, Bytes bytes) {
    pending_.push_back({{flags, std::move(bytes)}, next_fragment_++});
    earliest_sent_ = resend_check_at_ = never;
}

void Channel::write_datagrams(double now, std::vector<Bytes>& datagrams, std::vector<Bytes>* spares) {
    size_t fragment_index = 0;
    for (int written = 0; written < max_datagrams_per_write; ++written) {
        const bool has_content = skip_to_due_fragment(fragment_index, now) || !unreliable_.empty();
        const bool ack = unacknowledged_ > 0 && now >= ack_due_;
        const bool keepalive = now - last_send_ >= keepalive_seconds;
        const bool ping = now - last_ping_ >= ping_seconds;
        if (!has_content && !ack && !keepalive && !ping) return;
        datagrams.push_back(write_datagram(fragment_index, ping, now, spares));
    }
}

// The same tests as write_datagrams makes, as times: what is waiting now, or the earliest acknowledgement,
// keepalive, ping or resend. A resend check that is not known yet (never) makes it now.
double Channel::next_write_at() const {
    if (!unreliable_.empty()) return never;
    double at = std::min(last_send_ + keepalive_seconds, last_ping_ + ping_seconds);
    if (unacknowledged_ > 0) at = std::min(at, ack_due_);
    if (!pending_.empty()) at = std::min(at, resend_check_at_);
    return at - write_margin_seconds;
}

// Moves the index to the next fragment of the window that is to be sent, or sent again; false when there is none.
// A walk of the whole window that finds nothing notes when the earliest of them was sent, so that the many ticks
// before the resend interval has passed since then need not walk it again. A fragment falls due by the same sum, so a
// skipped walk is one that would have found none.
bool Channel::skip_to_due_fragment(size_t& index, double now) {
    if (now < resend_check_at_) {
        index = std::min(pending_.size(), window);
        return false;
    }
    const bool whole_window = index == 0;
    const double interval = resend_interval(rtt_);
    double earliest = std::numeric_limits<double>::infinity();
    for (const size_t end = std::min(pending_.size(), window); index < end; ++index) {
        const PendingFragment& fragment = pending_[index];
        if (fragment.acked) continue;
        if (now >= fragment.last_sent + interval) return true;
        earliest = std::min(earliest, fragment.last_sent);
    }
    if (whole_window) {
        earliest_sent_ = earliest;
        resend_check_at_ = earliest + interval;
    }
    return false;
}

// Fragments go first, in order and as many as fit; unreliable messages fill the room that is left.
Bytes Channel::write_datagram(size_t& fragment_index, bool ping, double now, std::vector<Bytes>* spares) {
    Bytes datagram;
    if (spares && !spares->empty()) {
        datagram = std::move(spares->back());
        spares->pop_back();
    }
    begin_datagram_in(datagram, DatagramType::data, max_datagram_bytes);
    put_u32(datagram, token_);
    put_u16(datagram, next_packet_);
    put_u16(datagram, remote_latest_);
    put_u32(datagram, remote_mask_);

    SentDatagram& sent = sent_[next_packet_ % window];
    sent.sequence = next_packet_++;
    sent.awaits_ack = true;
    sent.carried_ping = ping;
    sent.sent_at = now;
    sent.fragments.clear();

    if (ping) {
        put_record(datagram, record_ping, 0, {});
        last_ping_ = now;
    }
    while (skip_to_due_fragment(fragment_index, now)) {
        PendingFragment& fragment = pending_[fragment_index];
        if (!put_record(datagram, fragment.flags, fragment.sequence, fragment.bytes)) break;
        fragment.last_sent = now;
        sent.fragments.push_back(fragment.sequence);
        ++fragment_index;
    }
    while (!unreliable_.empty() && put_record(datagram, record_unreliable, 0, unreliable_.front())) {
        give_to(pool_, std::move(unreliable_.front()));
        unreliable_.pop_front();
    }
    last_send_ = now;
    unacknowledged_ = 0;
    return datagram;
}

void Channel::receive(Reader& reader, double now) {
    if (error_) return;
    const uint16_t sequence = reader.read_u16();
    const uint16_t ack = reader.read_u16();
    const uint32_t ack_mask = reader.read_u32();
    if (reader.fail || !note_sequence(sequence)) return;
    last_heard_ = now;

    // The mask mostly repeats what the last datagram said: only what it adds needs a look at what we sent.
    const auto already = [&](uint16_t acked) {
        if (!acks_heard_) return false;
        const uint16_t behind = steps_from(acked, acks_latest_);
        return behind == 0 || (behind <= ack_mask_bits && (acks_mask_ & (1u << (behind - 1))));
    };
    if (!already(ack)) acknowledge(ack, now);
    for (int bit = 0; bit < ack_mask_bits; ++bit) {
        const auto acked = static_cast<uint16_t>(ack - 1 - bit);
        if ((ack_mask & (1u << bit)) && !already(acked)) acknowledge(acked, now);
    }
    if (!acks_heard_ || steps_from(acks_latest_, ack) < half_sequence_range) {
        acks_heard_ = true;
        acks_latest_ = ack;
        acks_mask_ = ack_mask;
    }
    read_records(reader, now);
}

// Enters a datagram into what we acknowledge. False for one seen before, or too old to tell.
bool Channel::note_sequence(uint16_t sequence) {
    if (!have_remote_) {
        have_remote_ = true;
        remote_latest_ = sequence;
        return true;
    }
    const uint16_t ahead = steps_from(remote_latest_, sequence);
    if (ahead == 0) return false;
    if (ahead < half_sequence_range) {
        const uint64_t with_latest = (uint64_t{remote_mask_} << 1) | 1;
        remote_mask_ = ahead > ack_mask_bits ? 0 : static_cast<uint32_t>(with_latest << (ahead - 1));
        remote_latest_ = sequence;
        return true;
    }
    const uint16_t behind = steps_from(sequence, remote_latest_);
    if (behind > ack_mask_bits) return false;
    const uint32_t bit = 1u << (behind - 1);
    if (remote_mask_ & bit) return false;
    remote_mask_ |= bit;
    return true;
}

void Channel::acknowledge(uint16_t sequence, double now) {
    SentDatagram& sent = sent_[sequence % window];
    if (sent.sequence != sequence || !sent.awaits_ack) return;
    sent.awaits_ack = false;

    if (sent.carried_ping) {
        const auto sample = static_cast<float>(now - sent.sent_at);
        rtt_ = rtt_sampled_ ? rtt_ + rtt_sample_weight * (sample - rtt_) : sample;
        rtt_sampled_ = true;
        // Sends since the last walk only made the window's earliest send later, so this is never late.
        resend_check_at_ = earliest_sent_ + resend_interval(rtt_);
    }
    if (pending_.empty()) return;
    for (const uint16_t fragment : sent.fragments) {
        // A fragment that an earlier acknowledgement removed gives an index far outside the window.
        const size_t index = steps_from(pending_.front().sequence, fragment);
        if (index < std::min(pending_.size(), window)) pending_[index].acked = true;
    }
    while (!pending_.empty() && pending_.front().acked) {
        give_to(pool_, std::move(pending_.front().bytes));
        pending_.pop_front();
        earliest_sent_ = resend_check_at_ = never;  // the window moves on to fragments that may be unsent
    }
}

// A malformed record ends the reading; those before it stand.
void Channel::read_records(Reader& reader, double now) {
    bool pinged = false;
    bool had_content = false;
    while (!reader.at_end()) {
        const uint8_t flags = reader.read_u8();
        const uint16_t sequence = (flags & record_reliable) ? reader.read_u16() : 0;
        const ByteSpan bytes = reader.read_view(reader.read_varint());
        if (reader.fail) break;

        if (flags & record_ping) {
            pinged = true;
            continue;
        }
        had_content = true;
        if (flags & record_reliable) {
            deliver(sequence, flags, bytes);
        } else {
            received_.push_back(copy_from(pool_, bytes));
        }
        if (!error_ && received_.size() > max_received_waiting) error_ = "flooding";
        if (error_) return;
    }
    if (pinged || had_content) schedule_ack(pinged, now);
}

void Channel::schedule_ack(bool at_once, double now) {
    if (unacknowledged_ == 0) ack_due_ = now + ack_delay_seconds;
    ++unacknowledged_;
    if (at_once || unacknowledged_ >= burst_datagrams) ack_due_ = now;
}

void Channel::deliver(uint16_t sequence, uint8_t flags, ByteSpan bytes) {
    const uint16_t ahead = steps_from(next_expected_, sequence);
    if (ahead >= window) return;
    if (ahead > 0) {
        if (!stash_.contains(sequence)) stash_.try_emplace(sequence, Fragment{flags, copy_from(pool_, bytes)});
        return;
    }
    assemble(flags, bytes);
    while (auto next = stash_.extract(next_expected_)) {
        assemble(next.mapped().flags, next.mapped().bytes);
        give_to(pool_, std::move(next.mapped().bytes));
    }
}

// Takes the fragment whose turn it is.
void Channel::assemble(uint8_t flags, ByteSpan bytes) {
    if (assembling_.size() + bytes.size() > max_message_bytes) {
        error_ = "message too large";
        assembling_.clear();
        stash_.clear();
        return;
    }
    put_bytes(assembling_, bytes);
    if (!(flags & record_more_follow)) received_.push_back(std::exchange(assembling_, take_from(pool_)));
    ++next_expected_;
}

bool Channel::next_message(Bytes& message) {
    if (received_.empty()) return false;
    message = std::move(received_.front());
    received_.pop_front();
    return true;
}

}  // namespace eng::net
