// What the account service says of itself. It does not depend on who is signed in.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace eng::json {
class Value;
}

namespace brn {

class PlasClient;
struct PlReply;

// What the player is doing, which decides how often the service is polled.
enum class PollMode : uint8_t { chat, menu, match };

class ServiceStatus {
public:
    explicit ServiceStatus(PlasClient& plas) : plas_(plas) {}

    bool status_known = false;  // it has been asked for, and the request has ended one way or another
    bool plas_down = false;     // at the latest status, sign-in or poll
    bool registration_open = true;
    uint32_t min_build = 0;
    std::string forgot_password;
    std::string news;
    int64_t clock_offset = 0;                        // the service's clock less ours, in seconds
    std::array<double, 3> poll_intervals{3, 6, 15};  // seconds, by PollMode

    // `then` sees the reply after it has been taken in.
    void pl_status(std::function<void(const PlReply&)> then = {});

    // Seconds since 1970 by the service's clock; by ours until the service has told its time.
    uint64_t service_time() const;

    // Many replies carry these two. Each ignores a value that is not there.
    void apply_time(const eng::json::Value& time);
    void apply_intervals(const eng::json::Value& intervals);

private:
    void apply_status(const eng::json::Value& body);

    PlasClient& plas_;
};

}  // namespace brn
