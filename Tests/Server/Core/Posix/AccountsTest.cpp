// This server's own records of a player over a real join: its staff list, and the account file that a change leaves.
#include <gtest/gtest.h>

#include <fstream>

#include "Common/Protocol/AccountMessages.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Files.h"
#include "Tests/Server/Core/Posix/ServerWithService.h"
#include "Tests/Support/WaitUntil.h"

namespace brns {
namespace {

// Joins a running server with a test client and checks the files that the server reads and writes
// about that player. Each test puts its .cfg files in place before start(), then signs in and
// looks at the answers and at the folder. The second test also stops its server and runs another
// with the same options, which must act on the changed file.
class Accounts : public ServerWithService {};

TEST_F(Accounts, TheStaffListGivesTheRoleAndALoadoutChoiceIsWrittenBeforeItIsAnswered) {
    // The role is written in mixed case and must still be read as game_master.
    std::ofstream(folder / "staff.cfg") << "[staff]\naccount = 1001\ncode_name = Kestrel\nrole = Game_Master\n";
    start();
    test::TestClient client;
    sign_in(client, ticket());
    enter_lobby(client);
    const std::optional<eng::Bytes> first = client.wait_for(Msg::profile);
    brn::proto::Profile profile;
    ASSERT_TRUE(first && brn::proto::decode_profile(*first, profile));
    EXPECT_EQ(profile.server_role, brn::ServerRole::game_master);
    // Copied out now, because the second profile is decoded into the same variable.
    const brn::Loadout service_loadout = profile.loadout;

    // Base weapons only clear this server's choices, so the loadout in force stays the service's.
    client.send(brn::proto::encode_loadout({.force = 0, .weapons = brn::empty_loadout}));
    const std::optional<eng::Bytes> again = client.wait_for(Msg::profile);
    ASSERT_TRUE(again && brn::proto::decode_profile(*again, profile));
    EXPECT_EQ(profile.loadout, service_loadout);

    // Looked for without waiting: the profile above is the answer to the choice, so the file must
    // already be there. Saving after answering would make this fail.
    const std::filesystem::path file = folder / "accounts" / "1001.cfg";
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_NE(eng::read_text_file(file).value_or("").find("code_name = Kestrel"), std::string::npos);
}

TEST_F(Accounts, ABanInTheAccountFileKeepsThePlayerOutAndOneThatRanOutIsClearedFromIt) {
    const std::filesystem::path file = folder / "accounts" / "1001.cfg";
    std::filesystem::create_directories(file.parent_path());
    const uint64_t in_an_hour = eng::unix_seconds() + 3600;
    std::ofstream(file) << "code_name = Kestrel\nbanned_until = " << in_an_hour << "\nban_reason = wallhacks\n";
    start();
    test::TestClient banned;
    sign_in(banned, ticket());
    const std::string refusal = banned.refusal();
    // The time left runs down while the test does, so only the text on either side of it is
    // compared.
    EXPECT_TRUE(refusal.starts_with("You are banned from this server for another ")) << refusal;
    EXPECT_TRUE(refusal.ends_with(": wallhacks")) << refusal;
    EXPECT_TRUE(banned.wait_closed());
    // Stopped before the file is replaced, so that this server cannot write over the new text.
    server.stop();

    // 1000 is a Unix time in 1970, so this ban ran out long ago.
    std::ofstream(file) << "code_name = Kestrel\nbanned_until = 1000\nban_reason = wallhacks\n";
    Server again;
    std::string error;
    ASSERT_TRUE(again.run(options, error)) << error;
    test::TestClient back;
    ASSERT_TRUE(back.connect(again.port()));
    back.send(brn::proto::encode_hello({}));
    ASSERT_TRUE(back.wait_for(Msg::server_info));
    back.send(brn::proto::encode_ticket({.ticket = ticket(), .password = {}}));
    enter_lobby(back);
    back.disconnect();
    // The clearing is waited for, as nothing tells the client when the file is written. The name
    // must outlast it: the ban is taken out of the file, not the file removed.
    ASSERT_TRUE(
        test::wait_until([&] { return eng::read_text_file(file).value_or("").find("banned") == std::string::npos; }));
    EXPECT_NE(eng::read_text_file(file).value_or("").find("code_name = Kestrel"), std::string::npos);
}

}  // namespace
}  // namespace brns
