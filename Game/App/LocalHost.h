// The game server on this PC. Once started it runs until the program ends, wherever the player goes meanwhile.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "Engine/Core/Ticket.h"

namespace brns {
class Server;
}

namespace brn {

class PlasClient;
struct LaunchOptions;

class LocalHost {
public:
    // Given an empty text when the server runs, else a sentence that says why it does not.
    using Outcome = std::function<void(const std::string& failure)>;

    LocalHost(PlasClient& plas, const LaunchOptions& options);
    ~LocalHost();

    // Registers a new identity with the account service and starts the server. While one start is under way, another
    // does nothing.
    void start_local(Outcome done);

    // Null until it runs.
    brns::Server* local_server() const { return local_server_.get(); }
    uint64_t local_server_id() const { return local_server_id_; }

private:
    std::string run_server(const eng::KeyPair& key);

    PlasClient& plas_;
    const LaunchOptions& options_;
    std::unique_ptr<brns::Server> local_server_;
    uint64_t local_server_id_ = 0;
    bool local_start_pending = false;
};

}  // namespace brn
