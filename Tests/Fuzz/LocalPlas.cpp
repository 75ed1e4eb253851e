// The local account service's requests, as its HTTP front hands them to the service: to any of its paths or another,
// unsigned, with Bob's live token or one of a session he ended, or signed by a registered game server (rightly, or
// with the signature of other bytes). Every input finds the same state: a folder made once at start (Bob and his
// friends, a registered server, Bob signed in) is copied back before it and the clock set back to when it was made,
// so that no input ends the session or spends the time that the next one's token lives on.
// An input whose first byte is 0xff is a state folder instead: a signing.key and a plas.sqlite, which a service opens.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "Engine/Core/Ed25519.h"
#include "Engine/Core/Encoding.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/JsonObject.h"
#include "Engine/Core/Ticket.h"
#include "Tests/Fuzz/FuzzFolder.h"
#include "Tests/Fuzz/FuzzInput.h"
#include "Tools/LocalPlas/Service/Service.h"

namespace {

namespace fs = std::filesystem;
using brn::localplas::Answer;
using brn::localplas::Request;
using brn::localplas::Service;

constexpr uint64_t server_id = 9;
constexpr const char* password = "fuzz password";

// The paths that the game and its servers ask, and a few that nobody does.
constexpr const char* paths[][2] = {
    {"GET", "/v1/status"},
    {"POST", "/v1/account/create"},
    {"POST", "/v1/session"},
    {"POST", "/v1/session/end"},
    {"GET", "/v1/me"},
    {"POST", "/v1/account/password"},
    {"POST", "/v1/account/codename"},
    {"POST", "/v1/social/settings"},
    {"POST", "/v1/poll"},
    {"POST", "/v1/thispc"},
    {"GET", "/v1/servers"},
    {"POST", "/v1/ticket"},
    {"POST", "/v1/loadout"},
    {"GET", "/v1/friends"},
    {"GET", "/v1/mail"},
    {"POST", "/v1/friends"},
    {"POST", "/v1/mail"},
    {"POST", "/v1/whisper"},
    {"POST", "/v1/invite"},
    {"POST", "/v1/join-friend"},
    {"POST", "/v1/idcard"},
    {"POST", "/v1/card"},
    {"GET", "/v1/clan"},
    {"GET", "/v1/clans"},
    {"POST", "/v1/clan"},
    {"GET", "/v1/plshop"},
    {"POST", "/v1/approval"},
    {"POST", "/v1/shop/sell"},
    {"POST", "/v1/shop/repair"},
    {"POST", "/v1/shop/coins"},
    {"POST", "/v1/shop/horror"},
    {"POST", "/v1/shop/bag/buy"},
    {"POST", "/v1/shop/bag/open"},
    {"POST", "/v1/shop/capsule"},
    {"POST", "/v1/shop/crate"},
    {"POST", "/v1/spray"},
    {"POST", "/v1/gift/open"},
    {"POST", "/v1/recharge"},
    {"POST", "/v1/item/equip"},
    {"POST", "/v1/item/use"},
    {"POST", "/v1/staff/find"},
    {"POST", "/v1/staff/action"},
    {"POST", "/v1/staff/edit"},
    {"POST", "/v1/staff/password"},
    {"GET", "/v1/staff/servers"},
    {"POST", "/v1/staff/server"},
    {"GET", "/v1/staff/rewards"},
    {"POST", "/v1/staff/rewards"},
    {"GET", "/v1/rewards"},
    {"POST", "/v1/rewards/claim"},
    {"POST", "/v1/rewards/box"},
    {"POST", "/v1/dev/role"},
    {"POST", "/v1/dev/settings"},
    {"POST", "/v1/dev/server"},
    {"POST", "/v1/server/heartbeat"},
    {"POST", "/v1/server/profile"},
    {"POST", "/v1/server/presence"},
    {"GET", "/v1/server/reach-jobs"},
    {"POST", "/v1/server/reach-results"},
    {"GET", "/v1/server/plshop"},
    {"POST", "/v1/server/plshop"},
    {"POST", "/v1/server/report"},
    {"POST", "/v1/server/report-player"},
    {"POST", "/v1/server/sale"},
    {"POST", "/v1/server/sellback"},
    {"DELETE", "/v1/me"},
    {"GET", "/v2/status"},
};
constexpr size_t path_count = std::size(paths);

enum class Sender : uint8_t { nobody, player, server, forged, ended, count };

constexpr uint64_t start_time = 1'800'000'000;

struct Rig {
    fs::path folder;
    std::optional<Service> service;
    uint64_t clock = start_time;
    uint64_t made_at = start_time;  // the clock when the state that every input starts from was made
    eng::KeyPair server_key;
    std::string token;        // Bob's, live in that state
    std::string ended_token;  // Bob's, of a session he ended before it
    uint64_t nonce = 0;
};

Rig* rig = nullptr;

eng::KeyPair fixed_key(uint8_t fill) {
    eng::KeyPair key;
    key.seed.fill(fill);
    key.public_key = eng::ed25519_public_key(key.seed);
    key.present = true;
    return key;
}

// Signed as a game server signs, with a nonce of its own that never comes twice.
void sign(Request& request, const eng::KeyPair& key, std::string_view signed_body) {
    const std::string time = std::to_string(rig->clock);
    const std::string nonce = "fuzz-nonce-" + std::to_string(++rig->nonce) + "-xxxxxxxx";
    const std::string text =
        eng::signed_request_text(request.method, request.target, time, nonce, eng::bytes_of(signed_body));
    request.headers["x-plas-server"] = std::to_string(server_id);
    request.headers["x-plas-time"] = time;
    request.headers["x-plas-nonce"] = nonce;
    request.headers["x-plas-sig"] =
        eng::base64_encode(eng::ed25519_sign(eng::bytes_of(text), key.seed, key.public_key), false);
}

Answer ask(const char* method, std::string target, std::string body, Sender sender) {
    Request request{.method = method, .target = std::move(target), .headers = {}, .body = std::move(body)};
    switch (sender) {
        case Sender::player: request.headers["authorization"] = "Bearer " + rig->token; break;
        case Sender::ended: request.headers["authorization"] = "Bearer " + rig->ended_token; break;
        case Sender::server: sign(request, rig->server_key, request.body); break;
        case Sender::forged: sign(request, rig->server_key, request.body + " "); break;
        case Sender::nobody:
        case Sender::count: break;
    }
    rig->clock += 3;
    return rig->service->handle(request);
}

bool open_service(const fs::path& state) {
    rig->service.emplace();
    std::string error;
    return rig->service->open({.state = state, .dev = true, .clock = [] { return rig->clock; }}, error);
}

std::string sign_in_bob() {
    const Answer signed_in = ask(
        "POST", "/v1/session", eng::json::object({{"username", "Bob"}, {"password", password}}).dump(), Sender::nobody);
    return signed_in.body.get("token").as_string();
}

// The state that every input starts from, in "made"; the service is closed afterwards, so that its database is
// whole in its one file.
bool make_state() {
    rig = new Rig;
    rig->folder = fuzz::own_folder("plas");
    std::string error;
    if (!open_service(rig->folder / "made") || !rig->service->make_social_fixtures(password, error)) return false;
    rig->server_key = fixed_key(0x42);
    if (!rig->service->register_server(server_id, rig->server_key.public_key, 1, error)) return false;
    rig->ended_token = sign_in_bob();
    ask("POST", "/v1/session/end", {}, Sender::ended);
    rig->token = sign_in_bob();
    rig->made_at = rig->clock;
    rig->service.reset();
    return !rig->token.empty() && !rig->ended_token.empty() && rig->token != rig->ended_token;
}

// The made state, copied over whatever the last input left.
void set_state_back() {
    rig->service.reset();
    const fs::path live = rig->folder / "live";
    std::error_code failure;
    fs::remove_all(live, failure);
    if (!failure) fs::copy(rig->folder / "made", live, fs::copy_options::recursive, failure);
    rig->clock = rig->made_at;
    if (failure || !open_service(live)) abort();
}

// A state folder as it might be found: each file is there when its piece is not empty.
void open_state(fuzz::Input& input) {
    const fs::path folder = rig->folder / "found";
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directories(folder, ignored);
    const auto key = input.piece();
    const auto database = input.rest();
    if (!key.empty()) eng::write_file_atomic(folder / "signing.key", key.data(), key.size());
    if (!database.empty()) eng::write_file_atomic(folder / "plas.sqlite", database.data(), database.size());
    Service found;
    std::string error;
    if (!found.open({.state = folder, .dev = false, .clock = [] { return rig->clock; }}, error)) return;
    found.handle({.method = "GET", .target = "/v1/status", .headers = {}, .body = {}});
    found.handle({.method = "GET", .target = "/v1/servers", .headers = {}, .body = {}});
    found.handle({.method = "GET", .target = "/v1/me", .headers = {{"authorization", "Bearer x"}}, .body = {}});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (!make_state()) abort();
    return 0;
}

// Each request: a byte that picks the path (the top bit: a path from the input instead), a byte that picks the
// sender, then the piece added to the path (its query) and the body.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input input(data, size);
    if (size > 0 && data[0] == 0xff) {
        input.byte();
        open_state(input);
        return 0;
    }
    set_state_back();
    while (!input.empty()) {
        const uint8_t which = input.byte();
        const auto sender = static_cast<Sender>(input.byte() % static_cast<uint8_t>(Sender::count));
        const auto tail = input.piece(512);
        const auto body = input.piece();
        const char* const* path = paths[(which & 0x7f) % path_count];
        std::string target = which & 0x80 ? std::string() : path[1];
        target.append(reinterpret_cast<const char*>(tail.data()), tail.size());
        ask(path[0], std::move(target), std::string(reinterpret_cast<const char*>(body.data()), body.size()), sender);
    }
    return 0;
}
