// Recordings: whole, cut short, damaged and forged.
#include "Common/Protocol/Recording.h"

#include <random>

#include "Engine/Core/Files.h"
#include "Tests/Common/Protocol/WireText.h"
#include "Tests/Support/TempFolder.h"

namespace brn {
namespace {

using eng::Bytes;
using test::wire;

// Writes recordings to a temporary folder, then reads them back whole, shortened or altered byte
// by byte. The expected bytes are spelled out as wire text, so the writer and the reader are
// checked against a fixed layout and not just against each other. The fixture's read() leaves its
// outcome in `recording` and `error`, which the tests inspect after it. A usable header makes
// read() succeed even when a later block is bad; the error text and `complete` tell the rest.
const RecordingHeader sample_header = {
    .match = 7, .started = 9, .server_name = "n", .start_message = {78, 1}, .manifest = "m", .packs = {"p"}};
// The part that versions 1 and 2 share. The manifest and the pack names follow it in version 2
// alone.
const std::string common_wire = " 1B000000 07000000 0900000000000000 'n'128 02000000 4E01 ";
const std::string header_wire = "42524E52 02000000" + common_wire + "'m'64 0100 'p'96 ";
const std::string end_mark = " 00000000 00000000";
const std::string damaged_text = "A block of the recording is damaged.";

class RecordingTest : public testing::Test {
protected:
    Bytes file() const { return eng::read_file(path).value(); }
    bool read(const Bytes& bytes) { return read_recording(bytes, recording, error); }

    // Two blocks of one record each. Gives the offset of the second.
    size_t write_two_blocks() {
        EXPECT_TRUE(writer.open(path, sample_header));
        writer.write(10, Bytes(500, 1));
        writer.flush();
        // The flush ends the first block, so the count of bytes written so far is the offset at
        // which the second one starts.
        const size_t second_block = writer.bytes_written();
        writer.write(20, Bytes(500, 2));
        writer.close();
        return second_block;
    }

    test::TempFolder folder;
    // Nothing in the fixture makes "new folder", so open() has to. The path is built from
    // `folder`, which must stay declared above it.
    const std::filesystem::path path = folder / "new folder" / "match.replay";
    RecordingWriter writer;
    Recording recording;
    std::string error;
};

TEST_F(RecordingTest, AnEmptyOneIsItsHeaderAndTheEndMark) {
    // The temporary writer is destroyed at the end of this statement, and that alone must put the
    // end mark in the file.
    EXPECT_TRUE(RecordingWriter().open(path, sample_header));
    EXPECT_EQ(file(), wire(header_wire + end_mark));

    ASSERT_TRUE(read(file()));
    EXPECT_TRUE(recording.complete);
    EXPECT_TRUE(recording.records.empty());
    EXPECT_EQ(recording.header.start_message, sample_header.start_message);
    EXPECT_EQ(recording.header.packs, sample_header.packs);
}

TEST_F(RecordingTest, RecordsComeBackInOrderAcrossBlocks) {
    std::mt19937 random(1);
    std::vector<Bytes> messages;
    ASSERT_TRUE(writer.open(path, sample_header));
    for (uint32_t tag = 0; tag < 600; ++tag) {
        // One message of 300,000 bytes stands among short ones, some of which may be empty. The
        // reference is used up before the next emplace_back can move the vector's elements.
        Bytes& message = messages.emplace_back(tag == 100 ? 300'000 : random() % 1500);
        std::generate(message.begin(), message.end(), [&] { return static_cast<uint8_t>(random() % 7); });
        writer.write(tag, message);
    }
    // Full blocks are on the disk while the match still runs.
    EXPECT_EQ(file().size(), writer.bytes_written());
    ASSERT_TRUE(read(file()));
    EXPECT_GT(recording.records.size(), 100u);
    EXPECT_FALSE(recording.complete);

    writer.close();
    ASSERT_TRUE(read(file()));
    EXPECT_TRUE(recording.complete);
    ASSERT_EQ(recording.records.size(), messages.size());
    for (uint32_t tag = 0; tag < messages.size(); ++tag) {
        ASSERT_EQ(recording.records[tag].tag, tag);
        ASSERT_EQ(recording.records[tag].bytes, messages[tag]);
    }
}

TEST_F(RecordingTest, ACutFileKeepsItsWholeBlocks) {
    const size_t second_block = write_two_blocks();
    const Bytes whole = file();
    const size_t blocks_end = whole.size() - wire(end_mark).size();
    for (size_t size = 0; size < whole.size(); ++size) {
        const bool has_header = size >= wire(header_wire).size();
        ASSERT_EQ(read(Bytes(whole.begin(), whole.begin() + size)), has_header) << size;
        EXPECT_EQ(error, has_header ? "" : "Not a match recording.");
        EXPECT_FALSE(recording.complete);
        // Each comparison counts as 0 or 1: a block's record appears once the cut lies at or past
        // that block's end. Even a partial end mark does not make the recording complete.
        EXPECT_EQ(std::ssize(recording.records), (size >= second_block) + (size >= blocks_end)) << size;
    }
}

TEST_F(RecordingTest, DamageNeverPassesForARecord) {
    const size_t second_block = write_two_blocks();
    const Bytes whole = file();
    // Skips the block's two lengths of four bytes and flips one bit in each stored byte. The first
    // block's record must survive, and the intact end mark must not make the recording complete.
    for (size_t at = second_block + 8; at < whole.size() - wire(end_mark).size(); ++at) {
        Bytes damaged = whole;
        damaged[at] ^= 0x01;
        ASSERT_TRUE(read(damaged));
        EXPECT_EQ(error, damaged_text) << at;
        EXPECT_EQ(recording.records.size(), 1u);
        EXPECT_FALSE(recording.complete);
    }
}

TEST_F(RecordingTest, ABlockMustInflateToExactlyItsLength) {
    const size_t second_block = write_two_blocks();
    for (const int change : {-1, +1}) {
        Bytes forged = file();
        // The block inflates to 508 bytes: tag, length and 500 of message. That is 01FC, so the
        // low byte becomes FB or FD without a carry.
        forged[second_block] = static_cast<uint8_t>(forged[second_block] + change);
        ASSERT_TRUE(read(forged));
        EXPECT_EQ(error, damaged_text);
    }
}

TEST_F(RecordingTest, ReadingStopsAtTheLimitsOfMemory) {
    ASSERT_TRUE(read(wire(header_wire + "01000004 01000000 00" + end_mark)));  // a block of 64 MiB and one byte
    EXPECT_FALSE(recording.complete);
    EXPECT_EQ(error, "");

    write_two_blocks();
    // One block inflates to 508 bytes and both to 1016, so a limit of 600 admits just the first.
    ASSERT_TRUE(read_recording(file(), recording, error, 600));
    EXPECT_FALSE(recording.complete);
    EXPECT_EQ(recording.records.size(), 1u);
}

// Equal lengths mark a block stored without compression. Here both are 12, or 18 bytes: two
// records of nine. The second claims two bytes where one is left, so it is dropped, yet the
// recording still counts as complete.
TEST_F(RecordingTest, ReadsTheFirstVersionAndStoredBlocks) {
    // The block's second record claims more than the block holds.
    ASSERT_TRUE(read(wire("42524E52 01000000" + common_wire +
                          "12000000 12000000  05000000 01000000 4F  06000000 02000000 4F" + end_mark)));
    EXPECT_TRUE(recording.complete);
    EXPECT_EQ(recording.header.match, 7u);
    ASSERT_EQ(recording.records.size(), 1u);
    EXPECT_EQ(recording.records[0].tag, 5u);
}

TEST_F(RecordingTest, RefusesForeignHeaders) {
    // Each header has one thing wrong: the mark, version 0, version 3, 65 packs, a pack name of 97
    // bytes, and a start message longer than the file.
    const std::string headers[] = {
        "42524E31 02000000" + common_wire + "00 0000",
        "42524E52 00000000" + common_wire + "00 0000",
        "42524E52 03000000" + common_wire + "00 0000",
        "42524E52 02000000" + common_wire + "00 4100" + std::string(2 * 65, '0'),
        "42524E52 02000000" + common_wire + "00 0100 '" + std::string(97, 'k') + "'97",
        "42524E52 02000000 1B000000 07000000 0900000000000000 00 FFFFFFFF",
    };
    for (const std::string& header : headers) {
        EXPECT_FALSE(read(wire(header + end_mark))) << header;
    }
}

TEST_F(RecordingTest, ALongServerNameIsCutSoThatTheFileStaysReadable) {
    ASSERT_TRUE(writer.open(path, {.server_name = std::string(300, 'n'), .packs = std::vector<std::string>(70, "p")}));
    RecordingHeader header;
    // The writer is still open, so the header must reach the disk during open(). The 70 packs are
    // cut to 64, the number the reader accepts.
    ASSERT_TRUE(read_recording_header_file(path, header));
    EXPECT_EQ(header.server_name, std::string(128, 'n'));
    EXPECT_EQ(header.packs.size(), 64u);
}

TEST_F(RecordingTest, AFileThatCannotBeMadeIsReported) {
    // A folder cannot be opened as a file. Writing and flushing after the failure must do nothing.
    EXPECT_FALSE(writer.open(folder.path(), sample_header));
    writer.write(1, Bytes(300'000));
    writer.flush();
    EXPECT_EQ(writer.bytes_written(), 0u);
    EXPECT_FALSE(read_recording_header_file(path, recording.header));
}

}  // namespace
}  // namespace brn
