#include "Tools/LocalPlas/Service/HttpFront.h"

#include <httplib.h>

#include <chrono>

#include "Engine/Core/Text.h"
#include "Tools/LocalPlas/Service/Service.h"

namespace brn::localplas {
namespace {

constexpr const char* loopback = "127.0.0.1";
constexpr std::size_t largest_body = 8u << 20;

Request to_request(const httplib::Request& in) {
    Request out;
    out.method = in.method;
    out.target = in.target.empty() ? in.path : in.target;
    for (const auto& [name, value] : in.headers) {
        out.headers[eng::lower_ascii(name)] = value;
    }
    out.body = in.body;
    return out;
}

}  // namespace

HttpFront::HttpFront(Service& service) : service_(service) {}

HttpFront::~HttpFront() {
    stop();
}

bool HttpFront::start(std::uint16_t port, std::string& error) {
    server_ = std::make_unique<httplib::Server>();
    server_->set_payload_max_length(largest_body);
    const auto answer = [this](const httplib::Request& request, httplib::Response& response) {
        const Answer answer = service_.handle(to_request(request));
        response.status = answer.status;
        if (!answer.signature.empty()) response.set_header("x-plas-sig", answer.signature);
        response.set_content(answer.text(), "application/json");
    };
    server_->Get(".*", answer);
    server_->Post(".*", answer);
    server_->Put(".*", answer);
    server_->Delete(".*", answer);
    const int bound =
        port == 0 ? server_->bind_to_any_port(loopback) : (server_->bind_to_port(loopback, port) ? port : -1);
    if (bound <= 0) {
        error = eng::stringf("could not listen on %s:%u", loopback, static_cast<unsigned>(port));
        server_.reset();
        return false;
    }
    port_ = static_cast<std::uint16_t>(bound);
    listening_ended_ = false;
    thread_ = std::thread([this] {
        server_->listen_after_bind();
        listening_ended_ = true;
    });
    // A stop that comes before the listening loop has begun is lost, and the loop would then run for good.
    while (!server_->is_running() && !listening_ended_)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!server_->is_running()) {
        error = eng::stringf("could not listen on %s:%u", loopback, static_cast<unsigned>(port_));
        stop();
        return false;
    }
    return true;
}

void HttpFront::stop() {
    if (!server_) return;
    server_->stop();
    if (thread_.joinable()) thread_.join();
    server_.reset();
}

std::string HttpFront::base_url() const {
    return eng::stringf("http://%s:%u", loopback, static_cast<unsigned>(port_));
}

}  // namespace brn::localplas
