// The archive container, and finding files through the asset manager.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <tuple>

#include "Data/Archives/Paths.h"
#include "Engine/Core/Files.h"
#include "Tests/Support/DataFolder/DataFolder.h"
#include "Tests/Support/LogCapture.h"

namespace qv1::data {
namespace {

using test::text_file;

// Builds a small archive in memory for each test, and through open() puts it, or a damaged copy of
// it, on disk to be read. The three files cover a name with capitals and a backslash, empty
// contents, and a plain last entry.
class ArchiveTest : public testing::Test {
protected:
    ArchiveTest() {
        const ArchiveFile files[] = {text_file("Ground\\A.map", "first"), text_file("empty", ""),
                                     text_file("b", "second")};
        // EXPECT and not ASSERT, because GoogleTest's fatal assertions return from the function
        // and cannot be used in a constructor.
        EXPECT_EQ(write_archive(files, image), Error::ok);
    }

    Error open(qv::ByteView bytes) {
        // Starts from an empty archive, so that entries from an earlier call cannot pass for those
        // of this one, and the earlier file is let go before it is written over.
        archive = Archive();
        EXPECT_TRUE(eng::write_file_atomic(folder / "a.qvf", bytes.data(), bytes.size()));
        return archive.open(folder / "a.qvf");
    }

    // Declared before archive and so destroyed after it: the archive goes first, and then the
    // folder with its file.
    test::TempFolder folder;
    qv::Bytes image;
    Archive archive;
};

TEST_F(ArchiveTest, WhatIsWrittenIsReadBack) {
    // The first entry follows an 8 byte header. Its name field is 128 bytes: 12 characters, a
    // zero, and 115 bytes of 0xCC as filling.
    EXPECT_EQ(eng::text_of(image).substr(8, 128), std::string("Ground\\A.map") + '\0' + std::string(115, '\xCC'));
    ASSERT_EQ(open(image), Error::ok);
    EXPECT_EQ(archive.find("ground/a.MAP"), 0u);
    // An archive matches whole names only, ignoring case and the kind of slash. Matching by ending
    // is left to the asset manager.
    EXPECT_EQ(archive.find("a.map"), std::nullopt);
    qv::Bytes bytes;
    for (const auto& [name, contents] : {std::pair{"b", "second"}, {"empty", ""}, {"ground/a.map", "first"}}) {
        ASSERT_EQ(archive.read(archive.find(name).value(), bytes), Error::ok);
        EXPECT_EQ(eng::text_of(bytes), contents);
    }
    // Index 3 is one past the last of three entries.
    EXPECT_EQ(archive.read(3, bytes), Error::not_found);
}

TEST_F(ArchiveTest, EveryTruncationAndDamagedHeaderIsRefused) {
    // Cuts the image at every length short of the whole, so that the header, the table and the
    // contents each end early somewhere.
    for (size_t size = 0; size < image.size(); ++size) {
        EXPECT_NE(open(std::span(image).first(size)), Error::ok) << size;
        // A failed open must not leave the entries it had read so far.
        EXPECT_TRUE(archive.entries().empty());
    }
    // Bytes 4 to 7 hold the count, low byte first. 0xFF in byte 5 makes it 65283, which is
    // permitted but needs a longer table than the file has; in byte 7 it passes the limit itself.
    // Byte 139 is the top byte of the first entry's offset, which then points far outside the
    // file.
    const std::pair<size_t, Error> damages[] = {{0, Error::bad_magic},
                                                {5, Error::short_read},
                                                {7, Error::count_out_of_range},
                                                {139, Error::entry_outside_file}};
    for (const auto& [offset, error] : damages) {
        // A new copy each time, so that only one byte is wrong.
        qv::Bytes damaged = image;
        damaged[offset] = 0xFF;
        EXPECT_EQ(open(damaged), error) << offset;
    }
    EXPECT_EQ(archive.open(folder / "missing.qvf"), Error::unreadable_file);
}

TEST_F(ArchiveTest, TheWriterKeepsItsLimits) {
    const auto write = [this](size_t count, size_t name_size) {
        return write_archive(std::vector<ArchiveFile>(count, {std::string(name_size, 'n'), {}}), image);
    };
    // 127 characters and the ending zero just fill the name field; 128 would leave no room for the
    // zero.
    EXPECT_EQ(write(1, 127), Error::ok);
    EXPECT_EQ(write(1, 128), Error::malformed_record);
    EXPECT_EQ(write(1, 0), Error::malformed_record);
    EXPECT_EQ(write(100'001, 1), Error::count_out_of_range);

    // The table is written from sizes alone, so the 4 GiB limit is tried without holding any contents.
    constexpr uint64_t gib = uint64_t{1} << 30;
    const auto table = [this](std::initializer_list<uint64_t> sizes) {
        std::vector<ArchiveRecord> records;
        for (const uint64_t size : sizes) {
            records.push_back({"n", size});
        }
        return write_archive_table(records, image);
    };
    // The sizes add up to one byte less than 4 GiB, the largest total accepted.
    ASSERT_EQ(table({2 * gib, 2 * gib - 1}), Error::ok);
    // Skips the header, the whole first entry of 136 bytes, and the second entry's name, to reach
    // its offset and size.
    qv::ByteReader second(qv::ByteView(image).subspan(8 + 136 + 128));
    // The offset is exactly the first file's size, so offsets do not count the header and the
    // table.
    EXPECT_EQ(second.u32(), 2 * gib);
    EXPECT_EQ(second.u32(), 2 * gib - 1);
    // In the last case the sum wraps round to 0 in 64 bits, so the writer cannot simply add the
    // sizes and compare the total.
    for (const auto sizes : {std::initializer_list<uint64_t>{2 * gib, 2 * gib}, {4 * gib}, {1, ~uint64_t{0}}}) {
        EXPECT_EQ(table(sizes), Error::entry_outside_file) << *std::data(sizes);
    }
}

TEST(Paths, NamesAreTakenApart) {
    // The folder, the QV_M_ prefix and the extension go, underscores become spaces, and a letter
    // is made a capital after a space or a digit.
    EXPECT_EQ(file_name_of("Ground\\QV_M_snow_camp2b.map"), "Snow Camp2B");
    // A dot at the start of the name does not begin an extension.
    EXPECT_EQ(file_name_of("ground/.hidden"), ".Hidden");
    EXPECT_EQ(file_name_of("ground/"), "");
    EXPECT_EQ(leaf_stem("v1.2/name"), "name");
    // The dot belongs to the folder, so there is no extension to take off.
    EXPECT_EQ(without_extension("v1.2/name"), "v1.2/name");
    EXPECT_EQ(folder_of("name"), "");
    // Doubled slashes are kept here; only their direction and the case of letters change.
    EXPECT_EQ(normalize_path("\\A\\\\b"), "/a//b");
    EXPECT_EQ(brn::pack::pack_prefix("x/guns/a/b"), "x/guns/");
    // An empty pack name, a pack without a slash after it, and a path outside x/ all count as no
    // pack.
    for (const char* name : {"x//a", "x/guns", "y/guns/a"}) {
        EXPECT_EQ(brn::pack::pack_prefix(name), "") << name;
    }
}

// Lays out two weapon archives whose names collide in different ways, and on request a folder of
// packs beside them. The tests look files up by path and compare their contents, so a wrong choice
// shows as the wrong text. "-" stands for nothing found.
class AssetManagerTest : public testing::Test, protected test::DataFolder {
protected:
    static constexpr LibraryKind kind = LibraryKind::weapon;

    AssetManagerTest() {
        add(kind, {text_file("bhw\\Gold Uzi.tga", "uzi"), text_file("a/hand.lma", "a"),
                   text_file("object/hand.lma", "object"), text_file("twice.txt", "1"), text_file("skin.jpg", "top"),
                   text_file("deep/skin.jpg", "deep")});
        add(kind, {text_file("twice.txt", "2")});
    }

    void mount_packs() {
        test::add_archive(packs.path(), kind,
                          {text_file("x/one/bhw/gold uzi.tga", "one"), text_file("x/one/own.tga", "own")});
        test::add_archive(packs.path(), kind, {text_file("x/two/own.tga", "two")});
        // Set only after both archives have been written, so that they are there when the folder
        // is read.
        assets.set_pack_folder(packs.path());
    }

    std::string text(std::optional<EntryRef> entry) const {
        // The value() throws if an entry was found but cannot be read, so a failed read is not
        // mistaken for "-".
        return entry ? std::string(eng::text_of(assets.read_entry(kind, *entry).value())) : "-";
    }

    std::string found(std::string_view path) const { return text(assets.find(kind, path)); }

    ~AssetManagerTest() override { assets.set_pack_folder({}); }  // an open file cannot be removed on Windows

    test::TempFolder packs;
};

TEST_F(AssetManagerTest, ANameMatchesExactlyOrAsTheOnlyEnding) {
    // An ending must begin after a slash, which is why "uzi.tga" finds nothing. "hand.lma" fits
    // two files and is refused, while "skin.jpg" is an exact name and so beats deep/skin.jpg.
    // "twice.txt" is exact in both archives, and neither is chosen.
    const std::pair<const char*, const char*> cases[] = {{"BHW//gold uzi.TGA", "uzi"},
                                                         {"gold uzi.tga", "uzi"},
                                                         {"uzi.tga", "-"},
                                                         {"hw/gold uzi.tga", "-"},
                                                         {"hand.lma", "-"},
                                                         {"a/hand.lma", "a"},
                                                         {"twice.txt", "-"},
                                                         {"skin.jpg", "top"},
                                                         {"gold uzi.bmp", "-"},
                                                         {"", "-"}};
    for (const auto& [path, contents] : cases) {
        EXPECT_EQ(found(path), contents) << path;
    }
    // find() gives nothing in either case; the library's own lookups tell an ambiguous name from a
    // missing one.
    EXPECT_EQ(assets.library(kind)->lookup("hand.lma").error, Error::ambiguous);
    EXPECT_EQ(assets.library(kind)->find_exact("twice.txt").error, Error::ambiguous);
    EXPECT_EQ(assets.library(kind)->find_exact("gold uzi.tga").error, Error::not_found);

    EXPECT_EQ(text(assets.find_ignoring_extension(kind, "gold uzi.bmp")), "uzi");
    EXPECT_EQ(text(assets.find_ignoring_extension(kind, "skin")), "top");
    EXPECT_EQ(text(assets.find_by_file_name(kind, "HAND.lma", "object/")), "object");
    // No file lies in the preferred folder, so the choice falls to a/hand.lma and is not refused
    // as ambiguous.
    EXPECT_EQ(text(assets.find_by_file_name(kind, "hand.lma", "load/")), "a");
}

TEST_F(AssetManagerTest, ListsAreSortedAndLeaveOutDoubles) {
    const auto names = [this](std::string_view prefix, std::string_view suffix) {
        std::string joined;
        for (const ListedEntry& listed : assets.list(kind, prefix, suffix)) {
            joined += listed.name + ";";
        }
        return joined;
    };
    // twice.txt is in no list, because its name stands for two files. Slashes at the front of a
    // prefix are ignored, but one at the front of a suffix counts: "/skin.jpg" leaves out the file
    // at the top. A prefix is matched from the start of the whole path, so "s" does not find
    // deep/skin.jpg.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"", "", "a/hand.lma;bhw/gold uzi.tga;deep/skin.jpg;object/hand.lma;skin.jpg;"},
        {"", ".LMA", "a/hand.lma;object/hand.lma;"},
        {"bhw/", "", "bhw/gold uzi.tga;"},
        {"BHW\\", "", "bhw/gold uzi.tga;"},
        {"/bhw/", "", "bhw/gold uzi.tga;"},
        {"\\\\bhw//", "", "bhw/gold uzi.tga;"},
        {"/", ".lma", "a/hand.lma;object/hand.lma;"},
        {"s", "", "skin.jpg;"},
        {"bhw/gold", "", "bhw/gold uzi.tga;"},
        {"deep", ".JPG", "deep/skin.jpg;"},
        {"", "/skin.jpg", "deep/skin.jpg;"},
        {"", "\\Hand.LMA", "a/hand.lma;object/hand.lma;"},
        {"", ".txt", ""},
        {"tw", "", ""},
        {"bhw/", ".lma", ""},
    };
    for (const auto& [prefix, suffix, listed] : cases) {
        EXPECT_EQ(names(prefix, suffix), listed) << prefix << " | " << suffix;
    }
}

TEST_F(AssetManagerTest, APackIsSeenOnlyByItsWholeNameOrFromWithin) {
    mount_packs();
    // The pack has a file with this ending too, yet the name is not ambiguous, since packs take no
    // part in the search from outside.
    EXPECT_EQ(found("gold uzi.tga"), "uzi");
    EXPECT_EQ(found("own.tga"), "-");
    EXPECT_EQ(text(assets.find_by_file_name(kind, "own.tga")), "-");
    EXPECT_EQ(found("x/two/own.tga"), "two");
    EXPECT_TRUE(assets.is_pack_entry(kind, assets.find(kind, "x/two/own.tga").value()));
    EXPECT_FALSE(assets.is_pack_entry(kind, assets.find(kind, "skin.jpg").value()));
    {
        // The path is given with a capital and backslashes, and must still be recognised as lying
        // in x/one/.
        const PackScope scope("X\\one\\model.lma");
        EXPECT_EQ(found("own.tga"), "own");
        // Within the scope the pack's file comes before the one outside it, and what the pack
        // lacks is still found outside.
        EXPECT_EQ(found("gold uzi.tga"), "one");
        EXPECT_EQ(found("a/hand.lma"), "a");
        // The scope holds only on the thread that made it. The thread is joined while the scope is
        // still open, or the check would prove nothing.
        std::thread([this] { EXPECT_EQ(found("own.tga"), "-"); }).join();
    }
    EXPECT_EQ(found("own.tga"), "-");
}

TEST_F(AssetManagerTest, ReadersCarryOnWhileLibrariesAreDropped) {
    mount_packs();
    // Holds the library as it is with the packs mounted, to be read after the manager has dropped
    // it.
    const auto held = assets.library(kind);
    std::atomic<int> wrong = 0;
    std::vector<std::thread> readers;
    for (const auto& [path, contents] : {std::pair{"gold uzi.tga", "uzi"}, {"object/hand.lma", "object"}}) {
        // The two pointers are copied into the lambda, because the loop's variables are gone while
        // the thread still runs.
        readers.emplace_back([this, &wrong, path = path, contents = contents] {
            for (int round = 0; round < 500; ++round) {
                // A read that fails gives empty bytes, which differ from both expected texts and
                // so count as wrong too.
                wrong += eng::text_of(assets.read(kind, path).value_or(qv::Bytes())) != contents;
            }
        });
    }
    // The last round is 49, an odd one, so the packs end up dropped. The check on x/two/own.tga
    // after the joins relies on this.
    for (int round = 0; round < 50; ++round) {
        assets.set_pack_folder(round % 2 == 0 ? packs.path() : "");
    }
    for (std::thread& reader : readers) {
        reader.join();
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(found("x/two/own.tga"), "-");
    qv::Bytes bytes;
    // The held library still reads a file the manager no longer finds, so dropping a library must
    // not close it for those who hold it.
    EXPECT_EQ(held->read(held->find_exact("x/two/own.tga").entry, bytes), Error::ok);
    EXPECT_EQ(eng::text_of(bytes), "two");
}

TEST_F(AssetManagerTest, WhatCannotBeOpenedIsSkippedAndSaid) {
    // Made before anything is written or looked up, so that it catches each line checked at the
    // end.
    const test::LogCapture log;
    eng::write_text_file(folder / "weapon" / "old.MRG", "scrambled");
    eng::write_text_file(folder / "weapon" / "broken.qvf", "no archive");
    // The packs folder is empty here, so it is refused, and the lookup that follows shows the
    // earlier folder still in use.
    EXPECT_FALSE(assets.set_client_folder(packs.path()));
    EXPECT_EQ(found("skin.jpg"), "top");
    EXPECT_FALSE(assets.read(LibraryKind::scr, "skin.jpg"));
    // The last line counts only what could be opened: two archives with 6 and 1 entries, without
    // the two bad files.
    for (const char* line : {"old.MRG skipped: scrambled", "broken.qvf skipped: bad magic", "QV: no archives in ",
                             "QV: weapon   2 archives,      7 entries"}) {
        EXPECT_TRUE(log.contains(line)) << line;
    }
}

}  // namespace
}  // namespace qv1::data
