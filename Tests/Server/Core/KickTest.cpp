// A dropped peer hears what was sent to him before the drop, then his last words, and nothing that the tick sends
// him after them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tests/Server/Core/MembersWithClient.h"

namespace brns {
namespace {

using brn::proto::NoticeKind;

class Kick : public MembersWithClient {};

// Each way of dropping a peer: what it does, and the last words he hears before the close.
struct DropCase {
    const char* name;
    void (*drop)(Outbox&, uint32_t peer);
    const char* last_words;
    const char* close_reason;
};

const DropCase drop_cases[] = {
    {"kick", [](Outbox& outbox, uint32_t peer) { outbox.kick(peer, "Out you go."); }, "error: Out you go.",
     "Out you go."},
    {"second sign-in",
     [](Outbox& outbox, uint32_t peer) { outbox.drop_with_notice(peer, "Elsewhere now.", "signed in elsewhere"); },
     "Elsewhere now.", "signed in elsewhere"},
};

TEST_F(Kick, TheLastWordsLeaveBeforeTheDropAndNothingAfterThem) {
    for (const DropCase& each : drop_cases) {
        SCOPED_TRACE(each.name);
        // One client of his own, beside the one that stays connected.
        test::TestClient dropped{[this] { poll_host(); }};
        ASSERT_TRUE(dropped.connect(members.host.port()));
        const size_t connected = members.host.peer_count();
        members.outbox.send_notice(connection, NoticeKind::info, "before");
        each.drop(members.outbox, connection);
        // The rest of the tick: a message for him, then its flush.
        members.outbox.send_notice(connection, NoticeKind::info, "after");
        members.outbox.flush();
        EXPECT_EQ(members.host.peer_count(), connected - 1);

        std::vector<std::string> heard;
        while (const std::optional<eng::Bytes> message = dropped.wait_for_any()) {
            brn::proto::Notice notice;
            brn::proto::ServerError error;
            if (brn::proto::decode_notice(*message, notice)) heard.push_back(notice.text);
            if (brn::proto::decode_error(*message, error)) heard.push_back("error: " + error.text);
        }
        EXPECT_EQ(heard, (std::vector<std::string>{"before", each.last_words}));
        EXPECT_TRUE(dropped.closed());
        EXPECT_EQ(dropped.close_reason, each.close_reason);
    }
}

}  // namespace
}  // namespace brns
