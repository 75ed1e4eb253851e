// What a service on loopback receives from the account-service link: each request signed as it goes out.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "Engine/Core/Ed25519.h"
#include "Engine/Core/Encoding.h"
#include "Engine/Core/Ticket.h"
#include "Server/Plas/PlasLink.h"
#include "Tests/Support/WaitUntil.h"

namespace brns {
namespace {

// What a service on loopback receives: the path below the base address and the body's digest, under the server's key.
TEST(PlasLink, SignsEachRequestAsItGoesOut) {
    struct Received {
        std::string method;
        std::string path;
        std::string body;
        std::map<std::string, std::string> headers;
    };
    std::mutex mutex;
    std::vector<Received> received;
    httplib::Server service;
    const auto take = [&](const httplib::Request& in, httplib::Response& out) {
        Received request{in.method, in.path, in.body, {}};
        // A header that did not come reads as an empty string, so a missing one fails the checks
        // further down instead of stopping the handler.
        for (const char* name : {"X-PLAS-Server", "X-PLAS-Time", "X-PLAS-Nonce", "X-PLAS-Sig"})
            request.headers[name] = in.get_header_value(name);
        const std::lock_guard lock(mutex);
        // The request is stored before the handler returns, so it is in the list by the time the
        // link sees the 200. The lock is needed because the handler runs on the service's threads
        // while the test reads the list from its own.
        received.push_back(std::move(request));
        out.set_content("{}", "application/json");
    };
    service.Get(".*", take);
    service.Post(".*", take);
    // The port is bound before the thread starts, so its number is known when the link's URL is
    // built from it.
    const int port = service.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread serving([&] { service.listen_after_bind(); });
    // Declared after the thread, so it is destroyed first: an ASSERT that returns early still
    // stops the service and joins. Destroying a thread that is still joinable would end the whole
    // process.
    struct Stop {
        httplib::Server& service;
        std::thread& serving;
        ~Stop() {
            service.stop();
            serving.join();
        }
    } stop{service, serving};

    struct Case {
        const char* base_path;
        const char* method;
        const char* path;
        const char* body;
        const char* signed_path;
    };
    // The first case joins a base that ends in a slash to a path that begins with one: "/api/" and
    // "/v1/server/heartbeat" must give a single slash, and the base's "/api" is signed too. The
    // second has neither a base path nor a body.
    const Case cases[] = {
        {"/api/", "POST", "/v1/server/heartbeat", R"({"a":1})", "/api/v1/server/heartbeat"},
        {"", "GET", "/v1/server/plshop", "", "/v1/server/plshop"},
    };
    const eng::KeyPair key = eng::make_key_pair();
    for (const Case& c : cases) {
        // A fixed clock makes the time header predictable, both as a header and inside the signed
        // text.
        PlasLink link([] { return uint64_t{1700000000}; });
        link.init("http://127.0.0.1:" + std::to_string(port) + c.base_path, 77, key, {});
        bool answered = false;
        const auto done = [&](const PlasReply& reply) {
            answered = true;
            EXPECT_EQ(reply.status, 200) << reply.error;
        };
        if (std::string_view(c.method) == "GET") {
            link.get(c.path, done);
        } else {
            // The link takes a parsed value and writes it out itself, so the body check below also
            // needs the written form to stay as compact as the text here.
            eng::json::Value body;
            ASSERT_TRUE(eng::json::parse(c.body, body));
            link.post(c.path, body, done);
        }
        ASSERT_TRUE(test::wait_until([&] {
            link.poll();
            return answered;
        })) << c.path;

        // Copied out under the lock, so the checks can run without it. The cases run one after
        // another, so the last request is this case's.
        Received request;
        {
            const std::lock_guard lock(mutex);
            ASSERT_FALSE(received.empty()) << c.path;
            request = received.back();
        }
        EXPECT_EQ(request.method, c.method);
        EXPECT_EQ(request.path, c.signed_path);
        EXPECT_EQ(request.body, c.body);
        EXPECT_EQ(request.headers["X-PLAS-Server"], "77");
        EXPECT_EQ(request.headers["X-PLAS-Time"], "1700000000");
        // The reference outlives the later lookups with [], as a std::map never moves its
        // elements.
        const std::string& nonce = request.headers["X-PLAS-Nonce"];
        EXPECT_EQ(nonce.size(), 32u);
        EXPECT_EQ(nonce.find_first_not_of("0123456789abcdef"), std::string::npos) << nonce;

        // Rebuilt from the expected values; only the nonce comes from the request. A signature
        // over another path, time or body would therefore not verify.
        const std::string text = eng::signed_request_text(c.method, c.signed_path, "1700000000", nonce,
                                                          eng::bytes_of(std::string_view(c.body)));
        eng::Bytes signature;
        ASSERT_TRUE(eng::base64_decode(request.headers["X-PLAS-Sig"], signature)) << c.path;
        // 64 bytes are 22 groups of three, the last one padded, and each group takes four
        // characters: 88.
        EXPECT_EQ(request.headers["X-PLAS-Sig"].size(), 88u);
        eng::Signature exact{};
        // This has to be an ASSERT: a longer signature would be copied past the end of the fixed
        // array.
        ASSERT_EQ(signature.size(), exact.size());
        std::copy(signature.begin(), signature.end(), exact.begin());
        EXPECT_TRUE(eng::ed25519_verify(eng::bytes_of(text), exact, key.public_key)) << c.path;
    }
}

}  // namespace
}  // namespace brns
