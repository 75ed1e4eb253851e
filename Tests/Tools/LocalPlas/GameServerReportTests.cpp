// A match played to its end on a game server of the local account service, whose report the service cannot take at
// first: the report waits on disk and is taken, once, by the server that starts after it on the same folders.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "Common/Protocol/MatchFlow.h"
#include "Engine/Core/Files.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Tools/LocalPlas/ServerOnService.h"
#include "Tools/ScriptedPlayer/Player/ScriptedPlayer.h"

namespace {

using brn::scripted::ScriptedPlayer;
using eng::json::object;

// Until the match is over the server's clock runs this many times faster than the world's, so that a match of a
// minute is over in seconds.
constexpr double time_lapse = 10;
constexpr double longest_step_seconds = 0.05;
constexpr const char* service_down =
    "Ploverkin's services are down: this match is kept and counted as soon as they are back.";

// Another writer holds the service's state while it lives: each request waits for it, in vain, and is answered 503.
class HeldState {
public:
    explicit HeldState(const std::filesystem::path& file) {
        EXPECT_EQ(sqlite3_open(eng::path_to_utf8(file).c_str(), &db_), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~HeldState() {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    HeldState(const HeldState&) = delete;
    HeldState& operator=(const HeldState&) = delete;

private:
    sqlite3* db_ = nullptr;
};

class GameServerReport : public test::ServerOnService {
protected:
    GameServerReport() { options.listed = false; }

    // Ticks the server on its fast clock, and lets the player act, until the condition holds.
    template <class Condition>
    bool until(brns::Server& on, Condition done) {
        return test::wait_until([&] {
            const double now = eng::now_seconds();
            // A stall of this process moves the server's clock no further than a short wait would, lest the player
            // seem to have gone silent.
            server_time += std::min(now - last_tick, longest_step_seconds) * lapse;
            last_tick = now;
            on.tick(server_time);
            if (player) player->update(now);
            return done();
        });
    }

    size_t waiting_reports() const {
        std::error_code error;
        size_t count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder / "recordings" / "pending", error))
            count += entry.path().extension() == ".json";
        return count;
    }

    bool recording_waits_for_report() const {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder / "recordings", error)) {
            if (entry.path().extension() != ".info") continue;
            if (eng::read_text_file(entry.path()).value_or("").find("report_waiting") != std::string::npos) return true;
        }
        return false;
    }

    // Starts the server and has the player join it and start a match of a minute against a bot. The answer to its
    // report lands in `told`.
    void play_a_match() {
        std::string error;
        ASSERT_TRUE(server.start(options, error)) << error;
        script.make_room = true;
        script.start_with = 1;
        script.room.title = "Short";
        script.room.map = "crossroad";
        script.room.mode = brn::GameMode::team_deathmatch;
        script.room.goal = 0;
        script.room.minutes = 1;
        script.room.bots = 1;
        script.room.bot_skill = brn::BotSkill::target;
        script.move = false;
        script.fire = false;
        player = std::make_unique<ScriptedPlayer>(
            plas.url(), brn::scripted::Credentials{"kestrel", "password-kestrel", "Kestrel"}, script, &maps);
        ASSERT_TRUE(player->join(server.port(), eng::now_seconds())) << player->error();
        player->on_message = [this](const eng::Bytes& message) {
            brn::proto::MatchResult result;
            if (!over && brn::proto::decode_match_over(message, result)) {
                over = true;
                // One match is enough, and its report's answer should not meet the server's next round of retries.
                lapse = 1;
                script.start_with = 2;
                player->set_script(script);
            }
            brn::proto::MatchRewards rewards;
            if (brn::proto::decode_match_rewards(message, rewards)) told = rewards.text;
        };
        ASSERT_TRUE(until(server, [&] { return player->alive(); })) << player->error();
    }

    uint64_t sp() {
        test::Player soldier(plas);
        soldier.token = soldier.post("/v1/session", object({{"username", "kestrel"}, {"password", "password-kestrel"}}))
                            .json.get("token")
                            .as_string();
        return soldier.get("/v1/me").json.get("sp").as_uint64();
    }

    double lapse = time_lapse;
    brn::scripted::Script script;
    std::optional<std::string> told;
    bool over = false;
    double server_time = 0;
    double last_tick = eng::now_seconds();
    brn::scripted::MapShelf maps{""};
    std::unique_ptr<ScriptedPlayer> player;
};

TEST_F(GameServerReport, ARefusedReportWaitsOnDiskAndIsTakenOnceAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(play_a_match());
    const uint64_t before = sp();

    {
        const HeldState held(plas.folder / "plas.sqlite");
        ASSERT_TRUE(until(server, [&] { return told.has_value(); }));
        EXPECT_EQ(*told, service_down);
        EXPECT_EQ(waiting_reports(), 1u);
        // The recording's note is written by the file writer, after the report itself.
        EXPECT_TRUE(until(server, [&] { return recording_waits_for_report(); }));
        player->quit();
        player.reset();
        server.stop();
    }

    // A minute after the next server starts, on its own clock, it sends what waits.
    brns::Server again;
    std::string error;
    ASSERT_TRUE(again.start(options, error)) << error;
    server_time = 0;
    lapse = time_lapse;
    ASSERT_TRUE(until(again, [&] { return waiting_reports() == 0; }));
    const uint64_t paid = sp();
    EXPECT_GT(paid, before);
    // The recording's note is rewritten after the waiting report is taken, not in the same step.
    EXPECT_TRUE(until(again, [&] { return !recording_waits_for_report(); }));
    // Nothing is sent again a minute later.
    const double next_round = server_time + 61;
    ASSERT_TRUE(until(again, [&] { return server_time > next_round; }));
    EXPECT_EQ(sp(), paid);
    again.stop();
}

// A refusal of the server's request, here for a clock 600 s off the service's, says nothing of the report: it stays
// on disk through every retry, and once the clocks agree it is paid, once.
TEST_F(GameServerReport, AReportRefusedForTheServersClockWaitsUntilTheClocksAgreeAndIsPaidOnce) {
    ASSERT_NO_FATAL_FAILURE(play_a_match());
    const uint64_t before = sp();
    const test::LogCapture log;
    plas.clock = plas.clock + 600;
    ASSERT_TRUE(until(server, [&] { return told.has_value(); }));
    EXPECT_EQ(*told, service_down);
    EXPECT_TRUE(
        log.contains("report is kept, since the service refused this server: This server's clock is too far off."))
        << log.text();
    EXPECT_EQ(waiting_reports(), 1u);
    EXPECT_TRUE(until(server, [&] { return recording_waits_for_report(); }));

    // The retry round meets the same refusal, and keeps the report.
    lapse = time_lapse;
    ASSERT_TRUE(until(server, [&] { return log.contains("the waiting reports stay kept"); }));
    EXPECT_EQ(waiting_reports(), 1u);
    EXPECT_EQ(sp(), before);

    plas.clock = eng::unix_seconds();
    ASSERT_TRUE(until(server, [&] { return waiting_reports() == 0; }));
    const uint64_t paid = sp();
    EXPECT_GT(paid, before);
    EXPECT_TRUE(until(server, [&] { return !recording_waits_for_report(); }));
    lapse = time_lapse;
    const double next_round = server_time + 61;
    ASSERT_TRUE(until(server, [&] { return server_time > next_round; }));
    EXPECT_EQ(sp(), paid);
    player->quit();
    player.reset();
    server.stop();
}

}  // namespace
