// Carries a join from the server's description to its welcome: the ticket, the manifest, and the packs that are
// missing.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Common/Protocol/JoinMessages.h"
#include "Engine/Core/Json.h"
#include "Game/Session/PackCache.h"

namespace brn {

class PlasClient;
class ServerLink;
struct JoinedServer;
struct PlReply;

enum class JoinPhase : uint8_t {
    none,
    hello,            // waiting for the server's description
    ticket,           // asking the account service for a ticket
    manifest_wait,    // the server is checking it
    manifest_pieces,  // the manifest is arriving
    ask_download,     // waiting for accept_packs or decline_packs
    downloading,
    mounting,
    packs_ready,  // waiting for the welcome
};

struct PackDownload {
    std::vector<PackEntry> packs;  // all of the manifest, in its order
    uint64_t missing_bytes = 0;    // of those that the cache lacked
    uint64_t received_bytes = 0;
    bool asking = false;
    size_t current = 0;
    uint16_t queue_position = 0;  // in the server's queue; 0 while data flows
    int tries = 0;                // stalls and wrong checksums of the current pack
    double last_activity = 0;
};

// Puts the pack files to use; with none, goes back to the base content. False comes with a sentence in `error`, which
// is null when the caller wants none.
using PacksCallback =
    std::function<bool(const std::vector<std::filesystem::path>& files, const eng::json::Value& manifest,
                       const std::string& name, std::string* error)>;

class Join {
public:
    Join(ServerLink& link, PlasClient& plas, JoinedServer& joined, const double& clock)
        : link_(link), plas_(plas), joined_(joined), clock_(clock) {}

    // Set by the application.
    PackCache cache;
    uint64_t download_ask = 5 << 20;  // the player is asked before more bytes than these are downloaded
    double stall_limit = 30;          // seconds
    PacksCallback packs_callback;

    std::string address_text;  // as the player gave it to connect: a host name or IPv4 address, perhaps with a port
    JoinPhase join_phase = JoinPhase::none;
    std::optional<PackDownload> download;  // from an accepted manifest until the welcome

    void accept_packs();
    void decline_packs();

    // ---- For the Session

    // Must disconnect with the reason, which resets the join, and tell the player the text.
    std::function<void(const char* reason, const std::string& text)> on_ended;

    // The server to be joined, kept before the connection opens; then the join starts with the hello.
    void aim(std::string address, uint64_t server_id, std::string password);
    void begin();
    void join_failed(const std::string& text);
    void on_server_info(proto::ServerInfo info);
    void on_manifest_piece(proto::ManifestPiece piece);
    void on_pack_chunk(proto::PackChunk chunk);
    void watch_download();
    // Asks the server to stop sending, before the connection is closed.
    void cancel_download();
    void reset();
    void use_base_content() const;

private:
    void ask_ticket();
    void on_ticket(const PlReply& reply);
    void on_manifest(const std::string& manifest_text);
    void enter_without_packs();
    void plan_download(std::vector<PackEntry> packs);
    void start_download();
    PackEntry* pack_under_way();
    void request_next_pack();
    void on_pack_complete(PackEntry& pack);
    void try_again_or_fail(const std::string& text);
    void use_packs();
    void send_packs_ready();
    void send_pack_request(const proto::PackRequest& request, bool reliable = true);
    std::string announced_manifest() const;

    ServerLink& link_;
    PlasClient& plas_;
    JoinedServer& joined_;
    const double& clock_;
    uint64_t expected_server_id = 0;  // 0 when the list gave none
    std::string server_password;
    std::vector<std::string> blocked_packs;  // the digests of the packs that the makers have taken down
    std::vector<eng::Bytes> manifest_pieces;
    eng::json::Value pack_manifest;
    eng::Bytes pack_bytes;  // of the pack that is arriving
};

}  // namespace brn
