// Player reports kept on disk for the account service, named by their numbers, across a start whose reports.cfg
// cannot be read: a new report never takes the number, and so the file, of one still kept.
#include <gtest/gtest.h>

#include "Common/Protocol/JoinMessages.h"
#include "Common/Protocol/StaffMessages.h"
#include "Engine/Core/Files.h"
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

}  // namespace
}  // namespace brns
