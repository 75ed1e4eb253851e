// Layout files, sprite lists, map names and clan mark sheets.
#include <gtest/gtest.h>

#include "Data/Images/Png.h"
#include "Data/Lobby/ClanMarks.h"
#include "Data/Lobby/Layout.h"
#include "Data/Lobby/LobbyAtlas.h"
#include "Data/Lobby/LobbyText.h"
#include "Data/Lobby/MapNames.h"
#include "Engine/Core/Encoding.h"
#include "Tests/Support/DataFolder/DataFolder.h"

namespace qv {
namespace {

using test::LibraryKind;
using test::text_file;

// Holds the irregular spellings that the parser has to accept: a key before the first block, a
// comment mark inside quotes, a word after a quoted value, a key without a value, a number with a
// sign and a unit, a comment glued to a number, and loose words between blocks.
constexpr std::string_view page_text = R"(*STRAY 1
*PAGE
{
    *BUTTON // join the room
    {
        *ID 7
        *TEXT "two words // kept" second
        *TEXT
        *COMMON { *ID +19px
                  *RECT 1 -2 30 40// a comment
                  *LOST { } }
        *CHILD { *DROPPED 1
                 *TEXT{*ID 19} }
    }
    stray words *LISTBOX { *SCROLLID }
})";

// A COMMON block gives its keys to the block around it, and a CHILD block gives it its inner
// blocks. Neither becomes a node itself, so the button ends up with one child. The block inside
// COMMON and the key directly inside CHILD are dropped.
TEST(Layout, BlocksKeysAndComments) {
    const LayoutNode page = parse_layout(page_text).value();
    ASSERT_EQ(page.children.size(), 2u);
    const LayoutNode& button = page.children[0];
    EXPECT_EQ(button.comment, "join the room");
    // The empty TEXT key further down does not replace this value.
    EXPECT_EQ(button.get_text("TEXT"), "two words // kept");
    // The fallback of -5 differs from the 1 in the text, so getting it back proves that the key
    // was dropped.
    EXPECT_EQ(button.get_int("DROPPED", -5), -5);
    int left = 0, top = 0, right = 0, bottom = 0;
    ASSERT_TRUE(button.rect(left, top, right, bottom));
    EXPECT_EQ((std::vector{left, top, right, bottom}), (std::vector{1, -2, 30, 40}));

    ASSERT_EQ(button.children.size(), 1u);
    // The button and the text inside it both have ID 19; the outer one is found first. Its 19 is
    // read from "+19px" in COMMON and stands in place of the 7 given before. The kind narrows the
    // search, and its letter case counts.
    EXPECT_EQ(page.find(19), &button);
    EXPECT_EQ(page.find(19, "TEXT"), &button.children[0]);
    EXPECT_EQ(page.find(19, "text"), nullptr);
    EXPECT_TRUE(page.children[1].values.contains("SCROLLID"));
    // Compares two written forms, not the source text, whose comments and loose words need not
    // survive. What the writer produces has to parse and be written again without any change.
    EXPECT_EQ(write_layout(parse_layout(write_layout(page)).value()), write_layout(page));
}

TEST(Layout, TheRootAndMalformedText) {
    // A lone top block is itself the root. Two of them are gathered under a root as its children;
    // the surplus closing brace between them is skipped, and the missing one at the end is
    // forgiven.
    EXPECT_EQ(parse_layout("*A { }").value().kind, "A");
    EXPECT_EQ(parse_layout("*A { } } *B {").value().children.size(), 2u);
    // A brace after a word without '*' opens no block, and text without any block is refused.
    EXPECT_FALSE(parse_layout("*KEY 1\nword {}"));
    // Starts just after the first brace, so the PAGE block is open at each length. Wherever the
    // text then breaks off, in a quote, a key or a comment, it still parses.
    for (size_t size = page_text.find('{') + 1; size < page_text.size(); ++size) {
        EXPECT_TRUE(parse_layout(page_text.substr(0, size))) << size;
    }

    std::string bottomless;
    for (int level = 0; level < 100'000; ++level) {
        bottomless += "*A {";
    }
    const LayoutNode root = parse_layout(bottomless).value();
    // The count starts with the root, so 65 means 64 levels below it. Deeper blocks are cut
    // without failing the parse. The bound matters after parsing too, because destroying nested
    // nodes goes one call deeper for each level.
    int depth = 1;
    for (const LayoutNode* node = &root; !node->children.empty(); node = &node->children.front()) {
        ++depth;
    }
    EXPECT_EQ(depth, 65);
}

TEST(LobbyText, KoreanBecomesUtf8) {
    test::DataFolder data;
    // The second character, 8C 63, lies outside plain EUC-KR and needs the wider code page 949.
    // Its second byte is also the ASCII letter c, so both bytes have to be taken together.
    data.add(LibraryKind::lobby, {text_file("ui/page1.txt", "*TEXT { *TEXT \"\xC7\xD1\x8C\x63\" }"),
                                  text_file("broken.txt", "a\xC7\xD1-\xC7")});
    // The file is found without its folder or extension and whatever the letter case.
    EXPECT_EQ(read_layout(data.assets, "Page1").value().get_text("TEXT"), "\xED\x95\x9C\xEB\x98\xA0");
    // The plain text reader puts one question mark for a whole two-byte character, and one for a
    // lead byte that has no partner.
    EXPECT_EQ(read_lobby_text(data.assets, "Broken.txt"), "a?-?");
    EXPECT_FALSE(read_layout(data.assets, "Page2.txt"));
}

TEST(MapNames, RowsSurviveWritingAndJunkIsSkipped) {
    const std::vector<MapName> rows = {{8, "silo", "The Silo", "Take it.\nHold it.", "", "Defend."}, {9, "train"}};
    // The junk is a header row, an empty line and a number without a name. The first real row has
    // a line feed inside a text and an empty field before the last one; both have to survive, or
    // the later fields would shift.
    EXPECT_EQ(parse_map_names("id\tname\r\n\n3\n" + write_map_names(rows)), rows);
}

TEST(LobbyAtlas, SpritesAreFoundByNameAndSheet) {
    test::DataFolder data;
    LobbyAtlas atlas;
    EXPECT_FALSE(atlas.load(data.assets));
    const AtlasSprite join = {"Join_1", 0, 1, 2, 30, 40};
    // The sheets are added in the order b, a but numbered by name, so a.spr comes first. Its row
    // with too few numbers and its row of height 0 give no sprite, which leaves one sprite from
    // each list.
    data.add(LibraryKind::lobby, {text_file("b.spr", write_sprite_list("b sheet.tga", {&join, 1})),
                                  text_file("a.spr", "a.bmp\r\njoin_1,0,0,8,8\r\nshort,1,2\nflat,0,0,8,0\n")});
    ASSERT_TRUE(atlas.load(data.assets));
    EXPECT_EQ(atlas.sprites().size(), 2u);
    EXPECT_EQ(atlas.sheets().at(1).file, "b sheet.tga");
    // Without a sheet the first sheet's sprite wins, 8 high. With sheet "B" the height is 40 - 2 =
    // 38. Names of sprites and sheets match in any letter case, and an unknown sheet finds nothing
    // even though the sprite exists elsewhere.
    EXPECT_EQ(atlas.find_sprite("JOIN_1")->height(), 8);
    EXPECT_EQ(atlas.find_sprite("join_1", "B")->height(), 38);
    EXPECT_EQ(atlas.find_sprite("join_1", "c"), nullptr);
}

TEST(Zip, AnotherWritersDeflatedFileIsReadAndDamageIsNoticed) {
    // Made by Python's zipfile: the folder "a/", and "a/b.txt" holding "clan " twenty times.
    constexpr std::string_view hex =
        "504b03041400000000000000210000000000000000000000000002000000612f504b030414000000080000002100544208780a000000"
        "6400000007000000612f622e7478744bce49cc5348a62d0100504b010214031400000000000000210000000000000000000000000002"
        "0000000000000000000000800100000000612f504b0102140314000000080000002100544208780a0000006400000007000000000000"
        "0000000000800120000000612f622e747874504b05060000000002000200650000004f0000000000";
    Bytes zip(hex.size() / 2);
    ASSERT_TRUE(eng::from_hex(hex, zip));
    const std::vector<ZipEntry> entries = list_zip(zip).value();
    // The folder is not listed, only the file in it.
    ASSERT_EQ(entries.size(), 1u);
    const Bytes contents = unzip(zip, entries[0]).value();
    EXPECT_EQ(eng::text_of(contents).substr(90), "clan clan ");

    for (size_t offset = 0; offset < zip.size(); ++offset) {
        EXPECT_FALSE(list_zip(Bytes(zip.data(), zip.data() + offset))) << offset;
        Bytes damaged = zip;
        // Flips four bits of one byte at a time. Damage may go unnoticed only where it does no
        // harm: unzip either fails, and value_or supplies the right contents, or it returns
        // exactly those contents.
        damaged[offset] ^= 0x55;
        for (const ZipEntry& entry : list_zip(damaged).value_or(std::vector<ZipEntry>())) {
            // A damaged folder name may make the folder look like an empty file, which rightly has
            // other contents.
            if (entry.size > 0) {
                EXPECT_EQ(unzip(damaged, entry).value_or(contents), contents) << offset;
            }
        }
    }
}

TEST(Zip, TheEndRecordIsTheOneWhoseCommentReachesTheEnd) {
    // Made by Info-ZIP's zip: "mark.txt" holding "clan mark\n", and an archive comment that holds the end record's
    // magic with more than a whole record after it. Only its comment length, which runs past the end of the file,
    // tells that record from the real one.
    constexpr std::string_view hex =
        "504b03040a000000000000609d5dc8f3f8700a0000000a000000080000006d61726b2e747874636c616e206d61726b0a504b01021e03"
        "0a000000000000609d5dc8f3f8700a0000000a000000080000000000000001000000a481000000006d61726b2e747874504b05060000"
        "000001000100360000003000000047004d61646520666f7220746865206c6f6262792e20504b0506207374616e647320686572652c20"
        "77697468206d6f7265207468616e2061207265636f72642061667465722069742e";
    Bytes zip(hex.size() / 2);
    ASSERT_TRUE(eng::from_hex(hex, zip));
    const std::vector<ZipEntry> entries = list_zip(zip).value();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "mark.txt");
    EXPECT_EQ(eng::text_of(unzip(zip, entries[0]).value()), "clan mark\n");
    // The real end record's comment now stops one to three bytes before the end of the file, and
    // the record must still be found.
    for (const uint8_t byte : {0x00, 0x0A, 0x1A}) {
        zip.push_back(byte);  // what a transfer may leave behind
    }
    EXPECT_EQ(list_zip(zip).value().size(), 1u);
}

TEST(ClanMarks, PiecesAreNumberedInTheOrderOfTheirNames) {
    // Each picture's width tells which file it came from. Stored as 10, 9, 11, they are numbered
    // 9, 10, 11: by the value of the number, where sorting as text would put 9 last.
    const std::vector<test::ArchiveFile> pieces = {{"10.png", eng::encode_png(eng::Image::blank(10, 1))},
                                                   {"9.png", eng::encode_png(eng::Image::blank(9, 1))},
                                                   text_file("11.png", "no picture")};
    test::DataFolder data;
    data.add(LibraryKind::clan, {{"symbol.zip", write_zip(pieces)}, text_file("frame.zip", "no zip")});
    ClanMarks marks;
    ASSERT_TRUE(marks.load(data.assets));
    // A piece that is no picture still counts and keeps its number, so the others do not shift. An
    // archive that cannot be read leaves its layer empty without failing the load.
    EXPECT_EQ((std::vector{marks.count(0), marks.count(1), marks.count(2), marks.count(3)}), (std::vector{0, 0, 3, 0}));
    EXPECT_EQ(marks.picture(2, 1).value().width, 9u);
    EXPECT_EQ(marks.picture(2, 2).value().width, 10u);
    // Numbers start at 1. The pairs ask for number 0, the piece that is no picture, one past the
    // last, an empty layer and a negative layer.
    for (const auto& [layer, id] : {std::pair{2, 0}, {2, 3}, {2, 4}, {3, 1}, {-1, 1}}) {
        EXPECT_FALSE(marks.picture(layer, id)) << layer << " " << id;
    }
}

}  // namespace
}  // namespace qv
