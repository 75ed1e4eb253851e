// How the account-service link reads answers and signs requests; no request leaves this machine.
#include <gtest/gtest.h>

#include <filesystem>

#include "Engine/Core/Ed25519.h"
#include "Engine/Core/Encoding.h"
#include "Server/Plas/PlasLink.h"

namespace brns {
namespace {

TEST(PlasLink, TurnsEveryKindOfAnswerIntoAReply) {
    struct Case {
        eng::net::HttpResponse response;
        int32_t status;
        std::string error;
        bool body_null;
    };
    const Case cases[] = {
        {{.status = 404, .body = R"({"error":"No such soldier."})"}, 404, "No such soldier.", false},
        {{.status = 403, .body = ""}, 403, "PLAS refused (HTTP 403)", true},
        {{.status = 500, .body = R"({"error":7})"}, 500, "PLAS refused (HTTP 500)", false},
        {{.status = 200, .body = "<html>hello</html>"}, 502, "PLAS answered something that is not JSON", true},
        {{.status = 200, .body = ""}, 200, "", true},
        {{.status = 201, .body = R"({"ok":true})"}, 201, "", false},
        {{.status = 0, .body = "", .headers = {}, .error = "could not connect"}, 0, "could not connect", true},
    };
    for (const Case& answer : cases) {
        const PlasReply reply = PlasLink::to_reply(answer.response);
        EXPECT_EQ(reply.status, answer.status) << answer.response.body;
        EXPECT_EQ(reply.error, answer.error) << answer.response.body;
        EXPECT_EQ(reply.body.is_null(), answer.body_null) << answer.response.body;
    }
}

TEST(PlasLink, SignsThePathBelowTheBaseAddressAndTheBodysDigest) {
    const eng::KeyPair key = eng::make_key_pair();
    PlasLink link([] { return uint64_t{1700000000}; });
    link.init("https://plas.example.org/api/", 77, key, {});
    const eng::net::HttpRequest request = link.sign("POST", "/v1/server/heartbeat", R"({"a":1})", 15);
    EXPECT_EQ(request.url, "https://plas.example.org/api/v1/server/heartbeat");
    ASSERT_EQ(request.headers.size(), 4u);
    EXPECT_EQ(request.headers[0], (std::pair<std::string, std::string>{"X-PLAS-Server", "77"}));
    EXPECT_EQ(request.headers[1].second, "1700000000");
    EXPECT_EQ(request.headers[2].second.size(), 32u);

    const std::string text = eng::signed_request_text("POST", "/api/v1/server/heartbeat", "1700000000",
                                                      request.headers[2].second, eng::bytes_of(R"({"a":1})"));
    eng::Bytes signature;
    ASSERT_TRUE(eng::base64_decode(request.headers[3].second, signature));
    eng::Signature exact{};
    ASSERT_EQ(signature.size(), exact.size());
    std::copy(signature.begin(), signature.end(), exact.begin());
    EXPECT_TRUE(eng::ed25519_verify(eng::bytes_of(text), exact, key.public_key));
}

TEST(PlasLink, AnswersAtOnceWhenNotRegisteredAndKeepsNoReport) {
    PlasLink link([] { return uint64_t{1}; });
    int answered = 0;
    link.report(5, eng::json::Value("x"), [&](const PlasReply& reply) {
        ++answered;
        EXPECT_EQ(reply.status, 0);
        EXPECT_EQ(reply.error, "this server is not registered with Ploverkin");
    });
    EXPECT_EQ(answered, 1);
}

}  // namespace
}  // namespace brns
