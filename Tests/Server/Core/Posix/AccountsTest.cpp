// This server's own records of a player over a real join: its staff list, and the account file that a change leaves.
#include <gtest/gtest.h>

#include <fstream>

#include "Common/Protocol/AccountMessages.h"
#include "Engine/Core/Files.h"
#include "Tests/Server/Core/Posix/ServerWithService.h"
#include "Tests/Support/WaitUntil.h"

namespace brns {
namespace {

class Accounts : public ServerWithService {};

TEST_F(Accounts, TheStaffListGivesTheRoleAndALoadoutChoiceIsWrittenWhenThePlayerLeaves) {
    std::ofstream(folder / "staff.cfg") << "[staff]\naccount = 1001\ncode_name = Kestrel\nrole = Game_Master\n";
    start();
    test::TestClient client;
    sign_in(client, ticket());
    enter_lobby(client);
    const std::optional<eng::Bytes> first = client.wait_for(Msg::profile);
    brn::proto::Profile profile;
    ASSERT_TRUE(first && brn::proto::decode_profile(*first, profile));
    EXPECT_EQ(profile.server_role, brn::ServerRole::game_master);
    const brn::Loadout service_loadout = profile.loadout;

    // Base weapons only clear this server's choices, so the loadout in force stays the service's.
    client.send(brn::proto::encode_loadout({.force = 0, .weapons = brn::empty_loadout}));
    const std::optional<eng::Bytes> again = client.wait_for(Msg::profile);
    ASSERT_TRUE(again && brn::proto::decode_profile(*again, profile));
    EXPECT_EQ(profile.loadout, service_loadout);

    const std::filesystem::path file = folder / "accounts" / "1001.cfg";
    EXPECT_FALSE(std::filesystem::exists(file));
    client.disconnect();
    ASSERT_TRUE(test::wait_until([&] { return std::filesystem::exists(file); }));
    EXPECT_NE(eng::read_text_file(file).value_or("").find("code_name = Kestrel"), std::string::npos);
}

}  // namespace
}  // namespace brns
