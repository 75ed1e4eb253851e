/*
 * Checks tickets and replies signed by the account service, and signs requests with a server's own
 * key. A ticket or reply is split at its dots, its slot number picks a public key, and the Ed25519
 * signature is verified over the exact bytes received. Keys come from a fixed built-in table
 * overlaid with a replaceable local one, which a mutex guards. Signing runs the other way: a fresh
 * nonce and the time go into both the signed text and the headers, so that the receiver can
 * rebuild that text.
 */
#include "Engine/Core/Ticket.h"

#include <algorithm>
#include <mutex>
#include <optional>

#include "Engine/Core/Encoding.h"
#include "Engine/Core/Hash.h"
#include "Engine/Core/Json.h"
#include "Engine/Core/Text.h"
#include "Engine/Core/Url.h"

namespace eng {
namespace {

constexpr std::int64_t ticket_version = 1;
constexpr std::uint64_t highest_global_role = 3;
// Counted in characters of the claim's text, unlike the request nonce below, which is counted in
// bytes before it is written as hexadecimal.
constexpr std::size_t shortest_ticket_nonce = 16;
constexpr std::size_t request_nonce_bytes = 16;

// Guards `local_keys`, which one thread may replace while others check signatures.
std::mutex keys_mutex;
TicketKeys local_keys;

TicketKey key_from_hex(std::string_view text) {
    TicketKey slot;
    // Text that does not decode leaves the slot marked as absent, and the callers go by that mark.
    slot.present = from_hex(text, slot.key);
    return slot;
}

std::optional<std::size_t> read_slot(std::string_view text) {
    int slot = 0;
    // The cast turns a negative number into a huge one, so a single comparison refuses both -1 and
    // 4.
    if (!parse_int(text, slot) || static_cast<unsigned>(slot) >= std::tuple_size_v<TicketKeys>) return std::nullopt;
    return slot;
}

// The "slot.signature" that ends a ticket and makes up a reply's header.
struct Seal {
    TicketKey signer;
    Signature signature{};
};

std::optional<Seal> read_seal(std::string_view text) {
    const std::size_t dot = text.find('.');
    if (dot == std::string_view::npos) return std::nullopt;
    const std::optional<std::size_t> slot = read_slot(text.substr(0, dot));
    Bytes bytes;
    Seal seal;
    // The length is checked before the copy below, which would overrun the fixed-size signature if
    // more bytes came.
    if (!slot || !base64_decode(text.substr(dot + 1), bytes) || bytes.size() != seal.signature.size()) {
        return std::nullopt;
    }
    // The slot may hold no key. The seal is still returned, so callers must test `signer.present`
    // before they verify.
    seal.signer = ticket_keys()[*slot];
    std::ranges::copy(bytes, seal.signature.begin());
    return seal;
}

void read_claims(const json::Value& claims, Ticket& out) {
    out.aid = claims.get("aid").as_uint64();
    out.cn = claims.get("cn").as_string();
    out.xp = static_cast<std::uint32_t>(claims.get("xp").as_uint64());
    out.rank = static_cast<std::int32_t>(claims.get("rank").as_int64());
    // Limited before it is narrowed: 256 becomes 3, where narrowing first would make it 0.
    out.grole = static_cast<std::uint8_t>(std::min(claims.get("grole").as_uint64(), highest_global_role));
    out.sid = claims.get("sid").as_uint64();
    out.iat = claims.get("iat").as_uint64();
    out.exp = claims.get("exp").as_uint64();
    out.nonce = claims.get("nonce").as_string();
    out.rev = static_cast<std::uint32_t>(claims.get("rev").as_uint64());
    out.gmute = claims.get("gmute").as_uint64();

    const json::Value& intent = claims.get("intent");
    // The intent is optional. Without one, the three fields below keep what the caller's ticket
    // already held.
    if (!intent.is_object()) return;
    out.friend_id = intent.get("friend").as_uint64();
    out.channel = static_cast<std::uint8_t>(intent.get("channel").as_uint64());
    out.room = static_cast<std::uint32_t>(intent.get("room").as_uint64());
}

// Answers why the ticket is refused, or null.
const char* read_ticket(std::string_view text, Ticket& out) {
    const std::size_t dot = text.find('.');
    // Cuts at the first dot only, so "payload.1.signature" leaves "1.signature" for the seal.
    const std::optional<Seal> seal = dot == std::string_view::npos ? std::nullopt : read_seal(text.substr(dot + 1));
    Bytes payload;
    if (!seal || !base64_decode(text.substr(0, dot), payload)) return "not a ticket";
    if (!seal->signer.present) return "a ticket signed with a key this build does not know";
    // Verified before parsing, so the JSON parser sees only a payload that a known key has signed.
    if (!ed25519_verify(payload, seal->signature, seal->signer.key)) {
        return "a ticket whose signature does not check out";
    }

    json::Value claims;
    if (!json::parse(text_of(payload), claims) || claims.get("v").as_int64() != ticket_version) {
        return "a ticket this build cannot read";
    }
    read_claims(claims, out);
    // The claims are already in `out` when this fails, so callers must go by the answer and not by
    // whether the ticket was filled.
    const bool whole = out.aid != 0 && out.sid != 0 && out.nonce.size() >= shortest_ticket_nonce && !out.cn.empty();
    return whole ? nullptr : "a ticket with parts missing";
}

}  // namespace

const char* built_in_service_url() {
    return BRANNOCH_PLAS_URL;
}

TicketKeys ticket_keys() {
    // Decoded once, on the first call. Slots 0 and 3 have no built-in key and can be filled only
    // by a local service.
    static const TicketKeys built_in{TicketKey(), key_from_hex(BRANNOCH_PLAS_KEY_1), key_from_hex(BRANNOCH_PLAS_KEY_2),
                                     TicketKey()};
    TicketKeys keys = built_in;
    const std::lock_guard lock(keys_mutex);
    for (std::size_t slot = 0; slot < keys.size(); ++slot) {
        // A local key wins over the built-in one in its slot; a slot without a local key keeps the
        // built-in one. The caller gets a copy, which later changes do not touch.
        if (local_keys[slot].present) keys[slot] = local_keys[slot];
    }
    return keys;
}

bool use_local_ticket_keys(std::string_view base_url, const json::Value& keys) {
    if (!is_local_url(base_url)) return false;
    // Built apart and then swapped in whole, so no reader sees half of it. Local keys from an
    // earlier call that are not named again are dropped.
    TicketKeys table;
    for (const auto& [name, value] : keys.members) {
        const std::optional<std::size_t> slot = read_slot(name);
        const TicketKey key = key_from_hex(value.as_string());
        if (slot && key.present) table[*slot] = key;
    }
    const std::lock_guard lock(keys_mutex);
    local_keys = table;
    // Tells only that the address was local: entries with a bad slot or key were skipped without
    // notice.
    return true;
}

bool check_ticket(std::string_view text, Ticket& out, std::string* error) {
    const char* const refusal = read_ticket(text, out);
    if (refusal && error) *error = refusal;
    return refusal == nullptr;
}

// `body` must be the bytes as received, since text that was parsed and written out again may
// differ and fail.
bool check_signed_reply(ByteSpan body, std::string_view signature_text) {
    const std::optional<Seal> seal = read_seal(signature_text);
    return seal && seal->signer.present && ed25519_verify(body, seal->signature, seal->signer.key);
}

KeyPair make_key_pair(RandomSource random) {
    KeyPair pair;
    // A source answers 0 on success. Otherwise the pair returned is empty and not `present`.
    if (random(pair.seed) != 0) return {};
    pair.public_key = ed25519_public_key(pair.seed);
    pair.present = true;
    return pair;
}

std::string signed_request_text(std::string_view method, std::string_view path, std::string_view time,
                                std::string_view nonce, ByteSpan body) {
    std::string text;
    // Each of the four fields ends in a line break; the body's hash follows without one. The text
    // is thus "GET", "/a", "100" and the nonce on four lines, then 64 hexadecimal digits, also
    // when the body is empty.
    for (const std::string_view line : {method, path, time, nonce}) {
        text.append(line).append("\n");
    }
    return text + to_hex(sha256(body));
}

SignedHeaders sign_request(std::uint64_t server_id, const KeyPair& key, std::string_view method, std::string_view path,
                           ByteSpan body, std::uint64_t unix_time, RandomSource random) {
    std::array<std::uint8_t, request_nonce_bytes> nonce_bytes{};
    if (random(nonce_bytes) != 0) return {};
    // 16 random bytes make 32 digits. This string and `time` are used both in the signed text and
    // in the headers; if the two differed, the signature would not match.
    const std::string nonce = to_hex(nonce_bytes);
    const std::string time = std::to_string(unix_time);
    const std::string text = signed_request_text(method, path, time, nonce, body);
    const Signature signature = ed25519_sign(bytes_of(text), key.seed, key.public_key);
    return {{"X-PLAS-Server", std::to_string(server_id)},
            {"X-PLAS-Time", time},
            {"X-PLAS-Nonce", nonce},
            {"X-PLAS-Sig", base64_encode(signature, false)}};
}

}  // namespace eng
