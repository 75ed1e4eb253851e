// The steps of a join, in their order. join_failed resets the whole join, so nothing may follow a call of it.
#include "Game/Session/Join.h"

#include <utility>

#include "Common/Packs/Manifest.h"
#include "Common/Packs/Pack.h"
#include "Engine/Core/JsonObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Game/Session/JoinedServer.h"
#include "Game/Session/ManifestCheck.h"
#include "Game/Session/PlasClient.h"
#include "Game/Session/ServerLink.h"

namespace brn {
namespace {

// Drives a join as a chain of phases: each handler checks the phase or the pack it belongs to,
// does its step, and moves on. The server's description leads to a ticket request, the ticket to
// the manifest, and the manifest either straight to send_packs_ready or to a download of the packs
// that the cache lacks. The download runs one pack at a time through request_next_pack,
// on_pack_chunk and on_pack_complete until use_packs hands the files to the application. Messages
// that come in the wrong phase are dropped, while refusals and errors end in join_failed.
constexpr size_t max_server_error = 200;
// When the application's hook refuses without saying why.
constexpr const char* packs_unusable = "This server's packs could not be used.";

}  // namespace

void Join::aim(std::string address, uint64_t server_id, std::string password) {
    address_text = std::move(address);
    expected_server_id = server_id;
    server_password = std::move(password);
}

void Join::begin() {
    join_phase = JoinPhase::hello;
}

void Join::join_failed(const std::string& text) {
    eng::log_print(eng::LogLevel::info, "Session: the join failed: %s", text.c_str());
    on_ended("join failed", text);
}

// What aim stored stays, and so does blocked_packs, which on_ticket clears before it fills it
// again.
void Join::reset() {
    join_phase = JoinPhase::none;
    download.reset();
    manifest_pieces.clear();
    pack_manifest = {};
    pack_bytes = eng::Bytes();
}

// The answer is ignored and no error text is wanted, hence the null.
void Join::use_base_content() const {
    if (packs_callback) packs_callback({}, {}, {}, nullptr);
}

// ---- The ticket

void Join::on_server_info(proto::ServerInfo info) {
    if (join_phase != JoinPhase::hello) return;
    // An expected id of 0 skips this comparison, but a server that itself reports 0 is still
    // refused below.
    if (expected_server_id != 0 && expected_server_id != info.server_id) {
        return join_failed("That address answered as another server than the one listed.");
    }
    if (info.server_id == 0) return join_failed("That server is not registered with Ploverkin.");
    info.name = eng::sanitize_text(info.name, proto::max_server_name_bytes);
    joined_.server_name = info.name;
    joined_.motd = info.motd;
    joined_.server_info = std::move(info);
    // The phase must change before the request goes out, because the reply is taken only in the
    // ticket phase.
    join_phase = JoinPhase::ticket;
    ask_ticket();
}

void Join::ask_ticket() {
    const uint64_t server = joined_.server_info->server_id;
    plas_.pl_post(PlasCall::ticket, eng::json::object({{"server", server}}), [this, server](const PlReply& reply) {
        // The player may have gone on to another server meanwhile.
        if (join_phase == JoinPhase::ticket && joined_.is_server(server)) on_ticket(reply);
    });
}

void Join::on_ticket(const PlReply& reply) {
    if (!reply.succeeded()) return join_failed(reply.message());
    blocked_packs.clear();
    for (const eng::json::Value& digest : reply.json.get("blocked_packs").items) {
        // check_manifest compares digests as plain strings, so both sides have to be lower case.
        blocked_packs.push_back(eng::lower_ascii(digest.as_string()));
    }
    join_phase = JoinPhase::manifest_wait;
    link_.send_message(proto::encode_ticket({reply.json.get("ticket").as_string(), server_password}));
}

// ---- The manifest

void Join::on_manifest_piece(proto::ManifestPiece piece) {
    if (join_phase != JoinPhase::manifest_wait && join_phase != JoinPhase::manifest_pieces) return;
    // This comes before the resize and the indexing below: it bounds the allocation and keeps the
    // index inside the vector. A count of 0 is refused too, since no index is below it.
    if (piece.pieces > pack::max_manifest_pieces || piece.piece >= piece.pieces) {
        return join_failed("The server sent a manifest that cannot be read.");
    }
    join_phase = JoinPhase::manifest_pieces;
    manifest_pieces.resize(piece.pieces);
    manifest_pieces[piece.piece] = std::move(piece.bytes);
    // The piece with the highest index closes the manifest, whatever came before it. If 0 and 2 of
    // three arrive, piece 2 passes here and the loop finds slot 1 empty.
    if (piece.piece + 1 < piece.pieces) return;

    std::string manifest_text;
    for (const eng::Bytes& bytes : manifest_pieces) {
        // A lone empty piece is let through: on_manifest accepts it when the server announced no
        // manifest, and check_manifest refuses it otherwise.
        if (bytes.empty() && piece.pieces > 1) return join_failed("The server's manifest came with a piece missing.");
        manifest_text += eng::text_of(bytes);
    }
    manifest_pieces.clear();
    on_manifest(manifest_text);
}

void Join::on_manifest(const std::string& manifest_text) {
    if (announced_manifest().empty()) return enter_without_packs();
    CheckedManifest checked = check_manifest(manifest_text, announced_manifest(), blocked_packs);
    if (!checked.refusal.empty()) return join_failed(checked.refusal);
    if (cache.content_folder.empty()) return join_failed("This game has nowhere to keep a server's packs.");
    pack_manifest = std::move(checked.manifest);
    plan_download(std::move(checked.packs));
}

std::string Join::announced_manifest() const {
    return joined_.server_info ? joined_.server_info->manifest : std::string();
}

// A missing callback is no obstacle here, unlike in use_packs, because there are no files to
// mount.
void Join::enter_without_packs() {
    std::string error;
    if (packs_callback && !packs_callback({}, {}, {}, &error))
        return join_failed(error.empty() ? packs_unusable : error);
    send_packs_ready();
}

// ---- The download

void Join::plan_download(std::vector<PackEntry> packs) {
    // The error code keeps create_directories from throwing. It is not read, as on_pack_complete
    // checks the outcome of each store.
    std::error_code shows_when_saving;
    std::filesystem::create_directories(cache.content_folder, shows_when_saving);
    // Assigning a new PackDownload also puts the counters of an earlier one back to zero.
    download = PackDownload{.packs = std::move(packs)};
    for (PackEntry& pack : download->packs) {
        pack.present = cache.verify(pack);
        if (!pack.present) download->missing_bytes += pack.size;
    }
    // With the default limit of 5242880 bytes, exactly that many start at once and one more asks
    // first. When nothing is missing, start_download runs straight through to use_packs.
    if (download->missing_bytes <= download_ask) return start_download();
    download->asking = true;
    join_phase = JoinPhase::ask_download;
}

void Join::accept_packs() {
    // The phase check makes a second acceptance do nothing once the download runs.
    if (download && join_phase == JoinPhase::ask_download) start_download();
}

void Join::decline_packs() {
    if (download) on_ended("download declined", "You chose not to download this server's packs.");
}

void Join::start_download() {
    download->asking = false;
    // This has to precede request_next_pack: in another phase pack_under_way gives null, which
    // would be taken for "all packs present" and lead to use_packs.
    join_phase = JoinPhase::downloading;
    request_next_pack();
}

// The pointer leads into download->packs, so it must not be used after a reset. Null also means
// that current has passed the last pack.
PackEntry* Join::pack_under_way() {
    if (!download || join_phase != JoinPhase::downloading || download->current >= download->packs.size())
        return nullptr;
    return &download->packs[download->current];
}

// After a stall this asks for the rest of the same pack.
void Join::request_next_pack() {
    if (!download) return;
    const PackEntry* pack = pack_under_way();
    // Packs already present are stepped over. With the second of three missing, current goes from
    // 0 to 1 and that pack is requested; once it is stored, current runs to 3 and use_packs
    // follows.
    for (; pack && pack->present; pack = pack_under_way()) {
        ++download->current;
    }
    if (!pack) return use_packs();
    // Starts a new stall period for this request.
    download->last_activity = clock_;
    download->queue_position = 0;
    // The offset is what is already held: with 700 of 1000 bytes here, the server is asked to go
    // on from 700. For a new pack pack_bytes is empty, so it is 0.
    send_pack_request({.pack = pack->sha256, .offset = static_cast<uint32_t>(pack_bytes.size())});
}

void Join::on_pack_chunk(proto::PackChunk chunk) {
    PackEntry* pack = pack_under_way();
    if (!pack || chunk.pack != pack->sha256) return;
    if (!chunk.error.empty()) return join_failed(eng::sanitize_text(chunk.error, max_server_error));
    download->last_activity = clock_;
    // Only a chunk without data can report a place in the queue; data sets it to 0, which lets
    // watch_download look for stalls again.
    download->queue_position = chunk.bytes.empty() ? chunk.queue : 0;

    const size_t held = pack_bytes.size();
    // Bytes are only ever appended in order. With 600 held, a chunk at offset 300 is a repeat and
    // is dropped, as is one that would run past the size from the manifest.
    if (chunk.size != pack->size || chunk.offset != held || held + chunk.bytes.size() > pack->size) return;
    pack_bytes.reserve(pack->size);
    pack_bytes.insert(pack_bytes.end(), chunk.bytes.begin(), chunk.bytes.end());
    download->received_bytes += chunk.bytes.size();
    if (pack_bytes.size() == pack->size) on_pack_complete(*pack);
}

void Join::on_pack_complete(PackEntry& pack) {
    // Emptying pack_bytes first makes the next request start at offset 0, whether it is a retry or
    // the next pack.
    const eng::Bytes bytes = std::exchange(pack_bytes, {});
    const char* id = pack.id.c_str();
    if (pack::sha256_hex(bytes) != pack.sha256) {
        // The bytes will be fetched again, so they are taken back out of the progress.
        download->received_bytes -= bytes.size();
        return try_again_or_fail(
            eng::stringf("The pack \"%s\" did not arrive as the server's manifest describes it.", id));
    }
    switch (cache.store(pack, bytes)) {
        case PackCache::Stored::not_written:
            return join_failed(eng::stringf("The pack \"%s\" could not be saved: is the disk full?", id));
        case PackCache::Stored::not_moved: return join_failed(eng::stringf("The pack \"%s\" could not be saved.", id));
        case PackCache::Stored::done: break;
    }
    // Without this mark request_next_pack would ask for the same pack again.
    pack.present = true;
    download->tries = 0;
    request_next_pack();
}

void Join::watch_download() {
    // Waiting in the server's queue is no stall, however long it takes. With a limit of 30 and the
    // last activity at 100, the stall begins just after 130.
    const bool stalled =
        pack_under_way() && download->queue_position == 0 && clock_ - download->last_activity > stall_limit;
    if (stalled) try_again_or_fail("The server stopped sending its packs.");
}

// A pack gets one second chance in all.
void Join::try_again_or_fail(const std::string& text) {
    // The first failure makes tries 1 and asks again; the second makes it 2 and ends the join.
    // Stalls and wrong checksums share the count.
    if (++download->tries > 1) return join_failed(text);
    request_next_pack();
}

void Join::cancel_download() {
    const PackEntry* pack = pack_under_way();
    if (!pack) return;
    send_pack_request({.pack = pack->sha256, .cancel = true});
    link_.flush(clock_);
}

// ---- Entering

void Join::use_packs() {
    if (!download) return;
    join_phase = JoinPhase::mounting;
    std::vector<std::filesystem::path> files;
    // The files keep the manifest's order and include the packs that were in the cache from the
    // start.
    for (const PackEntry& pack : download->packs) {
        cache.mark_used(pack);
        files.push_back(cache.path_of(pack));
    }
    if (!packs_callback) return join_failed("This game cannot use a server's packs.");
    std::string error;
    if (!packs_callback(files, pack_manifest, announced_manifest(), &error)) {
        return join_failed(error.empty() ? packs_unusable : error);
    }
    // Reached only once the application has accepted the packs.
    cache.prune_pack_cache(download->packs);
    send_packs_ready();
}

void Join::send_packs_ready() {
    join_phase = JoinPhase::packs_ready;
    // The name is empty when the server has no packs.
    link_.send_message(proto::encode_packs_ready({announced_manifest()}));
}

void Join::send_pack_request(const proto::PackRequest& request, bool reliable) {
    link_.send_message(proto::encode_pack_request(request), reliable);
}

}  // namespace brn
