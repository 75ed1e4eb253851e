// The embedded pack, with a decompressor that writes each packed byte twice.
#include "Engine/Platform/EmbeddedPack.h"

#include <gtest/gtest.h>

#include "Engine/Core/Files.h"
#include "Engine/Platform/Desktop.h"
#include "Tests/Support/LogCapture.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh fixture, with its own temporary folder, log capture and counters. The
// counters show how much work an unpacking did, which the files alone cannot.
class EmbeddedPackTest : public testing::Test {
protected:
    // The three packed bytes "egl" double to six, so the default size is the true one. Any other
    // size makes the test decompressor refuse the block.
    static Bytes pack_of(const char* name, uint64_t hash, uint64_t unpacked_size = 6) {
        const EmbeddedPackEntry entry{name, unpacked_size, hash, bytes_of("egl")};
        return write_pack({&entry, 1});
    }

    // The outer function is a factory, called when a decompressor is needed; an empty result
    // stands for a system that has none. It counts the call before that check, so failed attempts
    // are counted too.
    fs::path unpack(ByteSpan pack) {
        return unpack_pack(pack, "ANGLE_PACK", "angle", roots, [this]() -> Decompressor {
            ++decompressors_made;
            if (!system_has_decompressor) return {};
            return [this](ByteSpan packed, std::span<uint8_t> unpacked) {
                ++blocks_unpacked;
                if (unpacked.size() != 2 * packed.size()) return false;
                for (size_t i = 0; i < unpacked.size(); ++i) {
                    unpacked[i] = packed[i / 2];
                }
                return true;
            };
        });
    }

    test::LogCapture log;
    test::TempFolder folder;
    // Built from folder, so it must stay declared after it: members are initialised in order of
    // declaration.
    std::vector<fs::path> roots{folder / "beside", folder / "local"};
    int blocks_unpacked = 0;
    int decompressors_made = 0;
    bool system_has_decompressor = true;
};

TEST_F(EmbeddedPackTest, FilesAreWrittenOnlyWhenTheirSizeIsWrong) {
    const Bytes pack = pack_of("libEGL.dll", 0);
    const fs::path file = roots[0] / "angle-73ccf799" / "libEGL.dll";
    ASSERT_EQ(unpack(pack), file.parent_path());
    EXPECT_EQ(read_text_file(file), "eeggll");
    // The file already has its six bytes, so this second run leaves the count of unpacked blocks
    // at 1.
    unpack(pack);
    EXPECT_EQ(blocks_unpacked, 1);

    // Three bytes instead of six, so the file must be written again. The leftover .part file must
    // neither stop that nor remain, which is why a single directory entry is expected.
    write_text_file(file, "cut");
    write_text_file(file.parent_path() / "libEGL.dll.part", "left by a failed run");
    unpack(pack);
    EXPECT_EQ(read_text_file(file), "eeggll");
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), {}), 1);
}

TEST_F(EmbeddedPackTest, OneDecompressorServesTheWholePackAndIsMadeOnlyWhenAFileIsMissing) {
    const std::vector<EmbeddedPackEntry> entries{{"libEGL.dll", 6, 0, bytes_of("egl")},
                                                 {"libGLESv2.dll", 8, 0, bytes_of("gles")}};
    const Bytes pack = write_pack(entries);
    const fs::path unpacked = unpack(pack);
    ASSERT_EQ(unpacked.parent_path(), roots[0]);
    EXPECT_EQ(decompressors_made, 1);
    EXPECT_EQ(blocks_unpacked, 2);

    // Files already in place need none; without one, a missing file fails every root.
    system_has_decompressor = false;
    EXPECT_EQ(unpack(pack), unpacked);
    EXPECT_EQ(decompressors_made, 1);
    // With one file gone a decompressor is needed again. Each of the two roots asks for one and
    // gets none, taking the count from 1 to 3, and the result is an empty path.
    fs::remove(unpacked / "libGLESv2.dll");
    EXPECT_EQ(unpack(pack), "");
    EXPECT_EQ(decompressors_made, 3);
    EXPECT_TRUE(log.contains("Embedded: could not unpack ANGLE_PACK anywhere"));
}

TEST_F(EmbeddedPackTest, ANewPackRemovesOnlyOlderPacksFolders) {
    const fs::path old_folder = unpack(pack_of("libEGL.dll", 0));
    // Neither name is "angle-" followed by eight hexadecimal digits, as the pack folders are, so
    // both must survive the clean-up.
    write_text_file(roots[0] / "angle" / "mine", "x");
    write_text_file(roots[0] / "angle-notes", "x");
    // Only the entry's hash differs from the first pack, and that is enough to give another folder
    // name.
    EXPECT_EQ(unpack(pack_of("libEGL.dll", 1)), roots[0] / "angle-73ccf5e6");
    EXPECT_FALSE(fs::exists(old_folder));
    EXPECT_TRUE(fs::exists(roots[0] / "angle" / "mine") && fs::exists(roots[0] / "angle-notes"));
    // A pack of no files still makes its folder, empty.
    const fs::path empty = unpack(write_pack({}));
    EXPECT_EQ(empty, roots[0] / "angle-739d0383");
    EXPECT_TRUE(fs::is_directory(empty) && fs::is_empty(empty));
    EXPECT_TRUE(log.contains("Embedded: ANGLE_PACK ready in " + path_to_utf8(empty) + " (0 files)")) << log.text();
}

TEST_F(EmbeddedPackTest, ARootThatCannotBeWrittenIsPassedOver) {
    // A plain file stands where the first root's folder should be, so nothing can be created under
    // it and the second root is used.
    write_text_file(roots[0], "a file is in the way");
    EXPECT_EQ(unpack(pack_of("libEGL.dll", 0)).parent_path(), roots[1]);
    // The entry claims 7 bytes but 3 packed bytes can only give 6, so unpacking fails at every
    // root.
    EXPECT_EQ(unpack(pack_of("libEGL.dll", 2, 7)), "");
    EXPECT_TRUE(log.contains("Embedded: could not unpack ANGLE_PACK anywhere"));
}

TEST_F(EmbeddedPackTest, DamagedPacksWriteNothing) {
    const Bytes pack = pack_of("libEGL.dll", 0);
    // Every proper prefix of a good pack is tried, from no bytes to all but the last.
    for (size_t length = 0; length < pack.size(); ++length) {
        EXPECT_EQ(unpack(ByteSpan(pack).first(length)), "") << length;
    }
    for (const size_t offset : {0, 11, 15, 41}) {  // the magic, the count, the name's length, the packed size
        Bytes spoilt = pack;
        spoilt[offset] = 0xFF;
        EXPECT_EQ(unpack(spoilt), "") << offset;
    }
    // A name that climbs out of the pack's folder makes the whole pack damaged.
    EXPECT_EQ(unpack(pack_of("../libEGL.dll", 0)), "");
    EXPECT_EQ(unpack(pack_of("libEGL.dll", 0, uint64_t{1} << 62)), "");  // would not fit in memory
    EXPECT_TRUE(log.contains("Embedded: the ANGLE_PACK pack is damaged"));
    // Not even the root folders may exist, so a pack has to be checked in full before anything is
    // created.
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST(EmbeddedPackRoots, BesideTheProgramFirstThenTheMakersFolderInLocalData) {
    const std::vector<fs::path> roots = embedded_pack_roots();
    ASSERT_FALSE(roots.empty());
    EXPECT_EQ(roots[0], program_folder() / "runtime");
    const fs::path local = local_data_folder();
    // The second root depends on the machine: without a local data folder, only the one beside the
    // program is left.
    if (local.empty()) {
        EXPECT_EQ(roots.size(), 1u);
    } else {
        EXPECT_EQ(roots,
                  (std::vector<fs::path>{program_folder() / "runtime", local / "Ploverkin" / "Brannoch" / "runtime"}));
    }
}

}  // namespace
}  // namespace eng
