// The staff log: one line in the server's log and one entry kept for the next heartbeat.
#include <gtest/gtest.h>

#include "Engine/Core/Text.h"
#include "Server/Accounts/Account.h"
#include "Server/Core/Members.h"
#include "Tests/Support/LogCapture.h"

namespace brns {
namespace {

// Calls the heartbeat directly, with no client and no soldier at the table; the two accounts are
// plain records that the store does not know.
class StaffLog : public ::testing::Test {
protected:
    StaffLog() {
        actor.id = 7;
        actor.code_name = "Ann";
        target.id = 9;
        target.code_name = "Bea";
    }

    // The body is kept in a member so that the returned reference outlives the call. The next call
    // replaces it, so a reference from an earlier one must not be used after that.
    const eng::json::Value& pending() {
        body = members.heartbeat.body(0);
        return body.get("staff_log");
    }

    // The fixed time is what the entries carry as "at".
    Members members{ServerOptions{}, [] { return uint64_t{1700000000}; }};
    Account actor;
    Account target;
    eng::json::Value body;
};

TEST_F(StaffLog, WritesActorActionTargetWhyAndDetailInThatOrder) {
    struct Case {
        const Account* target;
        const char* why;
        const char* detail;
        const char* line;
    };
    // The last case has no target, so two spaces stand together: the one before the missing name
    // and the one before the detail.
    const Case cases[] = {
        {&target, "spawn camping", "", "staff: Ann (#7) mute Bea -- spawn camping"},
        {&target, "spawn camping", "30 minutes", "staff: Ann (#7) mute Bea -- spawn camping (30 minutes)"},
        {&target, "", "", "staff: Ann (#7) mute Bea"},
        {nullptr, "", "channel 3", "staff: Ann (#7) mute  (channel 3)"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so that no earlier line can satisfy the check.
        const test::LogCapture log;
        members.heartbeat.staff_log(actor, c.target, "mute", c.why, c.detail);
        // The line ends where the case says: nothing follows it.
        const std::string text(eng::trim_view(log.text()));
        EXPECT_TRUE(text.ends_with(c.line)) << text;
    }
}

TEST_F(StaffLog, QueuesEntriesWithTargetOnlyWhenThereIsOneAndKeepsAtMostFiveHundred) {
    members.heartbeat.staff_log(actor, &target, "ban", "cheating", "for good");
    members.heartbeat.staff_log(actor, nullptr, "channels", "", "edited");
    const eng::json::Value& queued = pending();
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued.at(0).dump(),
              R"({"actor":7,"target":9,"action":"ban","why":"cheating","detail":"for good","at":1700000000})");
    // The key is left out altogether, not sent as null or 0.
    EXPECT_FALSE(queued.at(1).has("target"));
    EXPECT_EQ(queued.at(1).get("detail").as_string(), "edited");

    // Starts at 2 because building the body above took nothing out of the queue: its two entries
    // still count towards the limit.
    for (size_t i = 2; i < Heartbeat::max_staff_log; ++i)
        members.heartbeat.staff_log(actor, nullptr, "motd", "", "");
    const test::LogCapture log;
    // With the queue full, the line is still written to the log, but the new entry is the one left
    // out: the last one queued remains a "motd".
    members.heartbeat.staff_log(actor, &target, "kick", "one too many", "");
    EXPECT_TRUE(log.contains("staff: Ann (#7) kick Bea -- one too many"));
    EXPECT_EQ(pending().size(), Heartbeat::max_staff_log);
    EXPECT_EQ(pending().at(Heartbeat::max_staff_log - 1).get("action").as_string(), "motd");
}

}  // namespace
}  // namespace brns
