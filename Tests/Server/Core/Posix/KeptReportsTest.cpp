// Player reports kept on disk for the account service, named by their numbers, across a start whose reports.cfg
// cannot be read: a new report never takes the number, and so the file, of one still kept.
#include <gtest/gtest.h>

#include "Common/Protocol/JoinMessages.h"
#include "Common/Protocol/StaffMessages.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Files.h"
#include "Server/Plas/PlasLink.h"
#include "Tests/Server/Core/Posix/ServerWithService.h"
#include "Tests/Support/WaitUntil.h"

namespace brns {
namespace {

constexpr uint64_t reporter = 1002;

class KeptReports : public ServerWithService {
protected:
    KeptReports() { service.set_profile(reporter, test::profile_json(reporter, "Plover")); }

    std::filesystem::path pending(const char* name) const { return options.recordings_dir / "pending" / name; }

    // The service's heartbeat answer has made the server a Verified one, which hands players' reports on.
    bool verified() {
        test::TestClient probe;
        if (!probe.connect(server.port())) return false;
        probe.send(brn::proto::encode_hello({}));
        return probe.next(Msg::server_info, brn::proto::decode_server_info).tier == brn::proto::ServerTier::verified;
    }
};

TEST_F(KeptReports, ANewReportTakesANumberAboveEveryOneKeptOnDisk) {
    const std::string damaged = "[report]\nid = 3\ntarget = 1001\n[report\n";
    const std::string four = R"({"reporter":7,"target":8,"reason":1,"note":"kept four"})";
    const std::string twelve = R"({"reporter":7,"target":9,"reason":2,"note":"kept twelve"})";
    ASSERT_TRUE(eng::write_text_file(options.accounts_dir / "reports.cfg", damaged));
    ASSERT_TRUE(eng::write_text_file(pending("player-4.json"), four));
    ASSERT_TRUE(eng::write_text_file(pending("player-12.json"), twelve));
    // The service is away: every report stays kept.
    service.set_answer("/v1/server/report-player", {.status = 503, .body = "{}"});
    start();
    ASSERT_TRUE(test::wait_until([&] { return verified(); }));

    test::TestClient target;
    sign_in(target, ticket());
    enter_lobby(target);
    test::TestClient player;
    sign_in(player, ticket(reporter));
    enter_lobby(player);
    player.send(brn::proto::encode_report(
        {.soldier = 0, .code_name = "kestrel", .reason = brn::ReportReason::other, .note = "new one"}));
    EXPECT_EQ(player.next(Msg::staff_result, brn::proto::decode_staff_result).text,
              "Reported Kestrel. Thank you: staff will review it.");
    ASSERT_TRUE(test::wait_until([&] {
        for (const test::ServiceRequest& asked : service.requests("/v1/server/report-player")) {
            if (asked.body.find("new one") != std::string::npos) return true;
        }
        return false;
    }));

    EXPECT_EQ(eng::read_text_file(pending("player-4.json")), four);
    EXPECT_EQ(eng::read_text_file(pending("player-12.json")), twelve);
    EXPECT_NE(eng::read_text_file(pending("player-13.json")).value_or("").find("new one"), std::string::npos);
    EXPECT_EQ(eng::read_text_file(options.accounts_dir / "reports.cfg.bad"), damaged);
    EXPECT_NE(eng::read_text_file(options.accounts_dir / "reports.cfg").value_or("").find("id = 13"),
              std::string::npos);
}

// A report is let go when the service has taken it or refused what it holds; a refusal of the server's request
// (its signature, its clock, its registration) or no answer keeps it for the next retry.
TEST(PlasLink, KeepsAReportThatWasRefusedForTheRequestAndNotForItself) {
    struct Case {
        int status;
        const char* body;
        bool kept;
    };
    const Case cases[] = {
        {200, R"({"rewards":[]})", false},
        {400, R"({"error":"That match report cannot be read.","code":"bad_request"})", false},
        {403, R"({"error":"That match names a soldier who never joined this server.","code":"not_your_player"})",
         false},
        {403, "", false},
        {409, "{}", false},
        {401, R"({"error":"This server's clock is too far off.","code":"bad_time"})", true},
        {401, R"({"error":"This request's signature does not check out.","code":"bad_signature"})", true},
        {401, "", true},
        {403, R"({"error":"Ploverkin does not know this server.","code":"unknown_server"})", true},
        {403, R"({"error":"This server's key has been revoked.","code":"revoked"})", true},
        {408, "", true},
        {429, "", true},
        {503, "", true},
    };
    const eng::KeyPair key = eng::make_key_pair();
    test::StandInService service(server_id, key);
    for (const Case& answer : cases) {
        service.set_answer("/v1/server/report", {.status = answer.status, .body = answer.body});
        service.set_answer("/v1/server/report-player", {.status = answer.status, .body = answer.body});
        const test::TempFolder folder;
        PlasLink link([] { return eng::unix_seconds(); });
        link.init(service.url(), server_id, key, folder.path());
        int answered = 0;
        link.report(9, eng::json::Value("x"), [&](const PlasReply&) { ++answered; });
        link.report_player(3, eng::json::Value("y"));
        link.drain(60);
        ASSERT_EQ(answered, 1);
        EXPECT_EQ(std::filesystem::exists(folder / "9.json"), answer.kept) << answer.status << " " << answer.body;
        EXPECT_EQ(std::filesystem::exists(folder / "player-3.json"), answer.kept)
            << answer.status << " " << answer.body;
    }
}

}  // namespace
}  // namespace brns
