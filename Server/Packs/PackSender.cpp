#include "Server/Packs/PackSender.h"

#include <algorithm>

#include "Common/Packs/Manifest.h"
#include "Engine/Core/Log.h"
#include "Server/Packs/PackStore.h"

namespace brns {
namespace {

namespace proto = brn::proto;

constexpr double bytes_per_kbit = 128;
constexpr double queue_notice_seconds = 1;
constexpr int chunks_per_tick = 4;
// One chunk alone is more, so the next waits until the channel has nearly drained.
constexpr size_t max_queued_fragments = 8;
constexpr uint8_t letter_case_bit = 0x20;
// A served player whose game acknowledges nothing would keep his place for as long as he stays connected, and four
// of them would hold every place while the rest wait without end: a place is given up once the player's channel has
// taken no chunk and acknowledged no fragment for this long. The budget does not count against him: an empty channel
// owes nothing. His game, which has seen no chunk for as long, asks again from the bytes it has and queues anew.
constexpr double stalled_place_seconds = 30;

eng::Bytes slice(eng::ByteSpan bytes, size_t offset, size_t longest) {
    const eng::ByteSpan piece = bytes.subspan(offset, std::min(bytes.size() - offset, longest));
    return {piece.begin(), piece.end()};
}

}  // namespace

void PackSender::send_manifest(uint32_t peer) const {
    constexpr size_t piece_bytes = proto::max_manifest_piece_bytes;
    const eng::ByteSpan text = store_.packs.empty() ? eng::ByteSpan() : eng::bytes_of(store_.manifest_text);
    const size_t count = std::max<size_t>((text.size() + piece_bytes - 1) / piece_bytes, 1);
    const size_t claimed =
        pacing_.test_flags & pack_tests::too_many_pieces ? brn::pack::max_manifest_pieces + 1 : count;
    for (size_t i = 0; i < count; ++i) {
        proto::ManifestPiece piece{static_cast<uint16_t>(i), static_cast<uint16_t>(claimed),
                                   slice(text, i * piece_bytes, piece_bytes)};
        if ((pacing_.test_flags & pack_tests::damaged_manifest) && !piece.bytes.empty())
            piece.bytes[piece.bytes.size() / 2] ^= letter_case_bit;
        channels_.send(peer, proto::encode_manifest(piece));
    }
}

void PackSender::on_pack_request(uint32_t peer, const proto::PackRequest& request, double now) {
    const ServedPack* pack = store_.find(request.pack);
    if (request.cancel) {
        sends_.erase(peer);
    } else if (!pack) {
        refuse(peer, request.pack, "This server has no such pack.");
    } else if (request.offset > pack->bytes.size()) {
        refuse(peer, request.pack, "That offset is past the pack's end.");
    } else {
        sends_[peer] = {.peer = peer,
                        .pack = pack,
                        .offset = request.offset,
                        .request = ++requests_,
                        .sent_at = now,
                        .progress_at = now};
    }
}

void PackSender::send_pack_chunks(double now) {
    if (sends_.empty()) return;
    const double rate = pacing_.pack_rate_kbit * bytes_per_kbit;
    budget_bytes_ = std::min(rate, budget_bytes_ + rate * std::max(0.0, now - topped_up_at_));
    topped_up_at_ = now;

    std::vector<PackSend*> queue;
    for (auto& [peer, send] : sends_) {
        queue.push_back(&send);
    }
    std::ranges::sort(queue, {}, &PackSend::request);
    for (size_t i = pacing_.pack_peers; i < queue.size(); ++i) {
        queue[i]->progress_at = now;  // a place is watched from the moment it is taken
        tell_place(*queue[i], i - pacing_.pack_peers + 1, now);
    }

    // Whoever has waited longest is offered the budget first, or one quick peer would take it all.
    queue.resize(std::min<size_t>(queue.size(), pacing_.pack_peers));
    std::ranges::stable_sort(queue, {}, &PackSend::sent_at);
    for (PackSend* send : queue) {
        const bool served = !(pacing_.test_flags & pack_tests::stall) && serve(*send, now);
        const uint32_t peer = send->peer;
        if (send->offset == send->pack->bytes.size()) {
            sends_.erase(peer);
        } else if (stalled(*send, served, now)) {
            eng::log_print(eng::LogLevel::info, "Packs: peer %u took nothing of his pack for %.0f s: his place goes",
                           peer, stalled_place_seconds);
            sends_.erase(peer);
        }
    }
}

void PackSender::forget(uint32_t peer) {
    sends_.erase(peer);
    last_chunk_at_.erase(peer);
}

std::optional<double> PackSender::last_chunk_at(uint32_t peer) const {
    const auto found = last_chunk_at_.find(peer);
    return found == last_chunk_at_.end() ? std::nullopt : std::optional(found->second);
}

void PackSender::refuse(uint32_t peer, const std::string& pack, const char* reason) const {
    channels_.send(peer, proto::encode_pack_chunk({.pack = pack, .error = reason}));
}

void PackSender::tell_place(PackSend& send, size_t place, double now) const {
    if (now - send.sent_at <= queue_notice_seconds) return;
    const auto queue = static_cast<uint16_t>(std::min<size_t>(place, UINT16_MAX));
    channels_.send(send.peer, proto::encode_pack_chunk({.pack = send.pack->sha256, .queue = queue}));
    send.sent_at = now;
}

bool PackSender::serve(PackSend& send, double now) {
    const eng::Bytes& bytes = send.pack->bytes;
    int sent = 0;
    for (; sent < chunks_per_tick && budget_bytes_ > 0 && send.offset < bytes.size(); ++sent) {
        if (channels_.queued_reliable(send.peer) >= max_queued_fragments) break;
        proto::PackChunk chunk{send.pack->sha256, static_cast<uint32_t>(bytes.size()),
                               static_cast<uint32_t>(send.offset), slice(bytes, send.offset, proto::max_chunk_bytes)};
        if (pacing_.test_flags & pack_tests::damaged_chunks) chunk.bytes.front() ^= 0xFF;
        channels_.send(send.peer, proto::encode_pack_chunk(chunk));

        send.offset += chunk.bytes.size();
        send.sent_at = now;
        last_chunk_at_[send.peer] = now;
        budget_bytes_ -= static_cast<double>(chunk.bytes.size());
    }
    return sent > 0;
}

bool PackSender::stalled(PackSend& send, bool served, double now) const {
    const size_t waiting = channels_.queued_reliable(send.peer);
    if (served || waiting == 0 || waiting < send.waiting) send.progress_at = now;
    send.waiting = waiting;
    return now - send.progress_at > stalled_place_seconds;
}

}  // namespace brns
