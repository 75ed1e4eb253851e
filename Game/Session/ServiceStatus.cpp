// Reads "/v1/status", and keeps the service's clock.
#include "Game/Session/ServiceStatus.h"

#include <algorithm>

#include "Common/Rules/JsonValues.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Ticket.h"
#include "Game/Session/PlasClient.h"

namespace brn {
namespace {

// Asks the service for its status and keeps what it says: whether it is up, its news and limits,
// how often to poll, and how far its clock is from this machine's. Other replies that carry a time
// can correct the clock too, through apply_time.
struct IntervalRule {
    const char* key;
    uint32_t usual;
    uint32_t shortest;
    uint32_t longest;
};

// By PollMode, in seconds.
constexpr IntervalRule interval_rules[] = {{"chat", 3, 1, 60}, {"menu", 6, 2, 120}, {"match", 15, 5, 300}};

}  // namespace

void ServiceStatus::pl_status(std::function<void(const PlReply&)> then) {
    plas_.get(PlasCall::status, [this, then = std::move(then)](const PlReply& reply) {
        // Set on failure as well: it means that a reply came back, and plas_down tells which kind.
        status_known = true;
        plas_down = !reply.succeeded();
        if (reply.succeeded()) apply_status(reply.json);
        // Called last, so that it sees the new state; ServerList fetches its list from here, after
        // the keys have been taken in.
        if (then) then(reply);
    });
}

uint64_t ServiceStatus::service_time() const {
    return eng::unix_seconds() + static_cast<uint64_t>(clock_offset);
}

void ServiceStatus::apply_time(const eng::json::Value& time) {
    // A time of 0 leaves the offset alone. With the service at 1000 and this machine at 1010, the
    // unsigned difference wraps and the cast makes it -10; service_time adds it back, so 1020 here
    // gives 1010.
    if (time.as_uint64() != 0) clock_offset = static_cast<int64_t>(time.as_uint64() - eng::unix_seconds());
}

void ServiceStatus::apply_intervals(const eng::json::Value& intervals) {
    if (!intervals.is_object()) return;
    for (size_t mode = 0; mode < poll_intervals.size(); ++mode) {
        // The rules are taken by position, so their order must follow PollMode, with one for each
        // interval.
        const IntervalRule& rule = interval_rules[mode];
        // Whole seconds: a fraction is dropped, and a negative or non-numeric value gives the usual rhythm.
        const uint32_t seconds = json_number<uint32_t>(intervals.get(rule.key), rule.usual);
        // For "chat", 0 becomes 1 and 500 becomes 60.
        poll_intervals[mode] = std::clamp(seconds, rule.shortest, rule.longest);
    }
}

void ServiceStatus::apply_status(const eng::json::Value& body) {
    registration_open = body.get("registration_open").as_bool(true);
    min_build = json_number<uint32_t>(body.get("min_build"));
    forgot_password = body.get("forgot_password").as_string();
    news = body.get("news").as_string();
    apply_time(body.get("time"));
    apply_intervals(body.get("poll_intervals"));
    eng::use_local_ticket_keys(plas_.base(), body.get("keys"));
}

}  // namespace brn
