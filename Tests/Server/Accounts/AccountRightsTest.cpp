#include <gtest/gtest.h>

#include "Server/Accounts/Account.h"

namespace brns {
namespace {

Account account_of(uint8_t server_role, uint8_t global_role) {
    Account account;
    account.server_role = server_role;
    account.global_role = global_role;
    return account;
}

TEST(AccountRights, ServerRolesAndTheServicesRolesGiveTheRightsHere) {
    struct Case {
        uint8_t server_role, global_role;
        bool game_master, server_admin;
    };
    const Case cases[] = {
        {0, 0, false, false},  // a player
        {1, 0, false, false},  // a Moderator here
        {0, 1, false, false},  // the service's Moderator
        {2, 0, true, false},   // a Game Master here edits no channels
        {3, 0, true, true},    // Server Admin
        {4, 0, true, true},    // Owner
        {0, 2, true, true},    // the service's Game Master is an admin on every server
        {0, 3, true, true},    // the service's Admin
        {1, 1, false, false},
    };
    for (const Case& c : cases) {
        const Account account = account_of(c.server_role, c.global_role);
        SCOPED_TRACE(testing::Message() << "server " << int{c.server_role} << ", global " << int{c.global_role});
        EXPECT_EQ(account.is_game_master(), c.game_master);
        EXPECT_EQ(account.is_server_admin(), c.server_admin);
    }
}

TEST(AccountRights, KillsPerDeathAreTheKillsWhenThereAreNoDeaths) {
    struct Case {
        uint32_t kills, deaths;
        float kd;
    };
    const Case cases[] = {{0, 0, 0.0f}, {7, 0, 7.0f}, {0, 5, 0.0f}, {6, 5, 1.2f}, {1, 3, 1.0f / 3.0f}};
    for (const Case& c : cases) {
        Account account;
        account.stats.kills = c.kills;
        account.stats.deaths = c.deaths;
        EXPECT_FLOAT_EQ(account.kills_per_death(), c.kd) << c.kills << " / " << c.deaths;
    }
}

}  // namespace
}  // namespace brns
