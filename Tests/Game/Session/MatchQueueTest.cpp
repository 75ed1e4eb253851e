// The server's messages on their way to the match world: the queue's cap holds whatever kind fills it, and a chat
// line reaches the world as it came.
#include <gtest/gtest.h>

#include "Common/Protocol/MatchFlow.h"
#include "Common/Protocol/Msg.h"
#include "Common/Protocol/SocialMessages.h"
#include "Game/Session/Session.h"

namespace {

constexpr size_t cap = brn::MatchFeed::max_queued;

TEST(SessionMatchQueue, KeepsItsCapWhateverFillsIt) {
    using Make = eng::Bytes (*)(uint32_t);
    struct Case {
        const char* what;
        Make make;
    };
    const Case cases[] = {
        {"a match message",
         [](uint32_t n) {
             return eng::Bytes{static_cast<uint8_t>(brn::proto::Msg::snapshot), static_cast<uint8_t>(n),
                               static_cast<uint8_t>(n >> 8)};
         }},
        {"a chat line",
         [](uint32_t n) {
             return brn::proto::encode_chat_line(
                 {.scope = brn::proto::ChatScope::match, .from = "Bob", .text = "line " + std::to_string(n)});
         }},
        {"a match result", [](uint32_t n) { return brn::proto::encode_match_over({.recording = n}); }},
    };
    for (const Case& c : cases) {
        brn::Session session;
        session.on_message(brn::proto::encode_match_start({}));
        ASSERT_TRUE(session.match.match_start) << c.what;
        for (uint32_t n = 0; n <= cap; ++n) {
            session.on_message(c.make(n));
        }
        ASSERT_EQ(session.match.match_queue.size(), cap) << c.what;
        // The oldest went; each kept one is the server's message byte for byte.
        EXPECT_EQ(session.match.match_queue.front().bytes, c.make(1)) << c.what;
        EXPECT_EQ(session.match.match_queue.back().bytes, c.make(cap)) << c.what;
    }
}

TEST(SessionMatchQueue, TakesChatOnlyWhileAMatchIsUnderWay) {
    brn::Session session;
    const eng::Bytes line = brn::proto::encode_chat_line({.from = "Bob", .text = "hi"});
    session.on_message(line);
    EXPECT_TRUE(session.match.match_queue.empty());
    EXPECT_EQ(session.chat_log.lobby_chat.size(), 1u);

    session.on_message(brn::proto::encode_match_start({}));
    session.on_message(line);
    ASSERT_EQ(session.match.match_queue.size(), 1u);
    EXPECT_EQ(session.match.match_queue.front().bytes, line);
    EXPECT_EQ(session.chat_log.lobby_chat.size(), 2u);
}

}  // namespace
