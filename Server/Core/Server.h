// The game server. It keeps the order of start-up, of a tick and of the end of service; all else is in its members
// (Members.h). A server is started once: after a failed start or a stop, build another.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Core/Json.h"
#include "Engine/Net/Event.h"
#include "Server/Base/ServerClock.h"
#include "Server/Base/ServerOptions.h"

namespace brns {

struct Members;

// The callbacks that the members need of each other, as a running server sets them. `forced_roll` is the server's
// fixed draw of its own capsules, -1 for none.
void wire_members(Members& m, std::function<int32_t()> forced_roll);

class Server {
public:
    explicit Server(Calendar calendar = eng::unix_seconds);
    ~Server();  // stops it

    // Starts the server on a thread of its own. False, with a sentence in `error`, when it cannot start.
    bool run(const ServerOptions& options, std::string& error);

    // In place of `run`, for a caller who ticks the server himself, on his own clock. `now` is above 0.
    bool start(const ServerOptions& options, std::string& error);
    void tick(double now);

    // Tells the players, saves everything and closes the port. Never called from the server's own thread. Also ends a
    // server that was started with `start`.
    void stop();

    // The UDP port that was bound.
    uint16_t port() const { return port_; }

    // For test runs, from any thread. The first two reach the match of that peer's room: see Match.h.
    void queue_bots_ahead(uint32_t peer, float distance);
    void queue_bot_mode(uint32_t peer, uint32_t mode);
    std::atomic<int32_t> dev_shop_roll = -1;  // 0 to 999 fixes the draw of the server's own capsules

private:
    struct BotsAhead {
        uint32_t peer;
        float distance;
    };
    struct BotMode {
        uint32_t peer;
        uint32_t mode;
    };

    bool start_members(std::string& error);
    void thread_main();
    void run_queued_commands();
    void poll_network();
    void talk_to_service();
    void keep_house();
    void shutdown();

    Calendar calendar_;
    std::unique_ptr<Members> members_;  // from a start that succeeded on; a stopped server keeps them, ended
    bool stopped_ = false;
    uint16_t port_ = 0;
    double last_housekeeping = 0;
    std::vector<eng::net::Event> events_;  // a tick's, kept for their room

    std::thread thread_;
    std::atomic<bool> running_ = false;

    std::mutex queue_mutex;  // the server's only lock
    std::vector<BotsAhead> bots_ahead_queue;
    std::vector<BotMode> bot_mode_queue;
};

}  // namespace brns
