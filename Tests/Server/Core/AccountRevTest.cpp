// A lobby player's word that his account changed asks the account service again, at most once a second unless the
// server is only for this PC.
#include "Common/Protocol/AccountMessages.h"
#include "Tests/Server/Core/MembersWithClient.h"

namespace brns {
namespace {

TEST_F(MembersWithClient, AnAccountRevisionIsTakenOnceASecondExceptOnAServerForThisPc) {
    struct Case {
        bool local_only;
        uint32_t revision;
        double second_at;  // after the first at 10 s
        double asked_at;   // when the profile was last asked for
    };
    const Case cases[] = {
        {false, 0, 10.5, 10},
        {false, 0, 11, 11},
        {true, 0, 10.5, 10.5},
        {false, 7, 12, long_ago},  // not newer than the account's own revision
    };
    for (const Case& test_case : cases) {
        Peer& peer = add(connection, "Ann");
        peer.account->rev = 7;
        peer.profile_asked_at = long_ago;
        peer.last_rev_check = long_ago;
        members.options.local_only = test_case.local_only;
        const eng::Bytes message = brn::proto::encode_account_rev({.revision = test_case.revision});
        members.clock.now = 10;
        members.dispatch.dispatch(connection, message);
        members.clock.now = test_case.second_at;
        members.dispatch.dispatch(connection, message);
        EXPECT_EQ(peer.profile_asked_at, test_case.asked_at)
            << test_case.local_only << " " << test_case.revision << " " << test_case.second_at;
    }
}

}  // namespace
}  // namespace brns
