// The staff panel's commands sent by one real client over loopback; the soldiers they act on are peers of the
// table alone, whose accounts the store holds.
#include <functional>
#include <string_view>
#include <vector>

#include "Common/Protocol/RecordingMessages.h"
#include "Common/Protocol/SocialMessages.h"
#include "Common/Protocol/StaffMessages.h"
#include "Engine/Core/Files.h"
#include "Server/Accounts/Account.h"
#include "Server/Core/Server.h"
#include "Tests/Server/Core/MembersWithClient.h"

namespace brns {
namespace {

using brn::proto::StaffOp;
// The expected end times are reckoned from this second, so it must equal the time that the members
// read: a mute of 600 s has to end at 1700000600.
constexpr uint64_t now = 1700000000;

// Ann, the one real client, is signed in as a moderator by SetUp, and each test changes her role
// or adds soldiers as it needs. Commands go straight into the dispatcher in her name, and the
// answers are read back over the socket. Tests then compare the accounts in memory with what the
// two replaced hooks took down.
class StaffDesk : public MembersWithClient {
protected:
    void SetUp() override {
        MembersWithClient::SetUp();
        members.accounts.load(folder / "accounts", folder / "staff.cfg");
        // The two hooks below are assigned after this call, so that nothing the wiring sets can
        // replace them.
        wire_members(members, [] { return int32_t{-1}; });
        me = &add(connection, "Ann", 1);
        // Notes the name and still passes the change on to the store, so that saving goes on as
        // usual.
        members.staff.accounts.mark_changed = [this](Account& account) {
            changed.push_back(account.code_name);
            members.accounts.mark_changed(account.id);
        };
        // Keeps the action and the detail alone, joined by a space. A kick has no detail and so is
        // noted as "kick " with the space at its end, while a mute of ten minutes becomes "mute
        // 600 s".
        members.staff.accounts.log = [this](const Account&, const Account*, const std::string& action,
                                            const std::string&,
                                            const std::string& detail) { logged.push_back(action + " " + detail); };
    }

    // The account's id is the peer's id plus 100, so peer 9003 plays account 9103. The caller may
    // hold the returned peer while more are added, as `me` is held, which relies on the table
    // keeping its peers where they are.
    Peer& add(uint32_t id, const std::string& name, uint8_t server_role = 0) {
        eng::json::Value profile;
        profile["id"] = id + 100;
        profile["code_name"] = name;
        Account& account = *members.accounts.apply_profile(profile);
        // Set on the account itself, past the staff list. The tests' ranks are 0 for a player, 1
        // for a moderator, 2 for a Game Master and 3 for the rank above, with 4 the Owner.
        account.server_role = server_role;
        accounts.push_back(&account);
        Peer& peer = members.peers.find_or_add(id, 0);
        peer.state = PeerState::in_lobby;
        peer.account = &account;
        return peer;
    }

    // Fits only commands that are answered: one that is dropped leaves result() waiting until it
    // fails the test. The role sent is a filler, so a change of role needs a message of its own.
    brn::proto::StaffResult act(StaffOp op, const std::string& name, uint32_t seconds = 0,
                                const std::string& reason = "") {
        members.dispatch.dispatch(connection, brn::proto::encode_staff_action({.code_name = name,
                                                                               .action = op,
                                                                               .seconds = seconds,
                                                                               .role = brn::ServerRole::player,
                                                                               .reason = reason}));
        return result();
    }

    // Passes over and discards whatever comes before the answer, notices included.
    brn::proto::StaffResult result() {
        return client.next(brn::proto::Msg::staff_result, brn::proto::decode_staff_result);
    }

    // In the order of add(): Ann is accounts[0] and the first soldier that a test adds is
    // accounts[1].
    std::vector<Account*> accounts;
    Peer* me = nullptr;
    std::vector<std::string> changed;
    std::vector<std::string> logged;
};

TEST_F(StaffDesk, APlayersCommandsAreDroppedUnanswered) {
    add(9001, "Bea");
    // Takes away the role that SetUp gave. The change is made on the account in mid-connection, so
    // the commands must be judged by the role held when each one arrives.
    me->account->server_role = 0;
    members.dispatch.dispatch(
        connection,
        brn::proto::encode_staff_action(
            {.code_name = "Bea", .action = StaffOp::ban, .seconds = 0, .role = brn::ServerRole::player, .reason = ""}));
    members.dispatch.dispatch(connection, brn::proto::encode_find_soldier({.text = "Bea"}));
    members.dispatch.dispatch(connection, brn::proto::encode_request_reports({.open_only = false}));
    members.dispatch.dispatch(
        connection, brn::proto::encode_report_state({.report = 1, .state = brn::proto::ReportState::dismissed}));
    members.dispatch.dispatch(connection, brn::proto::encode_request_staff_recordings());
    members.dispatch.dispatch(connection, brn::proto::encode_request_recording({.match = 1}));
    members.dispatch.dispatch(
        connection, brn::proto::encode_staff_edit(
                        {.code_name = "Bea", .field = brn::proto::AccountField::sp, .value = 50000, .text = "50000"}));
    // The first answer is the one that a moderator's search gets.
    me->account->server_role = 1;
    members.dispatch.dispatch(connection, brn::proto::encode_find_soldier({.text = "bea"}));
    // Takes the very first message, of whatever kind. Waiting for soldier_info by its id would
    // pass over an answer to one of the commands above and hide it.
    const auto next = client.wait_for_any();
    ASSERT_TRUE(next);
    EXPECT_EQ((*next)[0], static_cast<uint8_t>(brn::proto::Msg::soldier_info));
    EXPECT_EQ(accounts[1]->banned_until, 0u);
    EXPECT_EQ(accounts[1]->sp, 0u);
    EXPECT_TRUE(changed.empty());
    EXPECT_TRUE(logged.empty());
}

TEST_F(StaffDesk, AMutedPlayerIsNotHeardEither) {
    // With `echo` set, the speaker's own voice comes back to her, so one client is enough to tell
    // whether it was relayed.
    const auto voice = [&](uint16_t sequence) {
        members.dispatch.dispatch(connection, brn::proto::encode_voice({.team_only = false,
                                                                        .echo = true,
                                                                        .sequence = sequence,
                                                                        .codec = brn::proto::VoiceCodec::opus,
                                                                        .data = {1, 2, 3}}));
    };
    const auto next_heard = [&] {
        brn::proto::VoiceRelay relay;
        const auto message = client.wait_for(brn::proto::Msg::voice_relay);
        EXPECT_TRUE(message && brn::proto::decode_voice_relay(*message, relay));
        return relay.sequence;
    };
    voice(1);
    EXPECT_EQ(next_heard(), 1);
    // Written straight to the account, so no staff command sends a notice of its own. The clock
    // stands still, so exactly 600 s remain and the notice below says 10 minutes.
    me->account->muted_until = now + 600;
    voice(2);
    members.dispatch.dispatch(connection, brn::proto::encode_chat({.text = "hello"}));
    const auto notice = client.wait_for(brn::proto::Msg::notice);
    brn::proto::Notice told;
    ASSERT_TRUE(notice && brn::proto::decode_notice(*notice, told));
    EXPECT_EQ(told.text, "You are muted for another 10 minute(s).");
    me->account->muted_until = 0;
    voice(3);
    EXPECT_EQ(next_heard(), 3);
}

TEST_F(StaffDesk, AModeratorMutesAndKicksButDoesNotBan) {
    add(9001, "Bea");
    // The name is matched without regard to case or to the space at its end. No time is given, and
    // a mute then lasts 600 s, whereas a ban of 0 s lasts for good.
    brn::proto::StaffResult answer = act(StaffOp::mute, "bea ");
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(answer.text, "Muted Bea for 10 minute(s).");
    EXPECT_EQ(accounts[1]->muted_until, now + 600);
    EXPECT_EQ(changed, std::vector<std::string>{"Bea"});

    answer = act(StaffOp::ban, "Bea");
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.text, "Moderators kick and mute; a ban is for Game Masters and above.");
    EXPECT_EQ(accounts[1]->banned_until, 0u);

    EXPECT_EQ(act(StaffOp::kick, "Nobody").text, "No soldier here called Nobody.");
    EXPECT_EQ(act(StaffOp::kick, "Bea").text, "Kicked Bea.");
    // Two entries for four commands: neither the refused ban nor the kick of an unknown name is
    // logged.
    EXPECT_EQ(logged, (std::vector<std::string>{"mute 600 s", "kick "}));
}

TEST_F(StaffDesk, AGameMasterBansForGoodAndTheServicesStaffStayOutOfReach) {
    me->account->server_role = 2;
    add(9001, "Bea");
    // Cal has Ann's own rank, 2, which is already enough to put him out of her reach.
    add(9002, "Cal", 2);
    // Dee has no role on this server; her global role alone protects her.
    add(9003, "Dee").account->global_role = 1;
    // The line break is taken out and nothing put in its place, so the reason is kept on a single
    // line as "wallhacks".
    brn::proto::StaffResult answer = act(StaffOp::ban, "Bea", 0, "wall\nhacks");
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(answer.text, "Banned Bea from this server for good.");
    EXPECT_EQ(accounts[1]->banned_until, banned_for_good);
    EXPECT_EQ(accounts[1]->ban_reason, "wallhacks");

    EXPECT_EQ(act(StaffOp::mute, "Cal").text, "Cal is a Game Master here: they outrank you or share your rank.");
    EXPECT_EQ(act(StaffOp::mute, "Dee").text, "Dee is Brannoch Staff: nobody on a server acts on them.");
    EXPECT_EQ(act(StaffOp::ban, "Ann").text, "You cannot use that on your own account.");
    // Lifting the ban has to clear the reason along with the time.
    EXPECT_EQ(act(StaffOp::unban, "Bea").text, "Unbanned Bea.");
    EXPECT_EQ(accounts[1]->banned_until, 0u);
    EXPECT_TRUE(accounts[1]->ban_reason.empty());
}

// A mute is told to its soldier once the tick's saves have answered for it, as the server wires its store: the flush
// of a kick in the same tick, which sends everything queued so far, finds nothing of it yet.
TEST_F(StaffDesk, AKickSendsNothingOfItsTickBeforeTheSaves) {
    // Here the real client has to be the one acted on, so Bob gives the commands. His rank of 2 is
    // above Ann's 1.
    add(9001, "Bob", 2);
    add(9002, "Cal");
    // act() will not do here: it sends as Ann and waits for an answer on her connection, while
    // these commands are Bob's.
    const auto staff_action = [&](StaffOp op, const std::string& name) {
        members.dispatch.dispatch(
            9001, brn::proto::encode_staff_action(
                      {.code_name = name, .action = op, .seconds = 60, .role = brn::ServerRole::player, .reason = ""}));
    };
    ticks_held = true;
    staff_action(StaffOp::mute, "Ann");
    staff_action(StaffOp::kick, "Cal");
    // The mute is in force as soon as the command is handled; only the telling of it waits.
    EXPECT_EQ(accounts[0]->muted_until, now + 60);
    client.pump_for(0.2);
    EXPECT_EQ(client.unread(), 0u) << "a message of the tick left before its saves";
    EXPECT_FALSE(client.closed());

    ticks_held = false;
    EXPECT_EQ(next_notice(), "You have been muted on this server for 1 minute(s).");
    EXPECT_EQ(logged, (std::vector<std::string>{"mute 60 s", "kick "}));
}

TEST_F(StaffDesk, ARoleThatCouldNotBeSavedHoldsAndSaysSo) {
    me->account->server_role = 3;
    add(9001, "Bea");
    // Asks for Bea to be given that role and returns the answer.
    const auto name = [&](uint8_t role) {
        members.dispatch.dispatch(connection, brn::proto::encode_staff_action({.code_name = "Bea",
                                                                               .action = StaffOp::set_role,
                                                                               .seconds = 0,
                                                                               .role = brn::ServerRole(role),
                                                                               .reason = ""}));
        return result();
    };
    // Ann's own rank is 3, so 3 is refused as not below it, 4 has its own refusal, and 0 is what
    // Bea already has.
    EXPECT_EQ(name(3).text, "You can name staff only below your own rank.");
    EXPECT_EQ(name(4).text, "The Owner is the account that registered the server.");
    EXPECT_EQ(name(0).text, "Bea is already a Player here.");
    // A folder where the staff list should be: its every write fails, as on a full disk.
    std::filesystem::create_directories(folder / "staff.cfg" / "in the way");
    // `ok` is false because the save failed, yet the role is not rolled back: Bea is a moderator
    // from here on.
    brn::proto::StaffResult answer = name(1);
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.text, "The change is in force, but it could not be saved.");
    EXPECT_EQ(accounts[1]->server_role, 1);

    std::filesystem::remove_all(folder / "staff.cfg");
    answer = name(2);
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(answer.text, "Bea is now a Game Master on this server.");
    EXPECT_EQ(accounts[1]->server_role, 2);
    EXPECT_NE(eng::read_text_file(folder / "staff.cfg").value_or("").find("role = game_master"), std::string::npos);
}

TEST_F(StaffDesk, FindsByWholeNameByIdOrByAnUnambiguousBeginning) {
    add(9001, "Bea");
    add(9002, "Bear");
    add(9003, "Cal");
    // Returns the code name of the soldier found or else the text of the refusal. Either kind of
    // message may come, so it takes the next one and looks at its id.
    const auto find = [&](const std::string& text) {
        members.dispatch.dispatch(connection, brn::proto::encode_find_soldier({.text = text}));
        brn::proto::SoldierInfo info;
        const auto message = client.wait_for_any();
        if (message && (*message)[0] == static_cast<uint8_t>(brn::proto::Msg::soldier_info) &&
            brn::proto::decode_soldier_info(*message, info)) {
            return info.code_name;
        }
        brn::proto::StaffResult answer;
        EXPECT_TRUE(message && brn::proto::decode_staff_result(*message, answer));
        return answer.text;
    };
    // A whole name wins over a beginning: "bea" also begins Bear, yet this is not ambiguous.
    EXPECT_EQ(find("BEA"), "Bea");
    // Cal is peer 9003, so his account is 9103.
    EXPECT_EQ(find("#9103"), "Cal");
    EXPECT_EQ(find(" c"), "Cal");
    // Begins both Bea and Bear and is neither's whole name.
    EXPECT_EQ(find("be"), "\"be\" matches more than one soldier: type more of it.");
    EXPECT_EQ(find("zed"), "No soldier here matching \"zed\".");
    EXPECT_EQ(find("  "), "Type a code name (or #id).");
}

TEST_F(StaffDesk, EditsOnlyThisServersOwnThings) {
    me->account->server_role = 2;
    Account& bea = *add(9001, "Bea").account;
    bea.custom = {{.code = "x:p:gun", .until = 0, .kind = 0}, {.code = "x:p:hat", .until = 0, .kind = 2}};
    bea.force_override = "x:p:hero";
    const auto edit = [&](brn::proto::AccountField field, const std::string& code) {
        members.dispatch.dispatch(
            connection, brn::proto::encode_staff_edit({.code_name = "Bea", .field = field, .value = 7, .text = code}));
        return result();
    };
    using brn::proto::AccountField;
    // Compares the first 22 characters alone, so the rest of the sentence may change freely.
    EXPECT_EQ(edit(AccountField::sp, "").text.substr(0, 22), "That is universal: onl");
    // "m4" is refused as universal, while "x:p:none" is looked up among this server's own items
    // and not found there.
    EXPECT_EQ(edit(AccountField::grant_weapon, "m4").text.substr(0, 22), "That is universal: onl");
    EXPECT_EQ(edit(AccountField::grant_weapon, "x:p:none").text, "This server has no item x:p:none.");
    EXPECT_EQ(edit(AccountField::revoke_item, "x:p:gun").text, "revoked x:p:gun");
    EXPECT_EQ(bea.custom.size(), 1u);
    EXPECT_EQ(edit(AccountField::revoke_item, "x:p:gun").text, "Bea does not own x:p:gun here.");
    EXPECT_TRUE(edit(AccountField::clear_loadout, "").ok);
    EXPECT_TRUE(bea.force_override.empty());
    // Only the two edits that took effect are logged, out of the six sent.
    EXPECT_EQ(logged,
              (std::vector<std::string>{"edit revoked x:p:gun", "edit this server's loadout overrides cleared"}));
}

}  // namespace
}  // namespace brns
