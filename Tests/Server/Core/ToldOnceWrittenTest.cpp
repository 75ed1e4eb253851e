// A soldier that staff act on, as one real client over loopback, with the real account store and its file writer: he
// hears of a mute or a ban only once his file holds it, and not at all when it cannot be written. The staff member is
// a peer of the table alone.
#include <functional>

#include "Common/Protocol/AccountMessages.h"
#include "Common/Protocol/StaffMessages.h"
#include "Engine/Core/Files.h"
#include "Server/Core/Server.h"
#include "Tests/Server/Core/MembersWithClient.h"
#include "Tests/Support/LogCapture.h"

namespace brns {
namespace {

using brn::proto::StaffOp;
constexpr uint32_t staff_peer = 9001;
constexpr uint64_t ann = 7;

class ToldOnceWritten : public MembersWithClient {
protected:
    void SetUp() override {
        MembersWithClient::SetUp();
        members.accounts.load(folder / "accounts", folder / "staff.cfg");
        wire_members(members, [] { return int32_t{-1}; });
        eng::json::Value profile;
        profile["id"] = ann;
        profile["code_name"] = "Ann";
        Peer& peer = members.peers.find_or_add(connection, 0);
        peer.state = PeerState::in_lobby;
        peer.account = members.accounts.apply_profile(profile);
        add(staff_peer, "Bob", 3);
    }

    void act(StaffOp op, uint32_t seconds, brn::ServerRole role = brn::ServerRole::player,
             const std::string& reason = "spam") {
        members.dispatch.dispatch(
            staff_peer, brn::proto::encode_staff_action(
                            {.code_name = "Ann", .action = op, .seconds = seconds, .role = role, .reason = reason}));
    }

    // An action whose file is in the way: the failure is logged, and Ann hears nothing of it (`if_told` says what went
    // wrong when she does).
    void expect_unsaved_and_untold(const std::function<void()>& action, const std::string& logged,
                                   const char* if_told) {
        {
            const test::LogCapture log;
            action();
            two_ticks();
            EXPECT_TRUE(log.contains(logged)) << log.text();
        }
        client.pump_for(0.2);
        EXPECT_EQ(client.unread(), 0u) << if_told;
    }

    // Ends the tick and the one after it, with every write handed over done.
    void two_ticks() {
        for (int tick = 0; tick < 2; ++tick) {
            members.keep_told_changes();
            members.writer.finish();
            members.outbox.flush();
        }
    }

    std::filesystem::path file() const { return folder / "accounts" / "7.cfg"; }
    // A folder where the file should be: every write of it fails, as on a full disk.
    void block_file() { std::filesystem::create_directories(file()); }
    std::string file_text() const { return eng::read_text_file(file()).value_or(""); }
};

TEST_F(ToldOnceWritten, AMuteIsHeardOnlyOnceTheFileHoldsIt) {
    block_file();
    expect_unsaved_and_untold([&] { act(StaffOp::mute, 120); }, "the mute of Ann (#7) could not be saved",
                              "told of a mute that his file does not hold");

    std::filesystem::remove(file());
    act(StaffOp::mute, 180);
    EXPECT_EQ(next_notice(), "You have been muted on this server for 3 minute(s): spam");
    EXPECT_NE(file_text().find("muted_until = 1700000180"), std::string::npos) << file_text();
}

TEST_F(ToldOnceWritten, ABannedSoldierIsDroppedWithTheBanOnlyOnceItIsKept) {
    act(StaffOp::ban, 0);
    EXPECT_EQ(client.refusal(), "You are banned from this server for good: spam");
    EXPECT_NE(file_text().find("banned_until = forever"), std::string::npos) << file_text();
}

TEST_F(ToldOnceWritten, ABanThatCannotBeKeptOnlyRemovesHim) {
    block_file();
    const test::LogCapture log;
    act(StaffOp::ban, 0);
    EXPECT_EQ(client.refusal(), "You were removed from the server by its staff.");
    EXPECT_TRUE(log.contains("the ban of Ann (#7) could not be saved")) << log.text();
}

// staff.cfg that cannot be written: the role holds and is written again with every save, and Ann gets the profile
// that shows it only once the file holds it.
TEST_F(ToldOnceWritten, ANewRoleIsShownOnlyOnceTheStaffFileHoldsIt) {
    std::filesystem::create_directories(folder / "staff.cfg" / "in the way");
    expect_unsaved_and_untold([&] { act(StaffOp::set_role, 0, brn::ServerRole::moderator, ""); },
                              "the role of Ann (#7) could not be saved", "shown a role that staff.cfg does not hold");

    std::filesystem::remove_all(folder / "staff.cfg");
    two_ticks();
    brn::proto::Profile profile;
    const auto message = client.wait_for(brn::proto::Msg::profile);
    ASSERT_TRUE(message && brn::proto::decode_profile(*message, profile));
    EXPECT_EQ(profile.server_role, brn::ServerRole::moderator);
    EXPECT_NE(eng::read_text_file(folder / "staff.cfg").value_or("").find("role = moderator"), std::string::npos);
}

// Staff work on a soldier who is not here loads his account, which stays loaded through the housekeeping until he has
// joined and left again.
TEST_F(ToldOnceWritten, AnAccountStaffLookedUpStaysLoadedUntilItsSoldierHasComeAndGone) {
    ASSERT_TRUE(eng::write_text_file(folder / "accounts" / "8.cfg", "code_name = Carl\n"));
    members.accounts.load(folder / "accounts", folder / "staff.cfg");
    members.dispatch.dispatch(staff_peer, brn::proto::encode_staff_action({.code_name = "Carl",
                                                                           .action = StaffOp::mute,
                                                                           .seconds = 60,
                                                                           .role = brn::ServerRole::player,
                                                                           .reason = "spam"}));
    two_ticks();
    const Account* carl = members.accounts.find(8);
    ASSERT_NE(carl, nullptr);
    for (int round = 0; round < 2; ++round) {
        members.keep_house();
        two_ticks();
    }
    EXPECT_EQ(members.accounts.find(8), carl);
    EXPECT_NE(eng::read_text_file(folder / "accounts" / "8.cfg").value_or("").find("muted_until = "),
              std::string::npos);

    eng::json::Value profile;
    profile["id"] = 8;
    profile["code_name"] = "Carl";
    EXPECT_EQ(members.accounts.apply_profile(profile), carl);  // merged, not read again
    members.accounts.unload(8);
    members.keep_house();
    EXPECT_EQ(members.accounts.find(8), nullptr);
}

// The housekeeping lets go the accounts that no soldier here plays, and none that one does.
TEST_F(ToldOnceWritten, TheHousekeepingLetsGoOnlyTheAccountsThatNoSoldierPlays) {
    const auto profile_of = [](uint64_t id, const char* name) {
        eng::json::Value profile;
        profile["id"] = id;
        profile["code_name"] = name;
        return profile;
    };
    Peer& eve = members.peers.find_or_add(9002, 0);
    eve.state = PeerState::in_lobby;
    eve.account = members.accounts.apply_profile(profile_of(13, "Eve"));
    ASSERT_NE(members.accounts.apply_profile(profile_of(12, "Dan")), nullptr);
    const Account* ann_account = members.accounts.find(ann);
    ASSERT_NE(ann_account, nullptr);
    ASSERT_NE(eve.account, nullptr);
    two_ticks();
    members.keep_house();
    EXPECT_EQ(members.accounts.find(12), nullptr);
    EXPECT_EQ(members.accounts.find(ann), ann_account);
    EXPECT_EQ(members.accounts.find(13), eve.account);
}

}  // namespace
}  // namespace brns
