// How the account-service link reads answers; no request leaves this machine.
#include <gtest/gtest.h>

#include <string>

#include "Server/Plas/PlasLink.h"

namespace brns {
namespace {

// Checks how PlasLink turns HTTP responses into replies, and what report() does on a link that was
// never set up. The first test runs a table of responses through the static to_reply() and
// compares status, error text and whether the body is null. The second expects its callback to
// have run by the time report() returns.
TEST(PlasLink, TurnsEveryKindOfAnswerIntoAReply) {
    struct Case {
        eng::net::HttpResponse response;
        int32_t status;
        std::string error;
        bool body_null;
    };
    // The body's error is used only when it is a string: the 7 gives way to the general text,
    // though the parsed body is kept. A 200 that is not JSON turns into 502, while an empty 200
    // stays a success with a null body.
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

TEST(PlasLink, AnswersAtOnceWhenNotRegisteredAndKeepsNoReport) {
    PlasLink link([] { return uint64_t{1}; });
    int answered = 0;
    link.report(5, eng::json::Value("x"), [&](const PlasReply& reply) {
        ++answered;
        EXPECT_EQ(reply.status, 0);
        EXPECT_EQ(reply.error, "this server is not registered with Ploverkin");
    });
    // Checked with no polling in between, so a callback put off until later would fail here, as
    // would a second one.
    EXPECT_EQ(answered, 1);
}

}  // namespace
}  // namespace brns
