// What the players of a match are told when the account service answers its report.
#include <gtest/gtest.h>

#include "Common/Protocol/LobbyMessages.h"
#include "Common/Protocol/MatchFlow.h"
#include "Common/Rules/Rewards/Boxes.h"
#include "Tests/Server/Core/MembersWithClient.h"

namespace brns {
namespace {

// Feeds hand-written answers of the account service to the match outcome and checks what one real
// client then hears. SetUp() has to come first: it puts the connection in the lobby as account 500
// and makes `taken` note each match whose report_taken hook fires. answer() then hands a reply for
// match 33 to on_match_report and flushes the host, and notices_until_rewards() reads the client's
// messages up to the rewards.
constexpr uint64_t player_account = 500;
constexpr uint64_t forfeiter_account = 600;

class MatchReportOutcome : public MembersWithClient {
protected:
    void SetUp() override {
        // The base connects the client and so fills in `connection`, by which the peer below is
        // made.
        MembersWithClient::SetUp();
        Peer& peer = members.peers.find_or_add(connection, 0);
        eng::json::Value profile;
        profile["id"] = player_account;
        profile["code_name"] = "Kestrel";
        peer.account = members.accounts.apply_profile(profile);
        peer.state = PeerState::in_lobby;
        members.match_outcome.report_taken = [this](uint32_t match) { taken.push_back(match); };
    }

    void answer(int32_t status, const std::string& body, const std::string& error = {}) {
        PlasReply reply{.status = status, .body = {}, .error = error};
        eng::json::parse(body, reply.body);
        // The forfeiter gets the id connection + 100, for which SetUp() makes no peer.
        members.match_outcome.on_match_report(33, {{player_account, connection}, {forfeiter_account, connection + 100}},
                                              reply);
        members.host.flush(eng::now_seconds());
    }

    // Stops at the rewards message, so a notice sent after it would be missing from the list: the
    // order is tested along with the texts. When no message comes at all, the notices so far are
    // returned and `rewards` stays as it was passed in.
    std::vector<std::string> notices_until_rewards(brn::proto::MatchRewards& rewards) {
        std::vector<std::string> notices;
        for (;;) {
            const std::optional<eng::Bytes> message = client.wait_for_any();
            if (!message) return notices;
            brn::proto::Notice notice;
            if (brn::proto::decode_notice(*message, notice)) notices.push_back(notice.text);
            if (brn::proto::decode_match_rewards(*message, rewards)) return notices;
        }
    }

    std::vector<uint32_t> taken;
};

TEST_F(MatchReportOutcome, ATakenReportSendsEveryoneTheRowsAndEachPlayerHisNotices) {
    // Three entries go in and one row comes out, that of 500: 600 is marked as a forfeit, and 700
    // is not among the accounts that answer() passes. The M4A1 has no "left" and is told as
    // broken.
    answer(200, R"({"rewards":[
        {"account":500,"xp":120,"sp":40,"ranked_up":true,"bags":300,"dropped":12,"won":true,
         "worn":[{"name":"AK-74","left":20},{"name":"M4A1"}],"quests_done":["Sharpshooter"],"xp_capped":true},
        {"account":600,"xp":5,"forfeit":true},
        {"account":700,"xp":9}]})");
    brn::proto::MatchRewards rewards;
    const std::vector<std::string> notices = notices_until_rewards(rewards);
    EXPECT_EQ(taken, std::vector<uint32_t>{33});
    EXPECT_EQ(notices,
              (std::vector<std::string>{
                  "Your AK-74 is wearing out: 20% left. Mend it in your inventory.",
                  "Your M4A1 is broken: it stays behind until it is mended (Inventory).",
                  "Promoted! 255 Duffle Bags in your inventory's Gift tab.",
                  "Quest done: Sharpshooter. Collect it under Rewards.",
                  std::string("You found a ") + brn::box_info(0).name + "! It is in your inventory's Gift tab.",
                  "Daily experience limit reached: SP still counts; resets at 00:00 UTC.",
              }));
    EXPECT_TRUE(rewards.text.empty());
    ASSERT_EQ(rewards.rows.size(), 1u);
    EXPECT_EQ(rewards.rows[0].soldier, connection);
    EXPECT_EQ(rewards.rows[0].xp, 120u);
    // The 300 bags of the answer are held at 255, in the row as in the notice; cut down to one
    // byte they would read 44.
    EXPECT_EQ(rewards.rows[0].bags, 255);
    EXPECT_EQ(rewards.rows[0].levels_left, 25);
    EXPECT_FALSE(rewards.rows[0].pending);
}

TEST_F(MatchReportOutcome, ARefusalAndAnOutageSayWhy) {
    answer(422, R"({"error":"Too short."})", "Too short.");
    brn::proto::MatchRewards rewards;
    EXPECT_TRUE(notices_until_rewards(rewards).empty());
    EXPECT_EQ(rewards.text, "Ploverkin refused this match's report: Too short.");
    // A refusal settles the report just as a 200 does, so the hook fires for it too.
    EXPECT_EQ(taken, std::vector<uint32_t>{33});

    // An outage settles nothing: `taken` must keep its single 33 from the refusal above. The same
    // `rewards` is decoded into again, so its old text has to be replaced.
    answer(503, "{}", "PLAS refused (HTTP 503)");
    notices_until_rewards(rewards);
    EXPECT_EQ(rewards.text, "Ploverkin's services are down: this match is kept and counted as soon as they are back.");
    EXPECT_TRUE(rewards.rows.empty());
    EXPECT_EQ(taken, std::vector<uint32_t>{33});  // the recording still waits for its report
}

}  // namespace
}  // namespace brns
