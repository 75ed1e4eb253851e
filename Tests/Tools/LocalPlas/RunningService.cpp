/*
 * Runs a LocalPlas service inside the test process and puts real HTTP requests to it, as a player
 * or as a signing game server. RunningService opens the service on its own folder and sets an HTTP
 * front before it. Player and GameServer turn calls into requests that go through ask, which waits
 * for the reply, so a test can read each result on the next line. GameServer::send signs with the
 * clock that the service reads too, so moving it moves both sides at once. The functions at the
 * end build request bodies and ready-made players and servers.
 */
#include "Tests/Tools/LocalPlas/RunningService.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include "Engine/Core/Files.h"
#include "Engine/Core/JsonObject.h"
#include "Engine/Net/HttpClient.h"
#include "Tests/Tools/LocalPlas/KeptAccount.h"

namespace test {
namespace {

constexpr double wait_seconds = 30;

}  // namespace

RunningService::RunningService(bool dev) : dev_(dev) {
    start();
}

void RunningService::start() {
    // The front is built on *service_, so it has to go before the service it answers for is
    // replaced.
    front_.reset();
    service_ = std::make_unique<brn::localplas::Service>();
    brn::localplas::ServiceOptions options;
    options.state = folder.path();
    options.dev = dev_;
    // A test that adds to clock moves the service's time through this call. The atomic member
    // makes the class neither copyable nor movable, so the captured this stays good.
    options.clock = [this] { return clock.load(); };
    std::string error;
    EXPECT_TRUE(service_->open(options, error)) << error;
    front_ = std::make_unique<brn::localplas::HttpFront>(*service_);
    // Port 0 leaves the choice of a free port to the system, so url() must be read after this, and
    // again after a restart.
    EXPECT_TRUE(front_->start(0, error)) << error;
}

void RunningService::restart() {
    front_.reset();
    service_.reset();
    start();
}

namespace {

// Turns the client's callback into a plain return value. The callback writes to a local by
// reference, so drain has to come before the return; if no response was delivered by then, the
// caller gets a default-made reply.
brn::PlReply ask(eng::net::HttpRequest request) {
    eng::net::HttpClient http(1);
    request.timeout = wait_seconds;
    brn::PlReply out;
    http.submit(std::move(request),
                [&](eng::net::HttpResponse response) { out = brn::PlReply::from_response(std::move(response)); });
    http.drain(wait_seconds);
    return out;
}

// A player's request, bearing his token once he has one; a JSON body goes with all but a GET.
brn::PlReply ask_as(const Player& player, const char* method, const std::string& path, const std::string* body) {
    eng::net::HttpRequest request;
    request.method = method;
    request.url = player.base + path;
    if (body) {
        request.body = *body;
        request.headers.emplace_back("Content-Type", "application/json");
    }
    // The token is empty until create has its first answer, so the request that makes the account
    // goes out without this header.
    if (!player.token.empty()) request.headers.emplace_back("Authorization", "Bearer " + player.token);
    return ask(std::move(request));
}

}  // namespace

void Player::keep(const eng::json::Value& doc) const {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(eng::path_to_utf8(state_file).c_str(), &db), SQLITE_OK);
    // The running service may have the same file open; wait up to five seconds for its lock
    // instead of failing at once.
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt* update = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "UPDATE accounts SET doc = ? WHERE id = ?", -1, &update, nullptr), SQLITE_OK);
    const std::string text = doc.dump();
    sqlite3_bind_text(update, 1, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(update, 2, static_cast<sqlite3_int64>(id));
    EXPECT_EQ(sqlite3_step(update), SQLITE_DONE);
    // An UPDATE that matches no row also ends in SQLITE_DONE, so the count is what shows that the
    // account was there.
    EXPECT_EQ(sqlite3_changes(db), 1);
    // SQLite refuses to close a connection with an unfinalized statement, so this comes first. The
    // checks after the open are EXPECTs so that a failure still gets here.
    sqlite3_finalize(update);
    sqlite3_close(db);
}

// Both are copies taken now: after a restart the service has another port, and a player made
// before it still asks the old one.
Player::Player(const RunningService& service) : base(service.url()), state_file(service.folder / "plas.sqlite") {}

eng::json::Value Player::kept() const {
    return kept_account_doc(state_file, id);
}

brn::PlReply Player::get(const std::string& path) {
    return ask_as(*this, "GET", path, nullptr);
}

brn::PlReply Player::post(const std::string& path, const eng::json::Value& body) {
    const std::string text = body.is_null() ? "{}" : body.dump();
    return ask_as(*this, "POST", path, &text);
}

void Player::create(const std::string& username, const std::string& code_name) {
    const brn::PlReply made =
        post("/v1/account/create", eng::json::object({{"username", username}, {"password", "password1"}}));
    ASSERT_EQ(made.status, 200) << made.body;
    // The code name request below is sent as this player, so the token must be stored first. A
    // test that signs in again needs the fixed password above.
    token = made.json.get("token").as_string();
    id = made.json.get("me").get("id").as_uint64();
    if (code_name.empty()) return;
    const brn::PlReply named = post("/v1/account/codename", eng::json::object({{"name", code_name}, {"force", 0}}));
    ASSERT_EQ(named.status, 200) << named.body;
}

void Player::join(std::uint64_t server) {
    const brn::PlReply ticket = post("/v1/ticket", eng::json::object({{"server", server}}));
    ASSERT_EQ(ticket.status, 200) << ticket.body;
}

// The clock is held by reference, so the service must outlive this server.
GameServer::GameServer(const RunningService& service, std::uint64_t id, eng::KeyPair key)
    : base(service.url()), id(id), key(key), clock(service.clock) {}

GameServer::GameServer(std::string base, std::uint64_t id, eng::KeyPair key, const std::atomic<std::uint64_t>& clock)
    : base(std::move(base)), id(id), key(key), clock(clock) {}

eng::SignedHeaders GameServer::sign(const std::string& method, const std::string& path, const std::string& body,
                                    std::uint64_t time) const {
    return eng::sign_request(id, key, method, path, eng::bytes_of(body), time);
}

brn::PlReply GameServer::send(const std::string& method, const std::string& path, const eng::json::Value& body) {
    // The same text is signed and sent, since the signature covers the body: empty for a GET, "{}"
    // for a null value.
    const std::string text = method == "GET" ? std::string() : (body.is_null() ? "{}" : body.dump());
    return send_with(method, path, text, sign(method, path, text, clock.load()));
}

brn::PlReply GameServer::send_with(const std::string& method, const std::string& path, const std::string& body,
                                   const eng::SignedHeaders& headers) {
    eng::net::HttpRequest request;
    request.method = method;
    request.url = base + path;
    request.body = body;
    request.headers = headers;
    return ask(std::move(request));
}

eng::json::Value heartbeat_body(bool listed, std::uint16_t port) {
    return eng::json::object({{"build", 1},
                              {"protocol", 27},
                              {"name", "Test Range"},
                              {"motd", "Welcome."},
                              {"region", "Here"},
                              {"port", port},
                              {"players", 3},
                              {"slots", 32},
                              {"channels", 4},
                              {"min_rank", 0},
                              {"locked", false},
                              {"listed", listed},
                              {"manifest", ""},
                              {"pack_bytes", 0},
                              {"uptime", 5}});
}

Player joined_player(const RunningService& service, const GameServer& server, const std::string& username,
                     const std::string& code_name) {
    Player player(service);
    player.create(username, code_name);
    player.join(server.id);
    return player;
}

eng::json::Value match_report(const RunningService& service, std::uint64_t number, std::uint64_t minutes) {
    const std::uint64_t now = service.clock;
    const std::uint64_t started = now - minutes * 60;
    // The start fills the bits from 20 up and the number the low 20. At clock 1800000000, five
    // minutes give a start of 1799999700. The mask keeps a number above 1048575 from changing the
    // start. The same clock, number and minutes give the same match id.
    return eng::json::object({{"match_id", (started << 20) | (number & 0xFFFFF)},
                              {"ended", now},
                              {"mode", 0},
                              {"map", "crossroad"},
                              {"minutes", minutes},
                              {"seconds", minutes * 60}});
}

eng::json::Value box_week_event(const RunningService& service) {
    const std::uint64_t now = service.clock;
    return eng::json::object({{"id", 77},
                              {"name", "Box Week"},
                              {"start", now - 60},
                              {"end", now + 86400},
                              {"drop_box", 4},
                              {"drop_permille", 1000}});
}

GameServer registered_server(RunningService& service, std::uint64_t id, int tier, bool listed) {
    const eng::KeyPair key = eng::make_key_pair();
    std::string error;
    // Registers on the service object itself, without HTTP; the heartbeat below is the server's
    // first signed request.
    EXPECT_TRUE(service.service().register_server(id, key.public_key, tier, error)) << error;
    GameServer server(service, id, key);
    EXPECT_EQ(server.send("POST", "/v1/server/heartbeat", heartbeat_body(listed)).status, 200);
    return server;
}

}  // namespace test
