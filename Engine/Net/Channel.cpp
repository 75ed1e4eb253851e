// Fragmenting, resending, acknowledging and reassembling. All sequence numbers wrap at 16 bits.
#include "Engine/Net/Channel.h"

#include <algorithm>
#include <bit>
#include <cstring>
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
constexpr size_t spare_lines_ahead = 4;  // the head and the first records; datagrams average some 300 bytes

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
    const size_t at = datagram.size();
    if (at + header_bytes + bytes.size() > max_datagram_bytes) return false;
    // One step for the whole record: the datagram has its room already.
    datagram.resize(at + header_bytes + bytes.size());
    uint8_t* out = datagram.data() + at;
    *out++ = flags;
    if (reliable) {
        std::memcpy(out, &sequence, sizeof sequence);
        out += sizeof sequence;
    }
    uint64_t length = bytes.size();  // as put_varint writes it
    for (; length > varint_group_mask; length >>= varint_group_bits) {
        *out++ = static_cast<uint8_t>(length | varint_more);
    }
    *out++ = static_cast<uint8_t>(length);
    if (!bytes.empty()) std::memcpy(out, bytes.data(), bytes.size());
    return true;
}

// The head after the type byte, in one step, with the bytes that put_u32 and put_u16 would write one by one.
void put_head(Bytes& datagram, uint32_t token, uint16_t sequence, uint16_t ack, uint32_t ack_mask) {
    const size_t at = datagram.size();
    datagram.resize(at + sizeof token + sizeof sequence + sizeof ack + sizeof ack_mask);
    uint8_t* out = datagram.data() + at;
    std::memcpy(out, &token, sizeof token);
    out += sizeof token;
    std::memcpy(out, &sequence, sizeof sequence);
    out += sizeof sequence;
    std::memcpy(out, &ack, sizeof ack);
    out += sizeof ack;
    std::memcpy(out, &ack_mask, sizeof ack_mask);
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
    PendingFragment& fragment = pending_.emplace_back();
    fragment.flags = flags;
    fragment.bytes = std::move(bytes);
    fragment.sequence = next_fragment_++;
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
    if (!unreliable_.empty() || sent_ahead_ < std::min(pending_.size(), window)) return never;
    double at = std::min(last_send_ + keepalive_seconds, last_ping_ + ping_seconds);
    if (unacknowledged_ > 0) at = std::min(at, ack_due_);
    if (!pending_.empty()) at = std::min(at, resend_check_at_);
    return at - write_margin_seconds;
}

// Moves the index to the next fragment of the window that is to be sent, or sent again; false when there is none.
// A fragment never sent is always due. A walk over all the sent ones that finds none due notes when the earliest of
// them was sent, so that the many writes before the resend interval has passed since then need not walk them again
// and go straight to the first never sent. A fragment falls due by the same sum, so a skipped walk is one that would
// have found none.
bool Channel::skip_to_due_fragment(size_t& index, double now) {
    const size_t end = std::min(pending_.size(), window);
    const size_t sent_end = std::min(sent_ahead_, end);
    if (now < resend_check_at_) {
        index = std::max(index, sent_end);
        return index < end;
    }
    const bool whole_window = index == 0;
    const double interval = resend_interval(rtt_);
    double earliest = std::numeric_limits<double>::infinity();
    for (; index < sent_end; ++index) {
        const PendingFragment& fragment = pending_[index];
        if (fragment.acked) continue;
        if (now >= fragment.last_sent + interval) return true;
        earliest = std::min(earliest, fragment.last_sent);
    }
    if (whole_window) {
        earliest_sent_ = earliest;
        resend_check_at_ = earliest + interval;
    }
    return index < end;
}

// Fragments go first, in order and as many as fit; unreliable messages fill the room that is left.
Bytes Channel::write_datagram(size_t& fragment_index, bool ping, double now, std::vector<Bytes>* spares) {
    Bytes datagram;
    if (spares && !spares->empty()) {
        datagram = std::move(spares->back());
        spares->pop_back();
        // The next one was last read by the system, on the sending thread's processor: asked for now, its first
        // lines are here by the time the next datagram is written into them.
        if (!spares->empty()) {
            for (size_t line = 0; line < spare_lines_ahead; ++line)
                __builtin_prefetch(spares->back().data() + line * 64, 1);
        }
    }
    begin_datagram_in(datagram, DatagramType::data, max_datagram_bytes);
    put_head(datagram, token_, next_packet_, remote_latest_, remote_mask_);

    SentDatagram& sent = sent_[next_packet_ % window];
    sent.sequence = next_packet_;
    sent.awaits_ack = true;
    sent.carried_ping = ping;
    sent.sent_at = now;
    if (sent.fragment_count > fragments_in_place) spilled_[next_packet_ % window].clear();
    sent.fragment_count = 0;

    if (ping) {
        put_record(datagram, record_ping, 0, {});
        last_ping_ = now;
    }
    while (skip_to_due_fragment(fragment_index, now)) {
        PendingFragment& fragment = pending_[fragment_index];
        if (!put_record(datagram, fragment.flags, fragment.sequence, fragment.bytes)) break;
        if (fragment_index == sent_ahead_) {
            // Its first send: the resends are due no later than the interval after the earliest one.
            ++sent_ahead_;
            earliest_sent_ = std::min(earliest_sent_, now);
            resend_check_at_ = std::min(resend_check_at_, earliest_sent_ + resend_interval(rtt_));
        }
        fragment.last_sent = now;
        note_carried(sent, fragment.sequence);
        ++fragment_index;
    }
    while (!unreliable_.empty() && put_record(datagram, record_unreliable, 0, unreliable_.front())) {
        give_to(pool_, std::move(unreliable_.front()));
        unreliable_.pop_front();
    }
    ++next_packet_;
    last_send_ = now;
    unacknowledged_ = 0;
    return datagram;
}

void Channel::note_carried(SentDatagram& sent, uint16_t fragment) {
    if (sent.fragment_count < fragments_in_place) {
        sent.fragments[sent.fragment_count++] = fragment;
        return;
    }
    if (spilled_.empty()) spilled_.resize(window);
    spilled_[sent.sequence % window].push_back(fragment);
    ++sent.fragment_count;
}

void Channel::receive(Reader& reader, double now) {
    if (error_) return;
    const uint16_t sequence = reader.read_u16();
    const uint16_t ack = reader.read_u16();
    const uint32_t ack_mask = reader.read_u32();
    if (reader.fail || !note_sequence(sequence)) return;
    last_heard_ = now;

    // The mask mostly repeats what the last datagram said: only what it adds needs a look at what we sent. Both are
    // taken as sets of 33 bits, bit k standing for `ack - k`: the acknowledgement and its mask behind it.
    const uint64_t acked = (uint64_t{ack_mask} << 1) | 1;
    uint64_t heard = 0;
    if (acks_heard_) {
        const uint64_t heard_from_latest = (uint64_t{acks_mask_} << 1) | 1;
        const uint16_t ahead = steps_from(acks_latest_, ack);
        const uint16_t behind = steps_from(ack, acks_latest_);
        if (ahead < half_sequence_range) {
            heard = ahead <= ack_mask_bits ? heard_from_latest << ahead : 0;
        } else {
            heard = behind <= ack_mask_bits ? heard_from_latest >> behind : 0;
        }
    }
    // Oldest last, as the bits were always walked.
    for (uint64_t fresh = acked & ~heard; fresh != 0; fresh &= fresh - 1) {
        acknowledge(static_cast<uint16_t>(ack - std::countr_zero(fresh)), now);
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
    const auto mark = [&](uint16_t fragment) {
        // A fragment that an earlier acknowledgement removed gives an index far outside the window.
        const size_t index = steps_from(pending_.front().sequence, fragment);
        if (index < std::min(pending_.size(), window)) pending_[index].acked = true;
    };
    const size_t in_place = std::min<size_t>(sent.fragment_count, fragments_in_place);
    for (size_t i = 0; i < in_place; ++i)
        mark(sent.fragments[i]);
    if (sent.fragment_count > fragments_in_place) {
        for (const uint16_t fragment : spilled_[sequence % window])
            mark(fragment);
    }
    // The fragments that the window moves on to have never been sent, and the earliest send can only get later.
    while (!pending_.empty() && pending_.front().acked) {
        give_to(pool_, std::move(pending_.front().bytes));
        pending_.pop_front();
        --sent_ahead_;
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
    if (!(flags & record_more_follow) && assembling_.empty()) {
        // A message of one fragment, as most are.
        Bytes message = take_from(pool_);
        put_bytes(message, bytes);
        received_.push_back(std::move(message));
    } else {
        put_bytes(assembling_, bytes);
        if (!(flags & record_more_follow)) received_.push_back(std::exchange(assembling_, take_from(pool_)));
    }
    ++next_expected_;
}

bool Channel::next_message(Bytes& message) {
    if (received_.empty()) return false;
    message = std::move(received_.front());
    received_.pop_front();
    return true;
}

}  // namespace eng::net
