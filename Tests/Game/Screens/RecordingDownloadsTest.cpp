// Fetching a finished match's recording and keeping it, and the download that the recordings page waits for.
#include <gtest/gtest.h>

#include <algorithm>

#include "Common/Protocol/MatchFlow.h"
#include "Common/Protocol/Recording.h"
#include "Engine/Core/Files.h"
#include "Game/Screens/Context/Actions.h"
#include "Game/Screens/Recordings/Recordings.h"
#include "Game/Session/Session.h"
#include "Game/Ui/Toasts.h"
#include "Tests/Support/TempFolder.h"

namespace brn {
namespace {

// Stands in for the match and notes each file it is asked to play. It accepts them all and does
// nothing else, so the length of the list tells how often a replay was started.
class Watcher final : public MatchActions {
public:
    GameWorld* world() override { return nullptr; }
    void leave_match() override {}
    ReplayFeed* replay() override { return nullptr; }
    bool watch_recording(const eng::Bytes& file) override {
        watched.push_back(file);
        return true;
    }
    void seek_replay(double) override {}
    void stop_replay() override {}

    std::vector<eng::Bytes> watched;
};

// Writes a real recording and reads it back, since the code under test parses the header. The file
// lies outside the replays folder and so cannot be mistaken for a kept one. EXPECT is used because
// a fatal assertion cannot stand in a function that returns a value.
eng::Bytes recording_bytes(const test::TempFolder& folder, uint32_t match) {
    RecordingHeader header;
    header.match = match;
    header.started = 1000;
    header.server_name = "Night";
    header.start_message = proto::encode_match_start({});
    RecordingWriter writer;
    EXPECT_TRUE(writer.open(folder / "made.bin", header));
    writer.close();
    return eng::read_file(folder / "made.bin").value();
}

class RecordingDownloadsTest : public testing::Test {
protected:
    // The tests begin connected, because a lost connection ends a download.
    void SetUp() override { session.link.conn_state = ConnState::in_lobby; }

    // Runs one step of the download at the given time. Tests move the clock by hand and need no
    // real waiting.
    void update(double now, Screen screen = Screen::lobby) {
        update_recording_download({state, keep_matches, session, watcher, now, screen, folder / "replays"});
    }

    // Leaves a match result in the session, as the server would. The number names the recording,
    // and 0 means there is none.
    void finish_match(uint32_t recording) {
        proto::MatchResult result;
        result.recording = recording;
        session.match.match_result = result;
    }

    test::TempFolder folder;
    RecordingsState state;
    bool keep_matches = false;
    Session session;
    Watcher watcher;
};

TEST_F(RecordingDownloadsTest, AFinishedMatchIsAskedForOnceAndKept) {
    keep_matches = true;
    finish_match(0);
    update(10);
    EXPECT_FALSE(session.recordings.recording) << "a match that was not recorded is not asked for";

    finish_match(42);
    // The result is first seen at 10. It is not asked for at 11.5 but is at 12.5, so the delay
    // lies between 1.5 and 2.5 seconds.
    update(10);
    update(11.5);
    EXPECT_FALSE(session.recordings.recording);
    update(12.5);
    ASSERT_TRUE(session.recordings.recording);
    EXPECT_EQ(session.recordings.recording->match, 42u);
    ASSERT_TRUE(state.pending);
    EXPECT_FALSE(state.pending->watch);

    // The test plays the server's part here: it fills in the bytes and marks the fetch as done,
    // and the next update stores it.
    session.recordings.recording->bytes = recording_bytes(folder, 42);
    session.recordings.recording->done = true;
    update(13);
    EXPECT_FALSE(state.pending);
    EXPECT_FALSE(session.recordings.recording);
    EXPECT_TRUE(std::filesystem::exists(folder / "replays" / "1000_42.replay"));
    EXPECT_TRUE(watcher.watched.empty());
    // The match result is still in the session, so the code has to remember that this recording
    // was already fetched.
    update(20);
    EXPECT_FALSE(session.recordings.recording) << "asked for once";
}

TEST_F(RecordingDownloadsTest, ADamagedDownloadIsKeptAndThePlayerToldOfItsDamage) {
    RecordingHeader header;
    header.match = 9;
    header.started = 1000;
    header.start_message = proto::encode_match_start({});
    RecordingWriter writer;
    ASSERT_TRUE(writer.open(folder / "made.bin", header));
    writer.write(10, eng::Bytes(500, 1));
    writer.close();
    eng::Bytes damaged = eng::read_file(folder / "made.bin").value();
    // Flips one bit near the end of the file, within the data after the header. The start time and
    // the match number stay readable, so the file can still be named and kept.
    damaged[damaged.size() - 12] ^= 0x40;

    std::vector<std::string> toasts;
    // The handler writes into a local list, so it has to be removed before the test ends;
    // otherwise a later toast would reach a list that is gone.
    ui::set_toast_handler([&](ui::Toast, const std::string& text) { toasts.push_back(text); });
    // Kept to watch later, the page tells of the damage; watched at once, the replay does.
    for (const bool watch : {false, true}) {
        toasts.clear();
        // The wait and the fetch must name the same match, and the request comes first because it
        // creates the record that the next lines fill in.
        state.pending = PendingDownload{9, watch};
        session.recordings.request_recording(9);
        session.recordings.recording->bytes = damaged;
        session.recordings.recording->done = true;
        update(1, Screen::recordings);
        EXPECT_TRUE(std::filesystem::exists(folder / "replays" / "1000_9.replay")) << watch;
        const bool told = std::ranges::count(toasts, "A block of the recording is damaged.") == 1;
        EXPECT_EQ(told, !watch) << watch;
    }
    ui::set_toast_handler({});
    // Only the pass that was to be watched handed its file on; damage does not keep it from being
    // played.
    EXPECT_EQ(watcher.watched.size(), 1u);
}

TEST_F(RecordingDownloadsTest, ADownloadToWatchPlaysOnlyOnThePage) {
    // Both passes finish the download and clear the wait, but in the lobby the replay is not
    // started: a player who has left the page is not pulled into it.
    for (const Screen screen : {Screen::recordings, Screen::lobby}) {
        state.pending = PendingDownload{7, true};
        session.recordings.request_recording(7);
        session.recordings.recording->bytes = recording_bytes(folder, 7);
        session.recordings.recording->done = true;
        update(1, screen);
        EXPECT_FALSE(state.pending);
        EXPECT_FALSE(session.recordings.recording);
    }
    EXPECT_EQ(watcher.watched.size(), 1u);
}

TEST_F(RecordingDownloadsTest, AWaitEndsWhenItsRecordIsGone) {
    struct Case {
        const char* what;
        std::function<void(Session&)> change;
    };
    // Each change happens between the request and the next update. The lost connection has to stay
    // last, because the check after the loop looks at what it left behind.
    const Case cases[] = {
        {"refused", [](Session& s) { s.recordings.recording->error = "No such match."; }},
        {"another fetch took its place", [](Session& s) { s.recordings.request_recording(8); }},
        {"dropped", [](Session& s) { s.recordings.reset_recording_download(); }},
        {"disconnected", [](Session& s) { s.link.conn_state = ConnState::idle; }},
    };
    for (const Case& test : cases) {
        // Connected again for each case, so that a wait ends for the reason named and not because
        // of the connection.
        session.link.conn_state = ConnState::in_lobby;
        state.pending = PendingDownload{7, true};
        session.recordings.request_recording(7);
        test.change(session);
        update(1);
        EXPECT_FALSE(state.pending) << test.what;
    }
    EXPECT_FALSE(session.recordings.recording) << "an unfinished record goes with the connection";
    // None of the four endings may pass a file to the player.
    EXPECT_TRUE(watcher.watched.empty());
}

}  // namespace
}  // namespace brn
