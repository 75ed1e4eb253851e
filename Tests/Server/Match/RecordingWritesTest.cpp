// A recording is written off the tick: a disk that does not answer holds up no tick, and a file taken at any moment
// of its writing, as a killed server leaves it, reads as its header and whole blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <random>
#include <thread>

#include "Common/Protocol/Recording.h"
#include "Engine/Core/Encoding.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Hash.h"
#include "Engine/Net/Reader.h"
#include "Server/Base/RecordingFiles.h"
#include "Tests/Server/MatchRun/MatchRun.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TempFolder.h"

namespace {

using test::MatchRun;
using test::player;
using test::Side;

// The writer's thread stands still, as on a disk that does not answer, until released. Should a tick wait for it, the
// watchdog lets it go after a while and says so.
class HeldWriter {
public:
    explicit HeldWriter(brns::RecordingFiles& files) {
        files.post([this] {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return released_; });
        });
        watchdog_ = std::thread([this] {
            std::unique_lock lock(mutex_);
            if (changed_.wait_for(lock, std::chrono::seconds(20), [this] { return released_; })) return;
            released_ = by_watchdog_ = true;
            changed_.notify_all();
        });
    }
    ~HeldWriter() { release(); }
    HeldWriter(const HeldWriter&) = delete;
    HeldWriter& operator=(const HeldWriter&) = delete;

    void release() {
        {
            const std::lock_guard lock(mutex_);
            released_ = true;
        }
        changed_.notify_all();
        if (watchdog_.joinable()) watchdog_.join();
    }
    bool released_by_watchdog() {
        const std::lock_guard lock(mutex_);
        return by_watchdog_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool released_ = false;
    bool by_watchdog_ = false;
    std::thread watchdog_;
};

TEST(RecordingWrites, AHeldDiskHoldsUpNoTickAndTheMatchIsKeptWholeOnceItAnswers) {
    test::TempFolder folder;
    MatchRun run;
    run.settings.minutes = 1;
    run.recording_path = folder / "7.replay";
    HeldWriter held(run.host.files);
    run.start({player(1, Side::red), player(2, Side::blue)}, false);
    run.load_all();
    int ticks = 0;
    for (; ticks < 90 * 60 && run.match->phase() != brns::MatchPhase::over; ++ticks) {
        run.tick();
    }
    ASSERT_EQ(run.match->phase(), brns::MatchPhase::over) << "after " << ticks << " ticks";
    EXPECT_FALSE(held.released_by_watchdog()) << "a tick waited for the held disk";
    // Nothing is on the disk yet, and nothing claims to be: no entry lists it and the report waits on the file.
    EXPECT_FALSE(std::filesystem::exists(run.recording_path));
    EXPECT_TRUE(run.host.recordings.empty());
    EXPECT_TRUE(run.host.reports.empty());
    run.match.reset();

    held.release();
    run.host.files.finish();
    const std::optional<eng::Bytes> file = eng::read_file(run.recording_path);
    ASSERT_TRUE(file);
    brn::Recording recording;
    std::string error;
    ASSERT_TRUE(brn::read_recording(*file, recording, error));
    EXPECT_EQ(error, "");
    EXPECT_TRUE(recording.complete);
    EXPECT_EQ(recording.header.match, 7u);
    ASSERT_FALSE(recording.records.empty());
    EXPECT_EQ(brn::proto::msg_of(recording.records.back().bytes), brn::proto::Msg::match_over);
    EXPECT_GT(recording.records.back().tag, 60'000u);

    const brns::RecordingInfo& info = run.host.recordings.back();
    EXPECT_FALSE(info.live);
    EXPECT_TRUE(info.finished);
    EXPECT_FALSE(info.incomplete);
    EXPECT_EQ(info.bytes + 8, file->size()) << "all but the end mark";
    ASSERT_EQ(run.host.reports.size(), 1u);
    EXPECT_EQ(run.host.reports[0].body.get("recording").as_string(), eng::to_hex(eng::sha256(*file)));
}

// Once the disk has answered, the log says one thing or the other, a file that could not be made is never listed as
// live, and the match's end names no recording for it.
TEST(RecordingWrites, TheRecordingIsListedAndToldOnlyWhenItsFileWasMade) {
    const struct {
        const char* name;
        bool made;
    } cases[] = {{"a folder that takes it", true}, {"a file where its folder should be", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder folder;
        test::LogCapture log;
        ASSERT_TRUE(eng::write_text_file(folder / "taken", "a file"));
        MatchRun run;
        run.settings.minutes = 1;
        run.recording_path = (c.made ? folder.path() : folder / "taken") / "7.replay";
        run.start({player(1, Side::red), player(2, Side::blue)}, false);
        run.host.files.finish();  // the disk has answered
        run.load_all();
        ASSERT_TRUE(run.run_until_over(90));
        run.host.files.finish();

        const bool listed_live = std::ranges::any_of(run.host.recordings, &brns::RecordingInfo::live);
        EXPECT_EQ(listed_live, c.made);
        const auto over = run.host.received(1, brn::proto::Msg::match_over, brn::proto::decode_match_over);
        ASSERT_EQ(over.size(), 1u);
        EXPECT_EQ(over[0].recording, c.made ? 7u : 0u);
        const std::string path = eng::path_to_utf8(run.recording_path);
        EXPECT_EQ(log.contains(": recording to " + path), c.made) << log.text();
        EXPECT_EQ(log.contains("Match 7: cannot write " + path), !c.made) << log.text();
        EXPECT_EQ(std::filesystem::exists(run.recording_path), c.made);
    }
}

// Between round ends the records reach the file half a minute at a time, and the entry is brought up to date with them.
TEST(RecordingWrites, RecordsReachTheFileEveryHalfMinute) {
    test::TempFolder folder;
    MatchRun run;
    run.settings.minutes = 2;
    run.recording_path = folder / "7.replay";
    run.start({player(1, Side::red), player(2, Side::blue)}, false);
    run.host.files.finish();  // the file is made
    run.load_all();
    const auto records_on_disk = [&] {
        brn::Recording recording;
        std::string error;
        const std::optional<eng::Bytes> file = eng::read_file(run.recording_path);
        EXPECT_TRUE(file && brn::read_recording(*file, recording, error)) << error;
        return recording.records.size();
    };
    run.run(29);
    EXPECT_EQ(records_on_disk(), 0u);
    ASSERT_EQ(run.host.recordings.size(), 1u) << "listed once, as it opened";
    run.run(2);
    EXPECT_GT(records_on_disk(), 0u);
    ASSERT_EQ(run.host.recordings.size(), 2u);
    EXPECT_TRUE(run.host.recordings.back().live);
    EXPECT_GE(run.host.recordings.back().seconds, 30u);
}

// Where each block of a whole file begins, the end mark's place last.
std::vector<size_t> block_starts(const eng::Bytes& file) {
    eng::net::Reader reader(file);
    brn::RecordingHeader header;
    EXPECT_TRUE(brn::read_recording_header(reader, header));
    std::vector<size_t> starts;
    while (reader.remaining() >= 8) {
        starts.push_back(file.size() - reader.remaining());
        if (reader.read_u32() == 0) break;
        reader.read_view(reader.read_u32());
    }
    return starts;
}

TEST(RecordingWrites, AFileTakenAtAnyMomentIsItsHeaderAndWholeBlocks) {
    test::TempFolder folder;
    const std::filesystem::path path = folder / "3.replay";
    brns::RecordingFiles files;
    brns::RecordingFile file(files);
    std::vector<eng::Bytes> messages;
    std::atomic<bool> writing = true;
    std::vector<std::string> faults;
    size_t taken = 0;
    // A killed server leaves the file as it is at that moment: so it is read over and over while it is written.
    std::thread reader([&] {
        while (writing) {
            const std::optional<eng::Bytes> now = eng::read_file(path);
            if (!now) continue;
            ++taken;
            brn::Recording recording;
            std::string error;
            if (!brn::read_recording(*now, recording, error) || !error.empty()) {
                faults.push_back("at " + std::to_string(now->size()) + " bytes: " + error);
            }
        }
    });

    std::mt19937 random(3);
    file.open(path, {.match = 3, .server_name = "s", .start_message = {78}});
    for (uint32_t tag = 0; tag < 1200; ++tag) {
        // Repetitive messages pack; noise is stored as it is. A few are larger than a block.
        eng::Bytes& message = messages.emplace_back(tag % 997 == 5 ? 300'000 : random() % 400);
        const bool noise = (tag / 100) % 2 == 1;
        std::generate(message.begin(), message.end(), [&] { return static_cast<uint8_t>(noise ? random() : tag); });
        file.write(tag, message);
        if (tag % 20 == 19) file.flush();
    }
    file.close();
    files.finish();
    writing = false;
    reader.join();
    EXPECT_EQ(faults, std::vector<std::string>{});
    EXPECT_GT(taken, 0u);

    const eng::Bytes whole = eng::read_file(path).value();
    const std::vector<size_t> starts = block_starts(whole);
    ASSERT_GT(starts.size(), 50u);
    // Cut at each block's start, inside its lengths, just past them and in its middle: the whole blocks before it and
    // nothing of it; a file without end mark is never complete.
    size_t records = 0;
    for (size_t block = 0; block + 1 < starts.size(); ++block) {
        const size_t start = starts[block];
        for (const size_t cut : {start, start + 3, start + 8, (start + starts[block + 1]) / 2, starts[block + 1] - 1}) {
            brn::Recording recording;
            std::string error;
            ASSERT_TRUE(brn::read_recording(eng::ByteSpan(whole).first(cut), recording, error)) << cut;
            EXPECT_EQ(error, "") << cut;
            EXPECT_FALSE(recording.complete) << cut;
            ASSERT_EQ(recording.records.size(), records) << "cut at " << cut << " in block " << block;
        }
        brn::Recording through;
        std::string error;
        brn::read_recording(eng::ByteSpan(whole).first(starts[block + 1]), through, error);
        records = through.records.size();
    }
    brn::Recording recording;
    std::string error;
    ASSERT_TRUE(brn::read_recording(whole, recording, error));
    EXPECT_TRUE(recording.complete);
    ASSERT_EQ(recording.records.size(), messages.size());
    for (uint32_t tag = 0; tag < messages.size(); ++tag) {
        ASSERT_EQ(recording.records[tag].tag, tag);
        ASSERT_EQ(recording.records[tag].bytes, messages[tag]) << tag;
    }
}

// The server gathers a block on its tick and packs it on the writer's thread; the file must come out as the plain
// writer makes it, so that a recording reads the same whichever way it was written.
TEST(RecordingWrites, TheServersFileIsTheWritersByteForByte) {
    test::TempFolder folder;
    const brn::RecordingHeader header{.match = 4, .server_name = "s", .start_message = {78}};
    brns::RecordingFiles files;
    brns::RecordingFile file(files);
    brn::RecordingWriter writer;
    file.open(folder / "server.replay", header);
    ASSERT_TRUE(writer.open(folder / "plain.replay", header));
    std::mt19937 random(4);
    for (uint32_t tag = 0; tag < 2000; ++tag) {
        eng::Bytes message(tag == 700 ? 300'000 : random() % 900);
        std::generate(message.begin(), message.end(), [&] { return static_cast<uint8_t>(random() % 5); });
        file.write(tag, message);
        writer.write(tag, message);
    }
    file.close();
    files.finish();
    writer.close();

    const eng::Bytes written = eng::read_file(folder / "server.replay").value();
    EXPECT_EQ(written, eng::read_file(folder / "plain.replay").value());
    // Every block but the last was written once its records filled it.
    const std::vector<size_t> starts = block_starts(written);
    ASSERT_GT(starts.size(), 4u);
    for (size_t block = 0; block + 2 < starts.size(); ++block) {
        eng::net::Reader reader(eng::ByteSpan(written).subspan(starts[block]));
        EXPECT_GE(reader.read_u32(), brn::recording_block_bytes) << block;
    }
}

}  // namespace
