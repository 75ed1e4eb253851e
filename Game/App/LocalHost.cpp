/*
 * Runs a game server inside this program under an identity obtained from the account service. A
 * start makes a key pair, posts the public key, and on the reply stores the server id and launches
 * the server with both; the caller hears the outcome through its callback.
 */
#include "Game/App/LocalHost.h"

#include "Engine/Core/Encoding.h"
#include "Engine/Core/Files.h"
#include "Game/App/LaunchOptions.h"
#include "Game/Session/PlasClient.h"
#include "Game/Ui/Toasts.h"
#include "Server/Core/Server.h"

namespace brn {
namespace {

constexpr const char* could_not_start = "Could not start a server on this PC: ";
constexpr uint16_t any_free_port = 0;

brns::ServerOptions this_pc_options(const LaunchOptions& launch) {
    const std::filesystem::path folder = eng::program_folder() / "thispc";
    brns::ServerOptions options;
    options.name = "This PC";
    options.motd =
        "You are playing on your own PC. Friends on your network can join you here. Nothing played here counts toward "
        "your rank, record or SP.";
    options.listed = false;
    options.no_progress = true;
    // Set for automatic test runs only, not for a run that just takes a screenshot.
    options.local_only = !launch.autotest.empty();
    options.accounts_dir = folder / "accounts";
    options.staff_file = folder / "staff.cfg";
    options.channels_file = folder / "channels.cfg";
    options.shop_file = folder / "shop.cfg";
    options.recordings_dir = eng::program_folder() / "recordings";
    options.client_data = launch.data_folder;
    return options;
}

}  // namespace

LocalHost::LocalHost(PlasClient& plas, const LaunchOptions& options) : plas_(plas), options_(options) {}

// Defined here because destroying the unique_ptr needs the complete Server type, which the header
// only declares.
LocalHost::~LocalHost() = default;

void LocalHost::start_local(Outcome done) {
    // The new callback is dropped, not kept for later. A server that already runs is not checked
    // for here; join_this_pc asks hosting() first.
    if (local_start_pending) return;
    const eng::KeyPair key = eng::make_key_pair();
    if (!key.present) return done(std::string(could_not_start) + "the system gave no random numbers for its key.");

    local_start_pending = true;
    eng::json::Value request;
    request["pubkey"] = eng::to_hex(key.public_key);
    plas_.post(PlasCall::this_pc, request, [this, key, done = std::move(done)](const PlReply& reply) {
        // Cleared before either outcome is reported, so a failed start can be tried again, even
        // from within the callback.
        local_start_pending = false;
        if (!reply.succeeded()) return done(reply.message());
        // Must be stored before run_server, which copies it into the server's options.
        local_server_id_ = reply.json.get("server_id").as_uint64();
        done(run_server(key));
    });
}

std::string LocalHost::run_server(const eng::KeyPair& key) {
    brns::ServerOptions options = this_pc_options(options_);
    options.plas_url = plas_.base();
    options.server_id = local_server_id_;
    options.server_key = key;

    std::string error;
    // If the default port fails, for instance because it is taken, port 0 lets the system choose.
    // Each try gets a fresh Server, and only one that runs is kept.
    for (const uint16_t port : {proto::default_port, any_free_port}) {
        options.port = port;
        auto server = std::make_unique<brns::Server>();
        if (!server->run(options, error)) continue;
        local_server_ = std::move(server);
        ui::show_toast(ui::Toast::success, "Your own server is running on this PC.");
        return {};
    }
    return could_not_start + error;
}

}  // namespace brn
