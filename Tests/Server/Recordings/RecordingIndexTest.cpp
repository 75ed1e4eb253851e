/*
 * The index keeps one entry for a recorded match, in memory and as a .info file beside the .replay
 * file. These tests put entries in or write the files by hand, then look at what is loaded,
 * written back and pruned; a second index on the same folder plays the restarted server. Writing
 * goes on in the background, so `finish_writes` has to come before a test reads a .info or prunes,
 * and deletions handed to a `RecordingFiles` are waited for with its `finish`. The clock is a
 * fixed number, so that ages can be given exactly.
 */
#include "Server/Recordings/RecordingIndex.h"

#include <gtest/gtest.h>

#include <future>

#include "Common/Protocol/Recording.h"
#include "Engine/Core/Files.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TempFolder.h"

namespace brns {
namespace {

constexpr uint64_t now = 1700000000;
constexpr uint64_t day = 86400;

class Recordings : public ::testing::Test {
protected:
    // An index made this way knows nothing of the folder's files until `load_recordings` is
    // called.
    RecordingIndex index_of(uint32_t keep_days = 7) {
        return {folder.path(), keep_days, [] { return now; }};
    }
    void write(const std::string& name, const std::string& text = "x") {
        ASSERT_TRUE(eng::write_text_file(folder / name, text));
    }

    const test::TempFolder folder;
    const test::LogCapture log;
};

TEST_F(Recordings, LoadsTheEntriesWhoseRecordingIsThereAndNumbersOnFromThem) {
    // Of the teams "0,1,,5" the empty one is left out and the 5 is brought down to the last side,
    // which makes three. The winner 9 is brought down in the same way.
    write("12.info",
          "[recording]\nmatch = 12\nstarted = 1699990000\nmap = Dust\nmode = 2\nseconds = 300\n"
          "accounts = 7, 9\nnames = Ann,Bea\nteams = 0,1,,5\nfinished = true\nwinner = 9\n"
          "winner_account = 9\n");
    write("12.replay");
    write("30.info", "[recording]\nmatch = 30\n");  // its recording is gone
    write("31.info", "[recording]\nmatch = 31\nfinished = true\n");
    write("31.replay");
    // It lacks the [recording] heading, so it gives no entry although its recording is there.
    write("40.info", "not = a recording\n");
    write("40.replay");
    RecordingIndex index = index_of();
    index.load_recordings();
    ASSERT_EQ(index.entries().size(), 2u);
    const RecordingInfo& info = *index.find(12);
    EXPECT_EQ(info.started, 1699990000u);
    EXPECT_EQ(info.map, "Dust");
    EXPECT_EQ(info.mode, brn::GameMode::single_battle);
    EXPECT_EQ(info.accounts, (std::vector<uint64_t>{7, 9}));
    EXPECT_EQ(info.teams, (std::vector<brn::Side>{brn::Side::red, brn::Side::blue, brn::Side::spectator}));
    EXPECT_EQ(info.winner, brn::Side::spectator);
    EXPECT_EQ(info.winner_account, 9u);
    // An entry that names no winner reads as `none`, not as the first side.
    EXPECT_EQ(index.find(31)->winner, brn::Side::none);
    EXPECT_TRUE(index.played_in(12, 9));
    EXPECT_FALSE(index.played_in(12, 8));
    // One more than 31, the highest match loaded. The unreadable 40 does not count.
    EXPECT_EQ(index.next_match_number(), 32u);
}

TEST_F(Recordings, WritesWhatItStoresAndForgetsTheWaitOnceTheReportIsTaken) {
    RecordingIndex index = index_of();
    RecordingInfo info{.match = 5,
                       .started = now - 60,
                       .map = "Dust",
                       .seconds = 60,
                       .accounts = {7},
                       .names = {"Ann"},
                       .teams = {brn::Side::none},
                       .finished = true,
                       .winner = brn::Side::none,
                       .winner_account = 7,
                       .report_waiting = true};
    info.live = true;  // never kept in the file
    index.put(info);
    index.finish_writes();
    // Without a recording beside it, the .info would be passed over by the load below.
    write("5.replay");
    EXPECT_EQ(index.recording_path(5), folder / "5.replay");

    RecordingIndex again = index_of();
    again.load_recordings();
    ASSERT_NE(again.find(5), nullptr);
    // The whole entry is compared, so the one field that the file leaves out has to be set back
    // first.
    info.live = false;
    EXPECT_EQ(*again.find(5), info);

    again.report_taken(5);
    again.finish_writes();
    EXPECT_FALSE(again.find(5)->report_waiting);
    // The key is gone from the file altogether, not written as false.
    EXPECT_EQ(eng::read_text_file(folder / "5.info")->find("report_waiting"), std::string::npos);
}

// A killed server, or a disk that filled as the match ended, leaves a .info that says neither: the file's end tells.
TEST_F(Recordings, ARecordingCutOffBeforeItsEndIsKeptAsIncompleteAtTheNextStart) {
    for (const uint32_t match : {3u, 4u}) {
        brn::RecordingWriter writer;
        ASSERT_TRUE(writer.open(folder / (std::to_string(match) + ".replay"), {}));
        const eng::Bytes message{1, 2, 3};
        writer.write(10, message);
        writer.close();
        // Neither finished nor incomplete is stated, which is what makes the loader look at the
        // end of the recording.
        write(std::to_string(match) + ".info", "[recording]\nmatch = " + std::to_string(match) + "\nseconds = 9\n");
    }
    // Match 3 was closed before it ended and has its end mark; match 4 lost its end.
    const std::filesystem::path cut = folder / "4.replay";
    // Cutting off the last 8 bytes damages the end mark that `close` wrote.
    std::filesystem::resize_file(cut, std::filesystem::file_size(cut) - 8);

    RecordingIndex index = index_of();
    index.load_recordings();
    // What the load found out is written back to the .info, and the last two checks read that
    // file.
    index.finish_writes();
    ASSERT_NE(index.find(3), nullptr);
    ASSERT_NE(index.find(4), nullptr);
    EXPECT_FALSE(index.find(3)->incomplete);
    EXPECT_TRUE(index.find(4)->incomplete);
    EXPECT_EQ(index.find(4)->seconds, 9u);
    EXPECT_NE(eng::read_text_file(folder / "4.info")->find("incomplete = true"), std::string::npos);
    // The key is written only for a recording that is incomplete.
    EXPECT_EQ(eng::read_text_file(folder / "3.info")->find("incomplete"), std::string::npos);
}

// Its .info is written without a winner, so a winner read from it would not come back from the next write.
// The winner is read as the file gives it, within the four sides; 2 when it gives none.
TEST(RecordingInfoText, TheWinnerIsReadWithinTheSides) {
    const struct {
        const char* lines;
        brn::Side winner;
        uint64_t winner_account;
    } cases[] = {
        {"finished = true\nwinner = 9\n", brn::Side::spectator, 0},
        {"finished = true\n", brn::Side::none, 0},
        {"winner = 1\nwinner_account = 5002\n", brn::Side::blue, 5002},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        RecordingInfo info;
        ASSERT_TRUE(read_info(std::string("[recording]\nmatch = 12\n") + c.lines, info));
        EXPECT_EQ(info.winner, c.winner);
        EXPECT_EQ(info.winner_account, c.winner_account);
    }
}

// An entry goes when the time since its end exceeds the kept days, unless it is live or its report
// is waiting. With 0 days kept, one that has just ended goes at once, but a waiting one still
// stays.
TEST_F(Recordings, RemovesWhatEndedBeforeTheKeptDaysUnlessItIsLiveOrWaiting) {
    struct Case {
        uint64_t ended_days_ago;
        bool live;
        bool waiting;
        uint32_t keep_days;
        bool kept;
    };
    const Case cases[] = {
        {8, false, false, 7, false}, {8, false, true, 7, true},   {8, true, false, 7, true},
        {6, false, false, 7, true},  {0, false, false, 0, false}, {0, false, true, 0, true},
    };
    // The cases share one folder, so a number of its own keeps the files of one case out of the
    // next.
    uint32_t match = 1;
    RecordingFiles files;
    for (const Case& c : cases) {
        RecordingIndex index = index_of(c.keep_days);
        index.set_files(files);
        // With 100 seconds of play the match ended one second more than the given days ago. For 8
        // days that is 691,201 seconds, over the 604,800 of a week; for 6 days it is 518,401,
        // under it. For 0 days it is 1 second, just past a limit of 0.
        RecordingInfo info{.match = match, .started = now - c.ended_days_ago * day - 100 - 1, .seconds = 100};
        info.live = c.live;
        info.report_waiting = c.waiting;
        index.put(info);
        write(std::to_string(match) + ".replay");
        // One whose .info is still being written waits for a later round.
        index.finish_writes();
        index.prune_recordings();
        // The files are deleted on another thread, so looking for them before this could still
        // find them.
        files.finish();
        EXPECT_EQ(index.find(match) != nullptr, c.kept) << match;
        EXPECT_EQ(std::filesystem::exists(folder / (std::to_string(match) + ".replay")), c.kept) << match;
        EXPECT_EQ(std::filesystem::exists(folder / (std::to_string(match) + ".info")), c.kept) << match;
        ++match;
    }
}

// The housekeeping deletes nothing itself: the recordings' writer does, after what was posted for the recording
// before, here a close that is still under way.
TEST_F(Recordings, AnOldRecordingIsDeletedOnTheWritersThreadInItsTurn) {
    RecordingFiles files;
    RecordingIndex index = index_of();
    index.set_files(files);
    index.put({.match = 3, .started = now - 30 * day, .seconds = 60, .finished = true});
    write("3.replay");
    index.finish_writes();
    std::promise<void> closed;
    // Holds up the writer's thread until the promise is kept. The future is shared because a plain
    // one cannot be copied, and neither could a lambda that holds it.
    files.post([done = closed.get_future().share()] { done.wait(); });
    index.prune_recordings();
    // The entry disappears at once, while both files wait for their turn behind the held task.
    EXPECT_EQ(index.find(3), nullptr);
    EXPECT_TRUE(std::filesystem::exists(folder / "3.replay"));
    EXPECT_TRUE(std::filesystem::exists(folder / "3.info"));
    // Has to come before `finish`, which would otherwise wait for a task that never ends.
    closed.set_value();
    files.finish();
    EXPECT_FALSE(std::filesystem::exists(folder / "3.replay"));
    EXPECT_FALSE(std::filesystem::exists(folder / "3.info"));
}

// A full disk at the match's end: what the last .info says, its report's wait above all, is written again by the
// housekeeping until it holds; and a report still kept to be sent keeps its recording after a restart, whatever its
// .info says.
TEST_F(Recordings, TheWaitOnAReportOutlivesAFullDiskAndARestart) {
    const uint64_t long_ago = now - 30 * day;
    {
        RecordingIndex index = index_of();
        // A folder with something in it takes the file's name, so the .info cannot be written
        // there. It plays the full disk.
        std::filesystem::create_directories(folder / "5.info" / "in the way");
        index.put({.match = 5, .started = long_ago, .seconds = 60, .finished = true, .report_waiting = true});
        write("5.replay");
        index.finish_writes();
        index.prune_recordings();
        EXPECT_TRUE(log.contains("match 5's .info could not be written (is the disk full?)")) << log.text();
        EXPECT_TRUE(log.contains("with its report still to be taken")) << log.text();
        // Thirty days is far over the seven kept, so only the waiting report holds the entry here.
        ASSERT_NE(index.find(5), nullptr);

        std::filesystem::remove_all(folder / "5.info");
        // Two rounds leave room for one prune to start the write again and for the next to find
        // that it held.
        for (int round = 0; round < 2; ++round) {
            index.finish_writes();
            index.prune_recordings();
        }
        EXPECT_TRUE(log.contains("match 5's .info is written again")) << log.text();
        // If the file is missing, the empty text makes the check fail, where a plain dereference
        // would be undefined.
        EXPECT_NE(eng::read_text_file(folder / "5.info").value_or("").find("report_waiting = true"), std::string::npos);
    }

    // Old and finished, with no word of a waiting report: the first prune would remove it but for
    // the call below.
    write("6.info", "[recording]\nmatch = 6\nstarted = " + std::to_string(long_ago) + "\nfinished = true\n");
    write("6.replay");
    RecordingIndex again = index_of();
    again.load_recordings();
    // Comes after the load, since it marks entries that are already there, and before the prune.
    // Match 99 has no recording, and no entry is made up for it.
    again.keep_for_reports({6, 99});
    again.finish_writes();
    again.prune_recordings();
    ASSERT_NE(again.find(6), nullptr);
    EXPECT_TRUE(again.find(6)->report_waiting);
    EXPECT_NE(eng::read_text_file(folder / "6.info").value_or("").find("report_waiting = true"), std::string::npos);
    EXPECT_EQ(again.find(99), nullptr);
    // Once the report is taken, nothing but age decides, and the next prune removes the entry.
    again.report_taken(6);
    again.finish_writes();
    again.prune_recordings();
    EXPECT_EQ(again.find(6), nullptr);
}

TEST(RecordingsWithoutAFolder, KeepTheEntriesInMemoryOnly) {
    // An empty folder and 0 days kept: with a folder, an entry this old would be pruned.
    RecordingIndex index({}, 0, [] { return now; });
    index.put({.match = 1, .started = 0, .accounts = {7}});
    index.prune_recordings();
    EXPECT_NE(index.find(1), nullptr);  // still ties reports to the match
    EXPECT_TRUE(index.played_in(1, 7));
    EXPECT_TRUE(index.recording_path(1).empty());
}

}  // namespace
}  // namespace brns
