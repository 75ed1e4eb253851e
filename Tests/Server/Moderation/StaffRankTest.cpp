/*
 * Checks who on the staff may act on whom, and how an account's two roles, the server's and the
 * service's, come together in one rank. The accounts are made in memory with just an id, a name
 * and the roles, and a refusal is checked by its exact words.
 */
#include "Server/Moderation/StaffRank.h"

#include <gtest/gtest.h>

namespace brns {
namespace {

Account account_of(uint64_t id, uint8_t server_role, uint8_t global_role) {
    Account account;
    account.id = id;
    account.code_name = "S" + std::to_string(id);
    account.server_role = server_role;
    account.global_role = global_role;
    return account;
}

TEST(MayActOn, ServerStaffActBelowTheirRankAndTheServicesStaffAboveTheirTier) {
    struct Case {
        uint8_t actor_server, actor_global, target_server, target_global;
        const char* why;  // empty when allowed
    };
    const Case cases[] = {
        {1, 0, 0, 0, ""},
        {2, 0, 2, 0, "S2 is a Game Master here: they outrank you or share your rank."},
        {3, 0, 4, 0, "S2 is a Owner here: they outrank you or share your rank."},
        {3, 0, 0, 1, "S2 is Brannoch Staff: nobody on a server acts on them."},
        {0, 2, 4, 0, ""},  // the service's Game Master over the Owner
        {0, 2, 0, 2, "S2 is Brannoch Staff of your tier or above."},
        {0, 3, 0, 2, ""},
        {0, 1, 2, 0, ""},  // a service role acts whatever the rank
    };
    for (const Case& c : cases) {
        const Account actor = account_of(1, c.actor_server, c.actor_global);
        const Account target = account_of(2, c.target_server, c.target_global);
        std::string why;
        EXPECT_EQ(may_act_on(actor, target, why), std::string(c.why).empty()) << c.why;
        EXPECT_EQ(why, c.why);
    }
    // Even the highest roles used here do not let an account act on itself, and the reason given
    // is this one, not the one about a shared tier.
    const Account self = account_of(1, 4, 3);
    std::string why;
    EXPECT_FALSE(may_act_on(self, self, why));
    EXPECT_EQ(why, "You cannot use that on your own account.");
}

// The larger role counts, not the sum: the service's 1 weighs as rank 1 and its 2 as rank 3, so
// server role 2 with service role 1 stays at 2.
TEST(StaffRank, TheServicesRolesCountAsRanksHere) {
    EXPECT_EQ(account_of(1, 0, 1).staff_rank(), 1);
    EXPECT_EQ(account_of(1, 2, 1).staff_rank(), 2);
    EXPECT_EQ(account_of(1, 0, 2).staff_rank(), 3);
    EXPECT_EQ(account_of(1, 4, 3).staff_rank(), 4);
    EXPECT_EQ(account_of(1, 2, 0).staff_rank(), 2);
}

}  // namespace
}  // namespace brns
