/*
 * Runs an HTTP server on a loopback port whose handler passes each GET or POST to the service by a
 * direct call and records the outcome before the reply leaves. The handler runs on the server's
 * threads while the test reads, so the record is touched only under the mutex and is handed out as
 * a copy. The free function answered updates the Sessions until the record shows enough answers,
 * then drains the first Session.
 */
#include "Tests/Game/Session/RecordingFront.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>

#include "Engine/Core/Text.h"
#include "Tests/Game/Session/SessionRig.h"

namespace test {
namespace {

constexpr double drain_seconds = 30;

std::optional<brn::PlasCall> call_of(const std::string& method, const std::string& path) {
    for (const brn::PlasRoute& route : brn::plas_routes) {
        if (method == route.method && path == route.path) return route.call;
    }
    return std::nullopt;
}

}  // namespace

RecordingFront::RecordingFront(brn::localplas::Service& service, Meddle meddle)
    : server_(std::make_unique<httplib::Server>()) {
    const auto answer = [this, &service, meddle = std::move(meddle)](const httplib::Request& in,
                                                                     httplib::Response& out) {
        brn::localplas::Request request{in.method, in.target.empty() ? in.path : in.target, {}, in.body};
        for (const auto& [name, value] : in.headers) {
            request.headers[eng::lower_ascii(name)] = value;
        }
        const brn::localplas::Answer answer = service.handle(request);
        {
            // Recorded before the text is changed, so the record holds what the service said. The
            // signature sent below is likewise the one for the unchanged text.
            const std::lock_guard lock(mutex_);
            answered_.push_back({call_of(in.method, in.path), answer.status, answer.body.get("error").as_string(),
                                 answer.body.get("code").as_string()});
        }
        std::string text = answer.text();
        if (meddle) meddle(in.path, text);
        out.status = answer.status;
        if (!answer.signature.empty()) out.set_header("x-plas-sig", answer.signature);
        out.set_content(text, "application/json");
    };
    server_->Get(".*", answer);
    server_->Post(".*", answer);
    const int port = server_->bind_to_any_port("127.0.0.1");
    EXPECT_GT(port, 0);
    url_ = "http://127.0.0.1:" + std::to_string(port);
    thread_ = std::thread([this] { server_->listen_after_bind(); });
}

// stop makes listen_after_bind return; joining first would wait for ever. The join keeps the mutex
// and record alive until the listening thread has ended.
RecordingFront::~RecordingFront() {
    server_->stop();
    thread_.join();
}

std::vector<RecordingFront::Exchange> RecordingFront::answered() const {
    const std::lock_guard lock(mutex_);
    return answered_;
}

std::vector<brn::PlasCall> RecordingFront::calls() const {
    std::vector<brn::PlasCall> calls;
    // Goes through answered(), which takes the lock itself; locking here as well would deadlock,
    // as std::mutex isn't recursive.
    for (const Exchange& exchange : answered()) {
        if (exchange.call) calls.push_back(*exchange.call);
    }
    return calls;
}

size_t RecordingFront::count(brn::PlasCall call) const {
    return static_cast<size_t>(std::ranges::count(calls(), call));
}

void RecordingFront::forget() {
    const std::lock_guard lock(mutex_);
    answered_.clear();
}

bool answered(const RecordingFront& front, brn::PlasCall call, std::initializer_list<brn::Session*> sessions,
              size_t count) {
    if (!run_until(sessions, [&] { return front.count(call) >= count; })) return false;
    (*sessions.begin())->plas.drain(drain_seconds);
    return true;
}

}  // namespace test
