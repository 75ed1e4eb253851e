// Joining a server, from the first hello to the welcome in its lobby:
//
//   client: hello      ticket      pack_request ...      packs_ready
//   server:   server_info   manifest ...    pack_chunk ...      welcome     (or error, at any point)
#pragma once

#include <string>

#include "Common/Protocol/Msg.h"
#include "Common/Rules/Roles.h"

namespace brn::proto {

constexpr size_t max_manifest_piece_bytes = 49152;

// ---- From the client

// The defaults are what this game sends.
struct Hello {
    uint32_t protocol = protocol_version;
    Platform platform = Platform::windows;
    uint32_t build = game_build;  // the server keeps these two and acts on neither
    uint32_t reserved = 7;
};
Bytes encode_hello(const Hello& hello);
bool decode_hello(ByteSpan message, Hello& hello);

struct JoinTicket {
    std::string ticket;    // signed by the account service
    std::string password;  // the server's
};
Bytes encode_ticket(const JoinTicket& ticket);
bool decode_ticket(ByteSpan message, JoinTicket& ticket);

struct PackRequest {
    std::string pack;     // its SHA-256
    uint32_t offset = 0;  // the bytes that the client already has
    bool cancel = false;
};
Bytes encode_pack_request(const PackRequest& request);
bool decode_pack_request(ByteSpan message, PackRequest& request);

struct PacksReady {
    std::string manifest;  // the name of what was mounted; empty without packs
};
Bytes encode_packs_ready(const PacksReady& ready);
bool decode_packs_ready(ByteSpan message, PacksReady& ready);

// ---- From the server

enum class ServerTier : uint8_t { unverified, verified, official };

struct ServerInfo {
    static constexpr uint8_t any_rank = 255;

    uint64_t server_id = 0;  // 0 when not registered with the account service
    std::string name;
    std::string motd;
    ServerTier tier = ServerTier::unverified;
    bool no_progress = false;  // nothing played here counts
    uint8_t min_rank = 0;
    uint8_t max_rank = any_rank;
    float min_kd = 0;
    std::string manifest;  // the SHA-256 of the pack manifest; empty without packs
    uint32_t pack_bytes = 0;
    uint32_t reserved = 0;  // our server sends 1
    uint16_t players = 0;
    uint16_t slots = 0;
};
Bytes encode_server_info(const ServerInfo& info);
bool decode_server_info(ByteSpan message, ServerInfo& info);

// A server without packs sends one empty piece.
struct ManifestPiece {
    uint16_t piece = 0;
    uint16_t pieces = 1;
    Bytes bytes;  // at most max_manifest_piece_bytes
};
Bytes encode_manifest(const ManifestPiece& piece);
bool decode_manifest(ByteSpan message, ManifestPiece& piece);

// Bytes of a pack, or an error that ends the download, or neither: then the player is waiting in the queue.
struct PackChunk {
    std::string pack;   // its SHA-256
    uint32_t size = 0;  // of the whole pack
    uint32_t offset = 0;
    Bytes bytes;  // at most max_chunk_bytes
    std::string error;
    uint16_t queue = 0;  // the waiting player's place; 1 is next
};
Bytes encode_pack_chunk(const PackChunk& chunk);
bool decode_pack_chunk(ByteSpan message, PackChunk& chunk);

struct Welcome {
    uint32_t connection_id = 0;  // the player's soldier id for the whole stay
    std::string name;
    std::string motd;
};
Bytes encode_welcome(const Welcome& welcome);
bool decode_welcome(ByteSpan message, Welcome& welcome);

// Why the server is about to close the connection.
struct ServerError {
    std::string text;
};
Bytes encode_error(const ServerError& error);
bool decode_error(ByteSpan message, ServerError& error);

}  // namespace brn::proto
