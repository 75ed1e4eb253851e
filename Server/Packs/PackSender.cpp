#include "Server/Packs/PackSender.h"

#include <algorithm>

#include "Common/Packs/Manifest.h"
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
        sends_[peer] = {peer, pack, request.offset, ++requests_, now};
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
        tell_place(*queue[i], i - pacing_.pack_peers + 1, now);
    }

    // Whoever has waited longest is offered the budget first, or one quick peer would take it all.
    queue.resize(std::min<size_t>(queue.size(), pacing_.pack_peers));
    std::ranges::stable_sort(queue, {}, &PackSend::sent_at);
    for (PackSend* send : queue) {
        if (!(pacing_.test_flags & pack_tests::stall)) serve(*send, now);
        if (const uint32_t peer = send->peer; send->offset == send->pack->bytes.size()) sends_.erase(peer);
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

void PackSender::serve(PackSend& send, double now) {
    const eng::Bytes& bytes = send.pack->bytes;
    for (int sent = 0; sent < chunks_per_tick && budget_bytes_ > 0 && send.offset < bytes.size(); ++sent) {
        if (channels_.queued_reliable(send.peer) >= max_queued_fragments) return;
        proto::PackChunk chunk{send.pack->sha256, static_cast<uint32_t>(bytes.size()),
                               static_cast<uint32_t>(send.offset), slice(bytes, send.offset, proto::max_chunk_bytes)};
        if (pacing_.test_flags & pack_tests::damaged_chunks) chunk.bytes.front() ^= 0xFF;
        channels_.send(send.peer, proto::encode_pack_chunk(chunk));

        send.offset += chunk.bytes.size();
        send.sent_at = now;
        last_chunk_at_[send.peer] = now;
        budget_bytes_ -= static_cast<double>(chunk.bytes.size());
    }
}

}  // namespace brns
