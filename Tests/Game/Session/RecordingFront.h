// A second door to a LocalPlas that keeps every request that came through it and how the service answered it: what a
// Session asked, seen from the service's side. It may also change an answer on its way out, as a meddler would.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Game/Session/PlasCalls.h"
#include "Game/Session/Session.h"
#include "Tools/LocalPlas/Service/Service.h"

namespace httplib {
class Server;
}

namespace test {

class RecordingFront {
public:
    struct Exchange {
        std::optional<brn::PlasCall> call;  // none for a request that is not on the game's list
        int status = 0;
        std::string error;  // the answer's "error", "" when it has none
        std::string code;   // the answer's "code"
    };

    // Changes the text of an answer to the request of that path.
    using Meddle = std::function<void(const std::string& path, std::string& text)>;

    explicit RecordingFront(brn::localplas::Service& service, Meddle meddle = {});
    ~RecordingFront();

    std::string url() const { return url_; }

    // In the order they were answered.
    std::vector<Exchange> answered() const;
    std::vector<brn::PlasCall> calls() const;
    size_t count(brn::PlasCall call) const;
    void forget();

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::string url_;
    mutable std::mutex mutex_;
    std::vector<Exchange> answered_;
};

// Updates the Sessions until the front has answered `count` requests of that call, then lets the first Session wait
// for its requests still under way and take their answers: their continuations have run when this returns true.
[[nodiscard]] bool answered(const RecordingFront& front, brn::PlasCall call,
                            std::initializer_list<brn::Session*> sessions, size_t count = 1);

}  // namespace test
