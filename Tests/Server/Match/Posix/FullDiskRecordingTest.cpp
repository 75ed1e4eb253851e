// A disk that fills while a match is recorded: the process may write no file past a few kilobytes, as on a full
// disk, and the recording ends there as incomplete, said in the log and in its entry, and reads as far as it got.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "Common/Protocol/Recording.h"
#include "Engine/Core/Encoding.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Hash.h"
#include "Tests/Server/MatchRun/MatchRun.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TempFolder.h"

namespace {

using test::MatchRun;
using test::player;
using test::Side;

// Room for the header and the first block, which goes half a minute in.
constexpr rlim_t room_bytes = 8 * 1024;

// Writes past the limit fail as they would on a full disk, rather than ending the process.
class SmallDisk {
public:
    SmallDisk() {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &before_);
        rlimit small = before_;
        small.rlim_cur = room_bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    ~SmallDisk() { setrlimit(RLIMIT_FSIZE, &before_); }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

private:
    rlimit before_{};
};

TEST(FullDiskRecording, TheRecordingEndsAsIncompleteAndKeepsWhatItHolds) {
    test::TempFolder folder;
    test::LogCapture log;
    MatchRun run;
    run.settings.minutes = 1;
    run.recording_path = folder / "7.replay";
    std::optional<eng::Bytes> file;
    {
        const SmallDisk disk;
        run.start({player(1, Side::red), player(2, Side::blue)}, false);
        run.load_all();
        ASSERT_TRUE(run.run_until_over(90));
        file = eng::read_file(run.recording_path);
    }
    EXPECT_TRUE(log.contains("Match 7: " + eng::path_to_utf8(run.recording_path) +
                             " could not be written further (is the disk full?): the recording ends here"))
        << log.text();

    ASSERT_TRUE(file);
    EXPECT_LE(file->size(), room_bytes);
    brn::Recording recording;
    std::string error;
    ASSERT_TRUE(brn::read_recording(*file, recording, error));
    EXPECT_EQ(error, "");
    EXPECT_FALSE(recording.complete);
    EXPECT_FALSE(recording.records.empty());

    const brns::RecordingInfo& info = run.host.recordings.back();
    EXPECT_FALSE(info.live);
    EXPECT_TRUE(info.finished);
    EXPECT_TRUE(info.incomplete);
    EXPECT_EQ(info.bytes, file->size()) << "the file ends with its last whole block";
    // The report vouches for what is kept of it.
    ASSERT_EQ(run.host.reports.size(), 1u);
    EXPECT_EQ(run.host.reports[0].body.get("recording").as_string(), eng::to_hex(eng::sha256(*file)));
}

}  // namespace
