// channels.cfg read, repaired and written back, and the defaults that stand in for a file without channels.
#include <gtest/gtest.h>

#include "Engine/Core/Files.h"
#include "Server/Lobby/Channels.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TempFolder.h"

namespace brns {
namespace {

// The tests put a channels.cfg in a temporary folder, or leave it out, load it, and compare the
// channels served with what is then on disk. Loading takes the path and the highest capacity a
// channel may have, and falls back to thirteen defaults when the file gives no channel. A missing
// file is written at once, while one that gave nothing stays untouched until advance saves an
// edit, and is then first kept as channels.cfg.bad.
constexpr uint32_t slots = 512;

TEST(Channels, AMissingFileGetsTheDefaultsWrittenThereAndReadsBackTheSame) {
    const test::TempFolder folder;
    Channels first;
    first.load(folder / "channels.cfg", 100);
    ASSERT_EQ(first.list().size(), 13u);
    EXPECT_EQ(first.list()[0].name, "Training Room (ch 1)");
    EXPECT_EQ(first.list()[12].name, "Free Channel (ch 13)");
    // The defaults take their capacity from the limit given to load, here 100.
    EXPECT_EQ(first.list()[0].capacity, 100);
    Channels second;
    second.load(folder / "channels.cfg", 100);
    EXPECT_EQ(second.list(), first.list());

    Channels unkept;
    // With an empty path there is no file to read or write, and the defaults are served all the
    // same.
    unkept.load({}, slots);
    EXPECT_EQ(unkept.list().size(), 13u);
}

TEST(Channels, RepairsWhatItCanAndWritesItBackInItsOwnWords) {
    const test::TempFolder folder;
    const std::filesystem::path path = folder / "channels.cfg";
    // Nearly every line needs some repair: version 0 becomes 1, capacity 0 is raised to 1, 99999
    // is cut to slots, and the second channel with id 3 gives way to the first. Section names are
    // read in either case.
    ASSERT_TRUE(eng::write_text_file(path,
                                     "version = 0\n"
                                     "[channel]\nid = 3\nname = Lounge\nkind = Officers\ncapacity = 0\n"
                                     "modes = tdm, Team Battle, nonsense\nmin_kd = 1.2\norder = 9\n"
                                     "[Channel]\nid = 3\nname = Second three\n"
                                     "[channel]\nid = 5\nname = Big\ncapacity = 99999\n"));
    Channels channels;
    channels.load(path, slots);
    ASSERT_EQ(channels.list().size(), 2u);
    EXPECT_EQ(channels.version(), 1u);
    // Big gives no order, so its id 5 is used, while Lounge goes by its order 9 and not by its
    // lower id 3.
    const brn::ChannelConfig& big = channels.list()[0];  // order 5 sorts before order 9
    EXPECT_EQ(big.name, "Big");
    EXPECT_EQ(big.capacity, slots);
    const brn::ChannelConfig& lounge = channels.list()[1];
    EXPECT_EQ(lounge.name, "Lounge");
    EXPECT_EQ(lounge.kind, brn::ChannelKind::officers);
    EXPECT_EQ(lounge.capacity, 1);
    // One bit each for tdm and Team Battle; the unknown word adds none.
    EXPECT_EQ(lounge.modes, 0b11);

    // The version written is the one passed in, 4, and not the 1 that was loaded.
    ASSERT_TRUE(save_channels(path, channels.list(), 4));
    const std::string text = eng::read_text_file(path).value_or("");
    EXPECT_TRUE(text.starts_with("# This server's channels."));
    EXPECT_NE(text.find("kind = NCO & Officers Lounge"), std::string::npos);
    // Modes are written as codes in a fixed order, although the file named tdm first.
    EXPECT_NE(text.find("modes = TB,TDM"), std::string::npos);
    EXPECT_NE(text.find("min_kd = 1.20"), std::string::npos);
    // Big sets no min_kd, and an unset limit is left out of the file instead of being written as
    // zero.
    EXPECT_EQ(text.find("min_kd = 0"), std::string::npos);
    EXPECT_NE(text.find("version = 4"), std::string::npos);
}

TEST(Channels, AFileThatStandsButServesNothingIsNeverWrittenOver) {
    const test::TempFolder folder;
    // The only section has an id below 1, so leaving it out leaves no channel at all.
    const std::string bad = "[channel]\nid = 0\nname = Zero\n";
    ASSERT_TRUE(eng::write_text_file(folder / "channels.cfg", bad));
    // A folder under the file's name exists but cannot be read as text.
    std::filesystem::create_directories(folder / "folder.cfg");

    const test::LogCapture log;
    Channels channels;
    channels.load(folder / "channels.cfg", slots);
    EXPECT_EQ(channels.list().size(), 13u);
    EXPECT_TRUE(log.contains("Channels: [channel] 0 in "));
    EXPECT_TRUE(log.contains("A channel's number is 1 to 64. (left out)"));
    // The text must stay exactly as it was, so that its owner can still mend it.
    EXPECT_EQ(eng::read_text_file(folder / "channels.cfg").value_or(""), bad);

    channels.load(folder / "folder.cfg", slots);
    EXPECT_EQ(channels.list().size(), 13u);
    EXPECT_TRUE(log.contains("has no usable channels (it cannot be read)"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "folder.cfg"));
}

TEST(Channels, AFileThatServedNothingIsKeptAsideBeforeTheFirstEditIsWritten) {
    const test::TempFolder folder;
    const std::filesystem::path path = folder / "channels.cfg";
    // The heading is never closed, which spoils the file as a whole and not just one channel.
    const std::string bad = "version = 9\n[channel\nid = 3\n";
    ASSERT_TRUE(eng::write_text_file(path, bad));
    Channels channels;
    channels.load(path, slots);

    // Where the old file cannot be kept, it stays as it is and the edit counts as unsaved.
    std::filesystem::create_directories(folder / "channels.cfg.bad" / "in the way");
    // The folder now standing at channels.cfg.bad is not empty, so the old file cannot take its
    // place, and nothing may be written over channels.cfg.
    EXPECT_FALSE(channels.advance(path));
    EXPECT_EQ(eng::read_text_file(path).value_or(""), bad);

    std::filesystem::remove_all(folder / "channels.cfg.bad");
    EXPECT_TRUE(channels.advance(path));
    EXPECT_EQ(eng::read_text_file(folder / "channels.cfg.bad").value_or(""), bad);
    EXPECT_NE(eng::read_text_file(path).value_or("").find("Free Channel (ch 13)"), std::string::npos);
    // Kept aside once: the next edit writes over the file it wrote itself.
    EXPECT_TRUE(channels.advance(path));
    // A second move would have replaced the owner's text with the file advance had just written.
    EXPECT_EQ(eng::read_text_file(folder / "channels.cfg.bad").value_or(""), bad);
}

// Case, blanks at the ends and the way words are joined make no difference, and a name that
// matches no kind reads as free.
TEST(Channels, KindsReadByFullNameShortNameOrNotAtAll) {
    const std::pair<const char*, brn::ChannelKind> cases[] = {
        {"NCO & Officers Lounge", brn::ChannelKind::officers},
        {"nco_officers_lounge", brn::ChannelKind::officers},
        {" CLAN WAR ", brn::ChannelKind::clan_war},
        {"clanwar", brn::ChannelKind::clan_war},
        {"sharpshooter", brn::ChannelKind::sharpshooter},
        {"Training", brn::ChannelKind::training},
        {"staff", brn::ChannelKind::staff},
        {"party", brn::ChannelKind::free},
    };
    for (const auto& [text, kind] : cases)
        EXPECT_EQ(parse_channel_kind(text), kind) << text;
}

}  // namespace
}  // namespace brns
