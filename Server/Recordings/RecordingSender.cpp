/*
 * Answers requests for match recordings: it builds the two lists from the index, and moves a
 * chosen file from disk to a peer in chunks spread over ticks. request and staff_request both lead
 * to start_recording_send, which has the file read, on the writer if one is set; begin_send then
 * puts the bytes in sending_ and the progress in the peer's replay_send. send_recording_chunks
 * works from that pair each tick until the file is through. reading_ counts the answers a peer
 * still has queued on the writer, which lets a refusal keep its turn.
 */
#include "Server/Recordings/RecordingSender.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>

#include "Common/Protocol/RecordingMessages.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Text.h"
#include "Engine/Net/Host.h"
#include "Server/Accounts/Account.h"

namespace brns {
namespace {

using brn::Side;
using brn::proto::MatchOutcome;

constexpr size_t max_waiting_fragments = 8;
constexpr int chunks_a_tick = 4;
constexpr size_t max_names = 400;
constexpr size_t max_error = 200;

// Length and player count are capped at what 16 and 8 bits hold instead of wrapping: a match of
// 70000 seconds is listed as 65535.
brn::proto::RecordingSummary summary_of(const RecordingInfo& info) {
    return {.match = info.match,
            .started = info.started,
            .map = info.map,
            .mode = info.mode,
            .seconds = static_cast<int>(std::min<uint32_t>(info.seconds, UINT16_MAX)),
            .players = static_cast<int>(std::min<size_t>(info.names.size(), UINT8_MAX)),
            .bytes = info.bytes};
}

// Judges a match from one account's view. On red or blue the winning side decides, and a finished
// match without one is a draw. With no side, the account in winner_account has won and any other
// has lost, so that case knows no draw.
MatchOutcome outcome_for(const RecordingInfo& info, Side side, uint64_t account) {
    if (!info.finished) return MatchOutcome::unfinished;
    if (side == Side::red || side == Side::blue) {
        if (info.winner == Side::none) return MatchOutcome::drawn;
        return info.winner == side ? MatchOutcome::won : MatchOutcome::lost;
    }
    if (side == Side::none) return info.winner_account == account ? MatchOutcome::won : MatchOutcome::lost;
    return MatchOutcome::unfinished;
}

// Who is on a connection: a peer that left may have given its id to another soldier by the time a read is done.
uint64_t account_of(const Peer& peer) {
    return peer.account ? peer.account->id : 0;
}

}  // namespace

RecordingSender::RecordingSender(RecordingIndex& index, Outbox& outbox, Peers& peers)
    : index_(index), outbox_(outbox), peers_(peers) {}

void RecordingSender::send_recording_list(const Peer& peer) {
    if (!peer.account) return;
    const uint64_t me = peer.account->id;
    brn::proto::Recordings list;
    const auto& entries = index_.entries();
    // Going backwards through the match numbers puts the newest first, so the row limit cuts off
    // the oldest. Skipped matches do not count towards it.
    for (auto entry = entries.rbegin(); entry != entries.rend() && list.rows.size() < brn::proto::max_recording_rows;
         ++entry) {
        const RecordingInfo& info = entry->second;
        const auto mine = std::find(info.accounts.begin(), info.accounts.end(), me);
        if (info.live || mine == info.accounts.end()) continue;
        const size_t at = static_cast<size_t>(mine - info.accounts.begin());
        brn::proto::RecordingRow row;
        static_cast<brn::proto::RecordingSummary&>(row) = summary_of(info);
        // accounts and teams are matched by position. For an account at index 2 with only two
        // teams the side is none, and the outcome then rests on winner_account.
        row.side = at < info.teams.size() ? info.teams[at] : Side::none;
        row.outcome = outcome_for(info, row.side, me);
        list.rows.push_back(std::move(row));
    }
    outbox_.send(peer.id, brn::proto::encode_recordings(list));
}

void RecordingSender::request(Peer& peer, uint32_t match) {
    const RecordingInfo* info = index_.find(match);
    if (!info || !peer.account || !index_.played_in(match, peer.account->id)) {
        return refuse(peer, match, "You did not play in that match, or its recording is no longer kept.");
    }
    if (info->live) {
        return refuse(peer, match, "That match is still being played: its recording is yours once it is over.");
    }
    start_recording_send(peer, match, {});
}

void RecordingSender::send_staff_list(const Peer& peer, const std::map<uint32_t, uint16_t>& reports) {
    brn::proto::StaffRecordings list;
    const auto& entries = index_.entries();
    for (auto entry = entries.rbegin();
         entry != entries.rend() && list.rows.size() < brn::proto::max_staff_recording_rows; ++entry) {
        const RecordingInfo& info = entry->second;
        brn::proto::StaffRecordingRow row;
        static_cast<brn::proto::RecordingSummary&>(row) = summary_of(info);
        const auto counted = reports.find(info.match);
        row.reports = counted == reports.end() ? 0 : counted->second;
        row.playing = info.live;
        for (const std::string& name : info.names) {
            if (!row.names.empty()) row.names += ", ";
            row.names += name;
        }
        if (row.names.size() > max_names) row.names.resize(max_names);
        list.rows.push_back(std::move(row));
    }
    outbox_.send(peer.id, brn::proto::encode_staff_recordings(list));
}

void RecordingSender::staff_request(Peer& peer, uint32_t match, Started started) {
    start_recording_send(peer, match, std::move(started));
}

RecordingSender::Read RecordingSender::read_recording(const std::filesystem::path& path) {
    // Only a plain file is read: a pipe or a device in its place would hold the writer for good.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return {};
    // The size is asked first so that an oversized file is not loaded. If the question fails, the
    // read goes ahead and the check on the bytes actually read decides, which also covers a file
    // that grew in between.
    const uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size > max_recording_bytes) return {.opened = true, .too_large = true, .bytes = {}};
    std::optional<eng::Bytes> bytes = eng::read_file(path);
    if (!bytes) return {};
    return {.opened = true, .too_large = bytes->size() > max_recording_bytes, .bytes = std::move(*bytes)};
}

void RecordingSender::start_recording_send(Peer& peer, uint32_t match, Started started) {
    const std::filesystem::path path = index_.recording_path(match);
    if (path.empty()) return refuse(peer, match, "This server does not record matches.");
    if (match == 0) return refuse(peer, match, eng::stringf("No recording of match %u is kept.", match));
    const uint64_t account = account_of(peer);
    if (!files_) return begin_send(peer.id, account, match, read_recording(path), started);
    // Counted before the job is posted and taken off in its completion, so a refusal in between
    // sees that an answer is pending. The completion holds the peer's id and account, not the
    // Peer, which may be gone by then.
    ++reading_[peer.id];
    auto read = std::make_shared<Read>();
    files_->post([read, path] { *read = read_recording(path); },
                 [this, peer = peer.id, account, match, read, started = std::move(started)] {
                     done_reading(peer);
                     begin_send(peer, account, match, std::move(*read), started);
                 });
}

void RecordingSender::begin_send(uint32_t peer_id, uint64_t account, uint32_t match, Read read,
                                 const Started& started) {
    Peer* peer = peers_.find_peer(peer_id);
    if (!peer || account_of(*peer) != account) return;
    if (!read.opened) return send_refusal(peer_id, match, eng::stringf("No recording of match %u is kept.", match));
    if (read.bytes.empty() || read.too_large) return send_refusal(peer_id, match, "That recording cannot be sent.");
    // A send already running for the peer gives way to this one.
    peer->replay_send = ReplaySend{.match = match, .offset = 0, .size = read.bytes.size()};
    // The bytes and replay_send are replaced together, because a new send must start at offset 0
    // of its own file. Empty files were refused above, so the size here is at least 1.
    sending_[peer_id] = std::move(read.bytes);
    if (started) started(*peer);
}

void RecordingSender::done_reading(uint32_t peer) {
    const auto waiting = reading_.find(peer);
    // The entry goes at zero because refuse tests only whether it exists. A left-over zero would
    // send later refusals through the writer for nothing.
    if (waiting != reading_.end() && --waiting->second == 0) reading_.erase(waiting);
}

void RecordingSender::refuse(const Peer& peer, uint32_t match, const std::string& error) {
    // With nothing pending the refusal goes out at once. Otherwise an empty job takes its place in
    // the queue: a peer who asks for match 7, which is being read, and then for an unknown match 8
    // hears about 7 first. The refusal is counted too, so that the next one queues behind it.
    if (!files_ || !reading_.contains(peer.id)) return send_refusal(peer.id, match, error);
    ++reading_[peer.id];
    files_->post([] {},
                 [this, peer = peer.id, account = account_of(peer), match, error] {
                     done_reading(peer);
                     const Peer* asking = peers_.find_peer(peer);
                     if (asking && account_of(*asking) == account) send_refusal(peer, match, error);
                 });
}

void RecordingSender::send_refusal(uint32_t peer, uint32_t match, const std::string& error) {
    // A refusal travels as a chunk with size 0, no bytes and the error text, cut to 200 bytes.
    send_recording_chunk(peer,
                         {.match = match, .size = 0, .offset = 0, .bytes = {}, .error = error.substr(0, max_error)});
}

void RecordingSender::send_recording_chunk(uint32_t peer, const brn::proto::RecordingChunk& chunk, bool reliable) {
    outbox_.send(peer, brn::proto::encode_recording_chunk(chunk), reliable);
}

void RecordingSender::send_recording_chunks() {
    for (auto file = sending_.begin(); file != sending_.end();) {
        Peer* peer = peers_.find_peer(file->first);
        // Without the peer or its replay_send there is no offset to go on from, so the bytes are
        // let go.
        if (!peer || !peer->replay_send) {
            file = sending_.erase(file);
            continue;
        }
        ReplaySend& send = *peer->replay_send;
        const eng::Bytes& bytes = file->second;
        const auto waiting = [&] {
            return queued_reliable ? queued_reliable(peer->id) : outbox_.host().queued_reliable(peer->id);
        };
        // The queue is measured again before each chunk, since the one just sent may have added to
        // it. A peer with 8 or more fragments waiting gets nothing this tick and goes on from the
        // same offset later.
        for (int i = 0; i < chunks_a_tick && send.offset < send.size && waiting() < max_waiting_fragments; ++i) {
            const size_t count = std::min<uint64_t>(brn::proto::max_chunk_bytes, send.size - send.offset);
            const auto begin = bytes.begin() + static_cast<ptrdiff_t>(send.offset);
            // The narrowing to 32 bits loses nothing: begin_send lets no file above 256 MiB
            // (268435456 bytes) through.
            send_recording_chunk(peer->id, {.match = send.match,
                                            .size = static_cast<uint32_t>(send.size),
                                            .offset = static_cast<uint32_t>(send.offset),
                                            .bytes = eng::Bytes(begin, begin + static_cast<ptrdiff_t>(count)),
                                            .error = {}});
            send.offset += count;
        }
        if (send.offset >= send.size) {
            peer->replay_send.reset();
            file = sending_.erase(file);
            continue;
        }
        ++file;
    }
}

}  // namespace brns
