// Player reports filed and reviewed by one real client over loopback, with the other soldiers peers of the table.
#include "Common/Protocol/LobbyMessages.h"
#include "Common/Protocol/StaffMessages.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/JsonObject.h"
#include "Server/Accounts/Account.h"
#include "Server/Core/Server.h"
#include "Tests/Server/Core/FailingDisk.h"
#include "Tests/Server/Core/MembersWithClient.h"

namespace brns {
namespace {

using brn::ReportReason;

class ReportRoom : public MembersWithClient {
protected:
    void SetUp() override {
        MembersWithClient::SetUp();
        wire_members(members, [] { return int32_t{-1}; });
        me = &add(connection, "Ann");
        members.reports.forward = [this](uint32_t, const eng::json::Value& body) { forwarded.push_back(body.dump()); };
    }

    // The soldier's account is in memory, as the join leaves it.
    Account& load(uint64_t id, const std::string& name) {
        Account* account = members.accounts.apply_profile(eng::json::object({{"id", id}, {"code_name", name}}));
        EXPECT_NE(account, nullptr);
        return *account;
    }

    Peer& add(uint32_t id, const std::string& name, uint8_t server_role = 0) {
        Account& account = load(id + 100, name);
        account.server_role = server_role;
        Peer& peer = members.peers.find_or_add(id, 0);
        peer.state = PeerState::in_lobby;
        peer.account = &account;
        return peer;
    }

    brn::proto::StaffResult report(uint32_t soldier, const std::string& name, ReportReason reason,
                                   const std::string& note = "") {
        members.dispatch.dispatch(
            connection,
            brn::proto::encode_report({.soldier = soldier, .code_name = name, .reason = reason, .note = note}));
        return client.next(brn::proto::Msg::staff_result, brn::proto::decode_staff_result);
    }

    Peer* me = nullptr;
    std::vector<std::string> forwarded;
};

TEST_F(ReportRoom, FilesOneOpenReportASoldierAndRefusesWhatCannotStand) {
    add(9001, "Bea");
    EXPECT_EQ(report(0, "Nobody", ReportReason::other).text, "That soldier could not be found on this server.");
    EXPECT_EQ(report(0, "ann", ReportReason::other).text, "You cannot report yourself.");
    EXPECT_EQ(report(9001, "", ReportReason(6)).text, "Pick a reason.");
    // A soldier whose account is in memory is found by name, also when he has no peer (he is between servers).
    load(7700, "Cid");
    EXPECT_TRUE(report(0, "cID", ReportReason::other).ok);
    // A peer that is gone falls back to the name.
    const brn::proto::StaffResult filed = report(4242, " BEA ", ReportReason::other, "caf\xc3\xa9 camper");
    EXPECT_TRUE(filed.ok);
    EXPECT_EQ(filed.text, "Reported Bea. Thank you: staff will review it.");
    EXPECT_EQ(report(9001, "", ReportReason::cheating).text, "You already have a report open against Bea.");
    ASSERT_EQ(members.reports.book.all().size(), 2u);
    EXPECT_EQ(members.reports.book.all()[1].note, "caf camper");
    EXPECT_TRUE(forwarded.empty());  // an unverified server keeps it

    members.reports.book.find_report(2)->state = 2;
    members.service.tier = brn::proto::ServerTier::verified;
    EXPECT_TRUE(report(9001, "", ReportReason::cheating).ok);
    ASSERT_EQ(forwarded.size(), 1u);
    EXPECT_NE(forwarded[0].find("\"target\":9101"), std::string::npos);
    EXPECT_NE(forwarded[0].find("\"reporter\":" + std::to_string(me->account->id)), std::string::npos);
}

TEST_F(ReportRoom, AReportIsInReportsCfgWhenItIsThankedAndOneThatCannotBeKeptIsRefused) {
    const std::filesystem::path reports = folder / "accounts" / "reports.cfg";
    members.reports.book.load(reports.parent_path());
    add(9001, "Bea");
    load(7700, "Cid");
    EXPECT_TRUE(report(9001, "", ReportReason::cheating).ok);
    EXPECT_NE(eng::read_text_file(reports).value_or("").find("target_name = Bea"), std::string::npos);

    // A folder in its place: every write fails before its rename, as on a full disk, and leaves what was there. The
    // reporter hears at once, while the writes still fail, that his report was not kept.
    std::filesystem::remove(reports);
    std::filesystem::create_directories(reports);
    const brn::proto::StaffResult refused = report(0, "Cid", ReportReason::other);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.text, "Your report could not be kept just now: try again later.");
    EXPECT_TRUE(std::filesystem::is_directory(reports));
    EXPECT_EQ(members.reports.book.all().size(), 1u);
    std::filesystem::remove(reports);
    ASSERT_TRUE(test::wait_until([&] {
        client.pump();
        return eng::read_text_file(reports).has_value();
    }));
    EXPECT_EQ(eng::read_text_file(reports).value_or("").find("target_name = Cid"), std::string::npos);
    EXPECT_NE(eng::read_text_file(reports).value_or("").find("target_name = Bea"), std::string::npos);
    // Taken back, so that he may file it again once it can be kept.
    EXPECT_TRUE(report(0, "Cid", ReportReason::other).ok);
    EXPECT_NE(eng::read_text_file(reports).value_or("").find("target_name = Cid"), std::string::npos);
}

// A book full of open reports, each of them thanked, takes no more: the next reporter is told that his could not be
// kept, and what reports.cfg holds stays whole.
TEST_F(ReportRoom, ABookFullOfOpenReportsRefusesTheNextOneAndKeepsEveryThankedOne) {
    const std::filesystem::path reports = folder / "accounts" / "reports.cfg";
    members.reports.book.load(reports.parent_path());
    add(9001, "Bea");
    while (members.reports.book.all().size() < ReportBook::max_reports)
        members.reports.book.add({.reporter = 5, .target = 9101, .reporter_name = "Old"});
    members.reports.book.save();
    members.writer.finish();

    const brn::proto::StaffResult refused = report(9001, "", ReportReason::cheating);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.text, "Your report could not be kept just now: try again later.");
    members.writer.finish();
    ASSERT_EQ(members.reports.book.all().size(), ReportBook::max_reports);
    EXPECT_EQ(members.reports.book.all().front().id, 1u);
    const auto kept_on_disk = [this, &reports](uint32_t id) {
        ReportBook on_disk{members.writer};
        on_disk.load(reports.parent_path());
        return on_disk.find_report(id) != nullptr;
    };
    EXPECT_TRUE(kept_on_disk(1));

    // Once staff have settled one, it makes room.
    members.reports.book.find_report(1)->state = 2;
    EXPECT_TRUE(report(9001, "", ReportReason::cheating).ok);
    members.writer.finish();
    EXPECT_EQ(members.reports.book.find_report(1), nullptr);
    EXPECT_FALSE(kept_on_disk(1));
    EXPECT_NE(eng::read_text_file(reports).value_or("").find("target_name = Bea"), std::string::npos);
}

// The write of a report fails, and so do the writes after it, as planned. One that failed before its rename left the
// file of an earlier write, which never held the report: the reporter hears at once, while the disk stays full, that
// it was not kept. One that failed after it may have left the report in reports.cfg, and a write after it that fails
// before its rename leaves that file as it is: he hears only once a write without the report has succeeded.
TEST_F(ReportRoom, AReportThatCouldNotBeKeptIsRefusedAtOnceUnlessItsFileMayHoldIt) {
    using Failure = FailingDisk::Failure;
    const struct {
        const char* write;
        std::vector<Failure> failures;  // of the report's write, then of those without it
        bool told_at_once;
        bool left_on_disk;  // the report, in the file that the failures leave
    } rows[] = {
        {"failed before its rename", {Failure::before_rename, Failure::before_rename}, true, false},
        {"failed after its rename, the next before its", {Failure::after_rename, Failure::before_rename}, false, true},
        {"failed after its rename, and so did the next", {Failure::after_rename, Failure::after_rename}, false, false},
    };
    const std::filesystem::path reports = folder / "accounts" / "reports.cfg";
    const auto on_disk = [&reports] {
        return eng::read_text_file(reports).value_or("").find("target_name = Cid") != std::string::npos;
    };
    members.reports.book.load(reports.parent_path());
    load(7700, "Cid");
    const std::string marker = "the failed writes are over";
    FailingDisk disk;
    members.writer.set_whole_file_write(disk.writes());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.write);
        disk.fail(reports, row.failures);
        members.dispatch.dispatch(connection,
                                  brn::proto::encode_report({.code_name = "Cid", .reason = ReportReason::other}));
        // One write of the file a tick, each failing as planned.
        for (size_t tick = 0; tick < row.failures.size(); ++tick) {
            members.keep_told_changes();
            members.writer.finish();
        }
        ASSERT_EQ(disk.left(), 0u);
        EXPECT_EQ(on_disk(), row.left_on_disk);
        members.outbox.send_notice(connection, brn::proto::NoticeKind::info, marker);

        // From here on the writes succeed.
        const std::vector<std::string> heard = heard_around(marker, brn::proto::decode_staff_result);
        const std::string refusal = "Your report could not be kept just now: try again later.";
        EXPECT_EQ(heard, (row.told_at_once ? std::vector{refusal, marker} : std::vector{marker, refusal}));
        // The write that told him, or the one after a refusal told at once, is over before the next row.
        members.keep_told_changes();
        members.writer.finish();
        EXPECT_FALSE(members.reports.book.changed());
        EXPECT_FALSE(on_disk());
        EXPECT_TRUE(members.reports.book.all().empty());
    }
    EXPECT_TRUE(forwarded.empty());
}

TEST_F(ReportRoom, StaffHearOfAReportAndListAndMarkThem) {
    add(9001, "Bea");
    me->account->server_role = 1;
    EXPECT_TRUE(report(9001, "", ReportReason::abusive_chat).ok);
    members.reports.book.add({.reporter = 0, .target = 9101, .target_name = "Bea", .match = 4});
    members.reports.match_kept = [](uint32_t match) { return match == 4; };

    members.dispatch.dispatch(connection,
                              brn::proto::encode_report_state({.report = 1, .state = brn::proto::ReportState::open}));
    brn::proto::StaffResult answer;
    auto message = client.wait_for(brn::proto::Msg::staff_result);
    ASSERT_TRUE(message && brn::proto::decode_staff_result(*message, answer));
    EXPECT_EQ(answer.text, "A report can only be actioned or dismissed.");

    members.dispatch.dispatch(
        connection, brn::proto::encode_report_state({.report = 1, .state = brn::proto::ReportState::dismissed}));
    message = client.wait_for(brn::proto::Msg::staff_result);
    ASSERT_TRUE(message && brn::proto::decode_staff_result(*message, answer));
    EXPECT_EQ(answer.text, "Report dismissed.");
    EXPECT_TRUE(members.reports.book.changed());

    members.dispatch.dispatch(connection, brn::proto::encode_request_reports({.open_only = true}));
    brn::proto::Reports list;
    message = client.wait_for(brn::proto::Msg::reports);
    ASSERT_TRUE(message && brn::proto::decode_reports(*message, list));
    ASSERT_EQ(list.rows.size(), 1u);
    EXPECT_EQ(list.rows[0].reporter, "System");
    EXPECT_EQ(list.rows[0].target, "#9101");
    EXPECT_EQ(list.rows[0].match, 4u);

    members.dispatch.dispatch(connection, brn::proto::encode_request_reports({.open_only = false}));
    message = client.wait_for(brn::proto::Msg::reports);
    ASSERT_TRUE(message && brn::proto::decode_reports(*message, list));
    ASSERT_EQ(list.rows.size(), 2u);
    EXPECT_EQ(list.rows[1].reporter, "Ann (#" + std::to_string(me->account->id) + ")");
}

TEST_F(ReportRoom, AReportNamesTheLastMatchOnlyWhenTheTargetPlayedInIt) {
    add(9001, "Bea");
    add(9002, "Cid");
    me->last_match = 7;
    members.reports.played_in = [](uint32_t match, uint64_t account) { return match == 7 && account == 9101; };
    members.reports.match_kept = [](uint32_t match) { return match == 7; };
    ASSERT_TRUE(report(9001, "", ReportReason::cheating).ok);
    ASSERT_TRUE(report(9002, "", ReportReason::cheating).ok);
    ASSERT_EQ(members.reports.book.all().size(), 2u);
    EXPECT_EQ(members.reports.book.all()[0].match, 7u);
    EXPECT_EQ(members.reports.book.all()[1].match, 0u);

    // Staff see the recording's number on its row, and none once the recording is gone.
    me->account->server_role = 1;
    const auto rows = [&] {
        members.dispatch.dispatch(connection, brn::proto::encode_request_reports({.open_only = false}));
        brn::proto::Reports list;
        const auto message = client.wait_for(brn::proto::Msg::reports);
        EXPECT_TRUE(message && brn::proto::decode_reports(*message, list));
        return list.rows;
    };
    std::vector<brn::proto::ReportRow> listed = rows();
    ASSERT_EQ(listed.size(), 2u);
    const auto match_of = [&](const std::string& name) {
        for (const brn::proto::ReportRow& row : listed)
            if (row.target_name == name) return row.match;
        ADD_FAILURE() << "no report on " << name;
        return 0u;
    };
    EXPECT_EQ(match_of("Bea"), 7u);
    EXPECT_EQ(match_of("Cid"), 0u);
    members.reports.match_kept = [](uint32_t) { return false; };
    listed = rows();
    EXPECT_EQ(match_of("Bea"), 0u);
}

TEST_F(ReportRoom, AnotherStaffMemberIsToldOfANewReport) {
    add(9001, "Bea");
    add(9002, "Cal", 1);
    // The client plays the other staff member here; the reporter is a peer of the table.
    me->account->server_role = 1;
    Peer& reporter = *members.peers.find_peer(9002);
    reporter.account->server_role = 0;
    members.dispatch.dispatch(
        9002,
        brn::proto::encode_report({.soldier = 9001, .code_name = "", .reason = ReportReason::leaving, .note = ""}));
    brn::proto::Notice notice;
    const auto message = client.wait_for(brn::proto::Msg::notice);
    ASSERT_TRUE(message && brn::proto::decode_notice(*message, notice));
    EXPECT_EQ(notice.text,
              std::string("New report: Bea (") + brn::report_reason_name(ReportReason::leaving) + "). F9 to review.");
}

}  // namespace
}  // namespace brns
