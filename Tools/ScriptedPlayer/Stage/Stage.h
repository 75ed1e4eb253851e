// The local account service and a game server registered with it, both in this process on loopback, for scripted
// players to play on: the same service and server as ever, with nothing skipped.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "Server/Base/ServerOptions.h"

namespace brn::localplas {
class Service;
class HttpFront;
}  // namespace brn::localplas

namespace brns {
class Server;
}

namespace brn::scripted {

class Stage {
public:
    Stage();
    ~Stage();

    // Keeps the service's state and the server's files in `folder`, and the server's maps come from `client_data`.
    // The server then runs on its thread, or, with `ticked`, waits for `tick` from the caller.
    bool open(const std::filesystem::path& folder, const std::filesystem::path& client_data, bool ticked,
              std::string& error);
    // Only the service, in its test mode, for a server that runs elsewhere and registers itself with it.
    bool open_service(const std::filesystem::path& folder, std::string& error);
    void close();

    std::string plas_url() const;
    uint16_t port() const;
    brns::Server& server() { return *server_; }
    // Changes made here before `open` reach the server.
    brns::ServerOptions options;

private:
    std::unique_ptr<localplas::Service> service_;
    std::unique_ptr<localplas::HttpFront> front_;
    std::unique_ptr<brns::Server> server_;
};

}  // namespace brn::scripted
