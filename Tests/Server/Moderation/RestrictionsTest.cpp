/*
 * Checks the wording in which a restriction is told: a number of seconds turned into a single unit
 * of time, and the ban message built from an account's end of ban and its reason. Both tests walk
 * a table of cases; the ban cases are set against a fixed present, so no clock is read.
 */
#include "Server/Moderation/Restrictions.h"

#include <gtest/gtest.h>

namespace brns {
namespace {

constexpr uint64_t now = 1700000000;

TEST(DurationText, RoundsDownAndNeverSaysLessThanAMinute) {
    const std::pair<uint64_t, const char*> cases[] = {
        {0, "1 minute(s)"},  {59, "1 minute(s)"},   {3599, "59 minute(s)"},
        {3600, "1 hour(s)"}, {86399, "23 hour(s)"}, {90000, "1 day(s)"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(duration_text(seconds), text) << seconds;
}

TEST(BanText, SaysHowLongAndWhyAndClearsABanThatHasRunOut) {
    struct Case {
        uint64_t until;
        const char* reason;
        const char* text;
        bool cleared;
    };
    // 216000 s is two and a half days and reads as 2 day(s). A ban that ends exactly at `now` has
    // already run out.
    const Case cases[] = {
        {0, "", "", false},
        {banned_for_good, "", "You are banned from this server for good.", false},
        {banned_for_good, "cheating", "You are banned from this server for good: cheating", false},
        {now + 1, "", "You are banned from this server for another 1 minute(s).", false},
        {now + 216000, "spam", "You are banned from this server for another 2 day(s): spam", false},
        {now, "spam", "", true},
    };
    for (const Case& test_case : cases) {
        Account account;
        account.banned_until = test_case.until;
        account.ban_reason = test_case.reason;
        bool cleared = false;
        EXPECT_EQ(ban_text(account, now, cleared), test_case.text) << test_case.until;
        EXPECT_EQ(cleared, test_case.cleared);
        if (cleared) {
            EXPECT_EQ(account.banned_until, 0u);
            EXPECT_TRUE(account.ban_reason.empty());
        }
    }
}

}  // namespace
}  // namespace brns
