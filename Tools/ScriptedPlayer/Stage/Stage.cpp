/*
 * Brings up a local account service behind an HTTP front, then a game server registered with it
 * under a key pair made for that one opening. The service has to run first, since the server's
 * options take the front's URL, and the registration comes before the server starts. Closing goes
 * the other way round.
 */
#include "Tools/ScriptedPlayer/Stage/Stage.h"

#include "Server/Core/Server.h"
#include "Tools/LocalPlas/Service/HttpFront.h"
#include "Tools/LocalPlas/Service/Service.h"

namespace brn::scripted {
namespace {

constexpr uint64_t server_id = 1;
constexpr int unverified_tier = 0;

}  // namespace

Stage::Stage() {
    options.local_only = true;
    options.listed = false;
    options.port = 0;
}

Stage::~Stage() {
    close();
}

bool Stage::open(const std::filesystem::path& folder, const std::filesystem::path& client_data, bool ticked,
                 std::string& error) {
    // This closes whatever an earlier open left, so a stage can be opened again. After a failure
    // further down, the service stays up until close or the destructor.
    if (!open_service(folder, error)) return false;
    const eng::KeyPair key = eng::make_key_pair();
    if (!key.present) {
        error = "No key could be made for the server.";
        return false;
    }
    if (!service_->register_server(server_id, key.public_key, unverified_tier, error)) return false;

    // Each open overwrites these fields, so a caller's own changes last only in the others, such
    // as port.
    options.plas_url = front_->base_url();
    options.server_id = server_id;
    options.server_key = key;
    options.client_data = client_data;
    options.accounts_dir = folder / "server" / "accounts";
    options.staff_file = folder / "server" / "staff.cfg";
    options.channels_file = folder / "server" / "channels.cfg";
    options.recordings_dir = folder / "server" / "recordings";
    server_ = std::make_unique<brns::Server>();
    return ticked ? server_->start(options, error) : server_->run(options, error);
}

bool Stage::open_service(const std::filesystem::path& folder, std::string& error) {
    close();
    service_ = std::make_unique<localplas::Service>();
    localplas::ServiceOptions service_options;
    service_options.state = folder / "service";
    service_options.dev = true;
    if (!service_->open(service_options, error)) return false;
    front_ = std::make_unique<localplas::HttpFront>(*service_);
    return front_->start(0, error);
}

void Stage::close() {
    // The front is built on the service, so the service goes last. The null checks let this run
    // twice, or on a half-opened stage.
    if (server_) server_->stop();
    server_.reset();
    if (front_) front_->stop();
    front_.reset();
    service_.reset();
}

std::string Stage::plas_url() const {
    return front_ ? front_->base_url() : std::string();
}

uint16_t Stage::port() const {
    return server_ ? server_->port() : 0;
}

}  // namespace brn::scripted
