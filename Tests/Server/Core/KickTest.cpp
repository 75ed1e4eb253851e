// A kicked peer hears what was sent to him before the kick, then its reason, and nothing that the tick sends him after.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tests/Server/Core/MembersWithClient.h"

namespace brns {
namespace {

using brn::proto::NoticeKind;

class Kick : public MembersWithClient {};

TEST_F(Kick, TheReasonIsHisLastWordAndLeavesBeforeTheDrop) {
    members.outbox.send_notice(connection, NoticeKind::info, "before");
    members.outbox.kick(connection, "Out you go.");
    // The rest of the tick: a message for him, then its flush.
    members.outbox.send_notice(connection, NoticeKind::info, "after");
    members.outbox.flush();
    EXPECT_EQ(members.host.peer_count(), 0u);

    std::vector<std::string> heard;
    while (const std::optional<eng::Bytes> message = client.wait_for_any()) {
        brn::proto::Notice notice;
        brn::proto::ServerError error;
        if (brn::proto::decode_notice(*message, notice)) heard.push_back(notice.text);
        if (brn::proto::decode_error(*message, error)) heard.push_back("error: " + error.text);
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"before", "error: Out you go."}));
    EXPECT_TRUE(client.closed());
    EXPECT_EQ(client.close_reason, "Out you go.");
}

}  // namespace
}  // namespace brns
