// The recordings kept on this PC: finding them, their memos, keeping a download, and the list merged with the
// server's.
#include <gtest/gtest.h>

#include "Common/Protocol/MatchFlow.h"
#include "Common/Protocol/Recording.h"
#include "Engine/Core/Files.h"
#include "Game/Screens/Recordings/LocalRecordings.h"
#include "Tests/Support/TempFolder.h"

namespace brn {
namespace {

// The list takes the map, the mode and the number of soldiers out of the encoded start message, so
// it has to be a real one: three default soldiers, mode 2 and the map "missile".
RecordingHeader header_of(uint32_t match, uint64_t started, std::string server) {
    proto::MatchStart start;
    start.settings.map = "missile";
    start.settings.mode = static_cast<GameMode>(2);
    start.soldiers.resize(3);
    RecordingHeader header;
    header.match = match;
    header.started = started;
    header.server_name = std::move(server);
    header.start_message = proto::encode_match_start(start);
    return header;
}

// Writes a complete recording with a single three-byte message. A failed ASSERT leaves only this
// helper and not the calling test, and GoogleTest allows it here because the function returns
// void. The close comes before any scan, so that the file is finished when it is read.
void write_recording(const std::filesystem::path& path, uint32_t match, uint64_t started, std::string server) {
    RecordingWriter writer;
    ASSERT_TRUE(writer.open(path, header_of(match, started, std::move(server))));
    writer.write(10, eng::Bytes{1, 2, 3});
    writer.close();
}

// The map, the size and the outcome differ from what a local file gives, so a merged row shows
// which side each value came from.
proto::RecordingRow server_row(uint32_t match, uint64_t started) {
    proto::RecordingRow row;
    row.match = match;
    row.started = started;
    row.map = "tunnel";
    row.seconds = 125;
    row.players = 8;
    row.bytes = 4000;
    row.side = Side::blue;
    row.outcome = proto::MatchOutcome::won;
    return row;
}

// GoogleTest builds a new fixture for each test, so each starts with its own folder and an empty
// state.
class LocalRecordingsTest : public testing::Test {
protected:
    test::TempFolder folder;
    RecordingsState state;
};

TEST_F(LocalRecordingsTest, AnyFileEndingInReplayIsARecording) {
    write_recording(folder / "100_7.replay", 7, 100, "Night");
    write_recording(folder / "renamed.replay", 8, 200, "Night");
    // Of the five files two are listed. This one is all name and no extension to std::filesystem,
    // the next has its ending in capitals, and the last has the right ending but no readable
    // header.
    write_recording(folder / ".replay", 9, 300, "Night");
    write_recording(folder / "other.REPLAY", 10, 400, "Night");
    eng::write_text_file(folder / "broken.replay", "not a recording");

    scan_local_recordings(state, folder.path());
    EXPECT_TRUE(state.local_current);
    ASSERT_EQ(state.local.size(), 2u);
    // With no server list the rows are the local ones, newest first: the match started at 200
    // stands before the one started at 100, though its file was renamed.
    std::vector<RecordingEntry> rows = merge_recordings(state.local, std::nullopt, "");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].match, 8u);
    EXPECT_EQ(rows[1].match, 7u);
    const RecordingEntry& local = rows[1];
    EXPECT_EQ(local.server_name, "Night");
    EXPECT_EQ(local.map, "missile");
    EXPECT_EQ(local.mode, 2);
    EXPECT_EQ(local.soldiers, 3u);
    // A row known only from its file shows no length and no outcome, hence 0 seconds and the text
    // "Saved".
    EXPECT_EQ(local.seconds, 0u);
    EXPECT_EQ(local.bytes, std::filesystem::file_size(folder / "100_7.replay"));
    EXPECT_STREQ(local.result_text(), "Saved");
    EXPECT_EQ(local.local_path, folder / "100_7.replay");
}

TEST_F(LocalRecordingsTest, TheServersListAndThisPCsMerge) {
    write_recording(folder / "100_7.replay", 7, 100, "Night");
    write_recording(folder / "100_5.replay", 5, 100, "Dawn");
    write_recording(folder / "500_7.replay", 7, 500, "Dawn");
    scan_local_recordings(state, folder.path());
    const std::vector<proto::RecordingRow> server = {server_row(7, 100), server_row(6, 100)};

    // The last argument names the server that the given rows belong to. Three local files and two
    // server rows make four rows, because match 7 of Night is in both. The newest, started at 500,
    // comes first.
    const std::vector<RecordingEntry> rows = merge_recordings(state.local, server, "Night");
    ASSERT_EQ(rows.size(), 4u);
    // The same match of the same server is one row; the same number from another server is a row of its own.
    EXPECT_EQ(rows[0].server_name, "Dawn");
    EXPECT_EQ(rows[0].match, 7u);
    EXPECT_EQ(rows[1].server_name, "Night");
    EXPECT_EQ(rows[1].match, 7u);
    EXPECT_TRUE(rows[1].on_server);
    // The merged row carries the path of the local file together with the outcome and the size
    // from the server, 4000 bytes.
    EXPECT_EQ(rows[1].local_path, folder / "100_7.replay");
    EXPECT_STREQ(rows[1].result_text(), "Won");
    EXPECT_EQ(rows[1].bytes, 4000u);
    // Equal start times keep the server's order, then this PC's.
    EXPECT_EQ(rows[2].match, 6u);
    EXPECT_EQ(rows[3].server_name, "Dawn");
    EXPECT_EQ(rows[3].match, 5u);
    // Both rows are match 7, so the key has to take in more than the match number.
    EXPECT_NE(key_of(rows[0]), key_of(rows[1]));
}

TEST_F(LocalRecordingsTest, MemosAreKeptByServerAndMatch) {
    RecordingEntry entry;
    // The line break is dropped from the key. The third memo below is stored under this key and
    // comes back from the file unharmed.
    entry.server_name = "Night\nfall";
    entry.match = 12;
    EXPECT_EQ(entry.memo_key(), "Nightfall#12");

    state.memos["Night#12"] = "A close one; # and // survive";
    state.memos["Dawn#3"] = "";
    state.memos[entry.memo_key()] = "Second";
    ASSERT_TRUE(save_memos(state, folder.path()));
    const std::string file = eng::read_text_file(folder / "memos.cfg").value_or("");
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // file begins with the heading.
    EXPECT_EQ(file.rfind("# Brannoch: your notes on your recordings.\n", 0), 0u);
    EXPECT_EQ(file.find("Dawn#3"), std::string::npos) << "an empty memo is left out";

    // The scan reads the memos too, even though this folder holds no recording they could belong
    // to.
    RecordingsState reread;
    scan_local_recordings(reread, folder.path());
    EXPECT_EQ(reread.memos,
              (RecordingMemos{{"Night#12", "A close one; # and // survive"}, {"Nightfall#12", "Second"}}));
}

TEST_F(LocalRecordingsTest, AMemoFileThatCannotBeWrittenIsReported) {
    // A plain file has the name that the folder would need, so nothing can be created beneath it.
    eng::write_text_file(folder / "blocked", "a file where the folder should be");
    state.memos["Night#1"] = "kept?";
    EXPECT_FALSE(save_memos(state, folder / "blocked"));
}

TEST_F(LocalRecordingsTest, KeepingADownloadWritesItAsItCame) {
    const std::filesystem::path source = folder / "source.bin";
    write_recording(source, 42, 1700000000, "Night");
    const eng::Bytes bytes = eng::read_file(source).value();
    // This folder does not exist yet; keeping the first recording has to create it.
    const std::filesystem::path replays = folder / "replays";

    // Set by hand so that the change back to false can be seen. It marks the list as out of date,
    // and the listing below then finds the file although no scan was called here.
    state.local_current = true;
    ASSERT_TRUE(keep_recording(state, bytes, replays));
    EXPECT_FALSE(state.local_current);
    EXPECT_EQ(eng::read_file(replays / "1700000000_42.replay"), bytes);
    // The file name is made of the start time and the match number, so keeping the same recording
    // twice writes to one name and leaves one row.
    ASSERT_TRUE(keep_recording(state, bytes, replays));
    const std::vector<RecordingEntry> rows = list_recordings(state, std::nullopt, "", replays);
    EXPECT_EQ(rows.size(), 1u);

    // Bytes that do not parse as a recording are refused.
    EXPECT_FALSE(keep_recording(state, eng::Bytes{'n', 'o'}, replays));
}

TEST_F(LocalRecordingsTest, RowTexts) {
    RecordingEntry entry;
    entry.on_server = true;
    // The outcome 0 reads "Lost" and 3 has no text of its own. The row is marked as being on the
    // server, since a purely local one would read "Saved".
    entry.result = 0;
    EXPECT_STREQ(entry.result_text(), "Lost");
    EXPECT_EQ(entry.result_color(), 0xff5468ecu);
    entry.result = 3;
    EXPECT_STREQ(entry.result_text(), "-");
    // 125 seconds are 2 times 60 and 5 over, with the seconds padded to two digits. A date of 0
    // counts as unknown.
    EXPECT_EQ(format_minutes_seconds(125), "2m 05s");
    EXPECT_EQ(date_text(0), "-");
}

}  // namespace
}  // namespace brn
