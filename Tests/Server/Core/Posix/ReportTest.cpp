// Match reports and players' reports wait on disk until the account service has answered them for good, across
// restarts.
#include <gtest/gtest.h>

#include <future>

#include "Engine/Core/Clock.h"
#include "Engine/Core/Files.h"
#include "Server/Plas/PlasLink.h"
#include "Tests/Server/Core/Posix/StandInService.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Support/WaitUntil.h"

namespace brns {
namespace {

constexpr uint64_t server_id = 31;

eng::json::Value report_body(uint64_t match_id) {
    eng::json::Value body;
    body["match_id"] = match_id;
    return body;
}

// Two links over one folder play the server before and after a restart. The first is destroyed at
// the end of its block, so the second can know of match 12 only from 12.json.
TEST(MatchReports, WaitOnDiskUntilTakenOnceAfterARestart) {
    const eng::KeyPair key = eng::make_key_pair();
    test::StandInService service(server_id, key);
    const test::TempFolder folder;
    const auto kept = [&](uint64_t match) {
        return std::filesystem::exists(folder / (std::to_string(match) + ".json"));
    };

    service.set_answer("/v1/server/report", {.status = 503, .body = "{}"});
    {
        PlasLink link(eng::unix_seconds);
        link.init(service.url(), server_id, key, folder.path());
        int answers = 0;
        // The callback hears of the 503 too, although that answer does not settle the report.
        link.report(12, report_body(12), [&](const PlasReply& reply) {
            EXPECT_EQ(reply.status, 503);
            ++answers;
        });
        ASSERT_TRUE(test::wait_until([&] {
            link.poll();
            return answers == 1;
        }));
        EXPECT_TRUE(kept(12));
    }

    service.clear_answer("/v1/server/report");
    PlasLink restarted(eng::unix_seconds);
    restarted.init(service.url(), server_id, key, folder.path());
    // Neither file may be sent: 13.json does not parse, and 14.json.tmp does not end in .json. The
    // count of two requests at the end leaves room only for report 12, refused once and then
    // taken.
    ASSERT_TRUE(eng::write_text_file(folder / "13.json", "{broken"));
    ASSERT_TRUE(eng::write_text_file(folder / "14.json.tmp", "{}"));
    std::vector<uint64_t> taken;
    const test::LogCapture log;
    const auto on_taken = [&](const eng::json::Value& body) { taken.push_back(body.get("match_id").as_uint64()); };
    restarted.retry_reports(59, on_taken);  // the first pass waits for a minute on the server's clock
    restarted.retry_reports(60, on_taken);
    // A pass one second after the last must not send report 12 a second time; that would show as a
    // third request or a second entry in taken.
    restarted.retry_reports(61, on_taken);
    ASSERT_TRUE(test::wait_until([&] {
        restarted.poll();
        return !kept(12);
    }));
    EXPECT_EQ(taken, std::vector<uint64_t>{12});
    EXPECT_TRUE(log.contains("PLAS: a waiting match report was taken")) << log.text();
    EXPECT_TRUE(kept(13));  // never sent, never deleted
    EXPECT_EQ(service.requests("/v1/server/report").size(), 2u);
}

// A 409 settles the report just as an acceptance does. The reply's error is the text from the
// answer's body, which is also what ends the wait.
TEST(MatchReports, ARefusalForGoodDeletesTheReport) {
    const eng::KeyPair key = eng::make_key_pair();
    test::StandInService service(server_id, key);
    const test::TempFolder folder;
    service.set_answer("/v1/server/report", {.status = 409, .body = R"({"error":"Seen that one."})"});
    PlasLink link(eng::unix_seconds);
    link.init(service.url(), server_id, key, folder.path());
    std::string error;
    link.report(21, report_body(21), [&](const PlasReply& reply) { error = reply.error; });
    ASSERT_TRUE(test::wait_until([&] {
        link.poll();
        return !error.empty();
    }));
    EXPECT_EQ(error, "Seen that one.");
    // No writer is set here, so the file is already gone when the callback has run and poll has
    // returned.
    EXPECT_FALSE(std::filesystem::exists(folder / "21.json"));
}

// With a writer the tick neither lists the folder nor deletes a report: both wait their turn behind the writer's work.
TEST(MatchReports, TheWriterListsTheFolderAndDeletesWhatWasTaken) {
    const eng::KeyPair key = eng::make_key_pair();
    test::StandInService service(server_id, key);
    const test::TempFolder folder;
    const auto kept = [&](uint64_t match) {
        return std::filesystem::exists(folder / (std::to_string(match) + ".json"));
    };
    FileWriter writer;
    PlasLink link(eng::unix_seconds);
    link.init(service.url(), server_id, key, folder.path());
    link.set_writer(writer);

    // The writer is held busy, as by a slow disk.
    std::promise<void> go_on;
    // Each job copies the shared future when it is posted, so giving held a new value later does
    // not touch a job already waiting. Both promises are declared after the writer: if an ASSERT
    // returns early they are destroyed first, which ends the wait and frees the writer's thread.
    std::shared_future<void> held = go_on.get_future().share();
    const auto hold_writer = [&] {
        writer.post([held] {
            held.wait();
            return true;
        });
    };
    // Held before the retry, so that the listing has to queue behind this job.
    hold_writer();
    std::vector<uint64_t> taken;
    link.retry_reports(60, [&](const eng::json::Value& body) { taken.push_back(body.get("match_id").as_uint64()); });
    // Kept after the call returned: it is sent only when the folder was listed later, on the writer's thread.
    ASSERT_TRUE(eng::write_text_file(folder / "12.json", report_body(12).dump()));
    go_on.set_value();
    // Once the writer is idle the listing has run, and it ran after 12.json was written.
    writer.wait_idle();

    // The writer is held again before the listing is delivered, so the delete that follows the
    // service's answer queues behind this second job. That makes the moment between taken and
    // deleted visible to the test.
    std::promise<void> go_on_again;
    held = go_on_again.get_future().share();
    hold_writer();
    writer.deliver();  // the listing's outcome: the report goes to the service
    ASSERT_TRUE(test::wait_until([&] {
        link.poll();
        return !taken.empty();
    }));
    EXPECT_EQ(taken, std::vector<uint64_t>{12});
    EXPECT_TRUE(kept(12));  // its delete waits behind the held writer
    go_on_again.set_value();
    writer.wait_idle();
    EXPECT_FALSE(kept(12));
    EXPECT_EQ(service.requests("/v1/server/report").size(), 1u);
}

// A player's report is kept under its own prefix, here player-7.json for id 7, and shares the
// folder and the retry pass with the match reports.
TEST(PlayerReports, WaitOnDiskWhileTheServiceIsDownAndGoToItsOwnPath) {
    const eng::KeyPair key = eng::make_key_pair();
    test::StandInService service(server_id, key);
    const test::TempFolder folder;
    const std::filesystem::path kept = folder / "player-7.json";
    eng::json::Value body;
    body["reporter"] = 3;
    body["target"] = 4;

    service.set_answer("/v1/server/report-player", {.status = 503, .body = "{}"});
    PlasLink link(eng::unix_seconds);
    link.init(service.url(), server_id, key, folder.path());
    link.report_player(7, body);
    // report_player is given no callback here, so the test watches the service's side for the
    // request.
    ASSERT_TRUE(test::wait_until([&] {
        link.poll();
        return service.requests("/v1/server/report-player").size() == 1;
    }));
    // The service has the request, but its 503 may still be on the way. Draining and polling once
    // more lets that answer arrive before the file is checked; otherwise the check could pass
    // merely because nothing had been answered yet.
    link.drain(5);
    link.poll();
    EXPECT_TRUE(std::filesystem::exists(kept));

    service.clear_answer("/v1/server/report-player");
    int matches_taken = 0;
    link.retry_reports(60, [&](const eng::json::Value&) { ++matches_taken; });
    ASSERT_TRUE(test::wait_until([&] {
        link.poll();
        return !std::filesystem::exists(kept);
    }));
    const std::vector<test::ServiceRequest> asked = service.requests("/v1/server/report-player");
    ASSERT_EQ(asked.size(), 2u);
    // The second request is the one read back from disk, and it must carry the same text as the
    // body first handed in.
    EXPECT_EQ(asked[1].body, body.dump());
    EXPECT_TRUE(service.requests("/v1/server/report").empty());
    EXPECT_EQ(matches_taken, 0);  // a player's report is no match's
}

}  // namespace
}  // namespace brns
