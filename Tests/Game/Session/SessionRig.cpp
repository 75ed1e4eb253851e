/*
 * Starts a real service and real game servers for tests, and brings Sessions to a known state
 * against them. LocalService opens the service on a temporary folder and puts an HTTP front on it;
 * LocalServer registers a new key with that service before its own start, so the LocalService has
 * to exist first. signed_in and join update a Session through run_until until the state they wait
 * for appears. ask_service and kept_account go round the Session, to the service's front and to
 * its state file.
 */
#include "Tests/Game/Session/SessionRig.h"

#include "Common/Rules/Roles.h"
#include "Engine/Core/Ed25519.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/JsonObject.h"
#include "Tests/Server/Core/LoopbackServer.h"
#include "Tests/Tools/LocalPlas/KeptAccount.h"

namespace test {

LocalService::LocalService() : service_(std::make_unique<brn::localplas::Service>()) {
    brn::localplas::ServiceOptions options;
    options.state = folder.path();
    options.dev = true;
    std::string error;
    EXPECT_TRUE(service_->open(options, error)) << error;
    front_ = std::make_unique<brn::localplas::HttpFront>(*service_);
    EXPECT_TRUE(front_->start(0, error)) << error;
    url_ = front_->base_url();
    port_ = static_cast<uint16_t>(std::stoi(url_.substr(url_.rfind(':') + 1)));
}

void LocalService::start_again() {
    // Only the front is new. service_ stays open through stop(), so its accounts and registered
    // servers outlast the outage.
    front_ = std::make_unique<brn::localplas::HttpFront>(*service_);
    std::string error;
    EXPECT_TRUE(front_->start(port_, error)) << error;
}

LocalServer::LocalServer(LocalService& service, uint64_t id, int tier, std::filesystem::path packs,
                         const std::function<void(brns::ServerOptions&)>& tune)
    : id(id) {
    const eng::KeyPair key = eng::make_key_pair();
    std::string error;
    EXPECT_TRUE(service.service().register_server(id, key.public_key, tier, error)) << error;
    brns::ServerOptions options = loopback_options(folder_.path());
    options.plas_url = service.url();
    options.server_id = id;
    options.server_key = key;
    // TamperingFront searches the server list for this name, so the two have to change together.
    options.name = "Test Range";
    options.motd = "Shoot straight.";
    options.packs_dir = std::move(packs);
    // Runs after the defaults are set, so a test can replace any of them.
    if (tune) tune(options);
    EXPECT_TRUE(started(server_, options));
}

std::filesystem::path LocalServer::account_file(uint64_t account) const {
    return folder_ / "accounts" / (std::to_string(account) + ".cfg");
}

void ask_service(const LocalService& service, brn::PlasCall call, const eng::json::Value& body) {
    brn::PlasClient dev;
    dev.set_base(service.url());
    dev.post(call, body, {}, 30);
    dev.drain(30);
}

void make_game_master(const LocalService& service, const std::string& username) {
    const int game_master = static_cast<int>(brn::GlobalRole::game_master);
    ask_service(service, brn::PlasCall::dev_role, eng::json::object({{"username", username}, {"role", game_master}}));
}

std::unique_ptr<brn::Session> signed_in(const LocalService& service, const std::string& username,
                                        const std::string& code_name) {
    auto session = std::make_unique<brn::Session>();
    session->set_plas(service.url(), service.folder / (username + ".dat"));
    session->account.pl_sign_in(username, "password1", true, false);
    // signing_in also ends when the sign-in is refused, so signed_in is checked apart from it.
    EXPECT_TRUE(run_until(*session, [&] { return !session->account.signing_in; }));
    EXPECT_TRUE(session->account.signed_in) << session->events.pl_text;
    session->account.set_code_name(code_name, 0);
    EXPECT_TRUE(run_until(*session, [&] { return session->events.welcome_event; }));
    // Cleared so that a test that waits for this event does not find the old one.
    session->events.welcome_event = false;
    return session;
}

bool join(brn::Session& session, const LocalServer& server) {
    if (!session.connect(server.address(), eng::now_seconds(), server.id, "")) return false;
    return run_until(session,
                     [&] {
                         // A link that is only connected has no welcome yet, so the wait goes on;
                         // in_lobby then tells a welcome from a join that ended.
                         return session.link.conn_state != brn::ConnState::connecting &&
                                session.link.conn_state != brn::ConnState::connected;
                     }) &&
           session.link.in_lobby();
}

eng::json::Value kept_account(const LocalService& service, uint64_t account) {
    return kept_account_doc(service.folder / "plas.sqlite", account);
}

}  // namespace test
