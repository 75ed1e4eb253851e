/*
 * Passes each GET and POST to a LocalPlas Service in the same process and sends back its status,
 * signature and body. The server list is altered after the service has answered, while the
 * signature goes out as it was. The Service is held by reference and has to outlive this object,
 * whose own thread runs the HTTP server until the destructor stops it.
 */
#include "Tests/Game/Session/TamperingFront.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include "Engine/Core/Text.h"

namespace test {

TamperingFront::TamperingFront(brn::localplas::Service& service) : server_(std::make_unique<httplib::Server>()) {
    const auto answer = [&service](const httplib::Request& in, httplib::Response& out) {
        brn::localplas::Request request{in.method, in.target.empty() ? in.path : in.target, {}, in.body};
        for (const auto& [name, value] : in.headers) {
            request.headers[eng::lower_ascii(name)] = value;
        }
        const brn::localplas::Answer answer = service.handle(request);
        std::string text = answer.text();
        if (in.path == "/v1/servers") {
            const size_t name = text.find("Test Range");
            EXPECT_NE(name, std::string::npos);
            // "Test Range" becomes "Best Range": the length stays, and so does the JSON around it.
            if (name != std::string::npos) text[name] = 'B';
        }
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

TamperingFront::~TamperingFront() {
    server_->stop();
    thread_.join();
}

}  // namespace test
