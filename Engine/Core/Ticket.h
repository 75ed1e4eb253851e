// The three signed texts that tie the game to the account service:
//   a ticket          base64(payload JSON) "." key slot "." base64(signature of the payload)
//   a signed reply    the header x-plas-sig: key slot "." base64(signature of the body)
//   a signed request  four X-PLAS-* headers, made with a game server's own key
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Engine/Core/Ed25519.h"
#include "Engine/Core/Hash.h"

namespace eng {

namespace json {
class Value;
}

struct TicketKey {
    PublicKey key{};
    bool present = false;
};

// The account service's public keys, by slot.
using TicketKeys = std::array<TicketKey, 4>;

struct Ticket {
    std::uint64_t aid = 0;  // account
    std::string cn;         // code name
    std::uint32_t xp = 0;
    std::int32_t rank = 0;
    std::uint8_t grole = 0;  // global role, 0 to 3
    std::uint64_t sid = 0;   // the server that the ticket is for
    std::uint64_t iat = 0;   // issued at, Unix time
    std::uint64_t exp = 0;   // expires at
    std::string nonce;
    std::uint32_t rev = 0;    // the account's revision
    std::uint64_t gmute = 0;  // muted in global chat until
    // Where the player means to go.
    std::uint64_t friend_id = 0;
    std::uint8_t channel = 0;
    std::uint32_t room = 0;
};

struct KeyPair {
    Seed seed{};
    PublicKey public_key{};
    bool present = false;
};

using SignedHeaders = std::vector<std::pair<std::string, std::string>>;

// The account service's own base address, as the build names it beside its keys; it ends in a slash.
const char* built_in_service_url();

// The built-in keys, overlaid with those of a local service.
TicketKeys ticket_keys();

// Takes the "keys" of a status reply for the whole process, but only from a service on this machine.
bool use_local_ticket_keys(std::string_view base_url, const json::Value& keys);

// Checks the signature and that nothing is missing. Times, server and nonce are the caller's to judge.
bool check_ticket(std::string_view text, Ticket& out, std::string* error = nullptr);
bool check_signed_reply(ByteSpan body, std::string_view signature_text);

// Not `present` when the source gives no random bytes.
KeyPair make_key_pair(RandomSource random = random_bytes);

// What a request's signature covers; the service builds the same text to check it.
std::string signed_request_text(std::string_view method, std::string_view path, std::string_view time,
                                std::string_view nonce, ByteSpan body);
// Empty when the source gives no random bytes for the nonce: such a request must not be sent.
SignedHeaders sign_request(std::uint64_t server_id, const KeyPair& key, std::string_view method, std::string_view path,
                           ByteSpan body, std::uint64_t unix_time, RandomSource random = random_bytes);

}  // namespace eng
