// Putting a server's packs into the game and taking them out again: one set, one folder, nothing left behind.
#include <gtest/gtest.h>

#include "Common/Packs/Manifest.h"
#include "Engine/Core/Files.h"
#include "Game/App/PackMounter.h"
#include "Tests/Support/DataFolder/DataFolder.h"
#include "Tools/PackWriter/Format/WritePack.h"

namespace brn {
namespace {

// Writes a one-weapon pack and its manifest into a temporary data folder, mounts them through a
// PackMounter and checks what is mounted, which folder the assets use and what is left in the
// cache. What is mounted belongs to the whole process, not to the mounter, so the fixture unmounts
// everything when a test ends. Mounting takes effect within the call, but taking a set out waits
// for the mounter's update.
size_t entries_in(const std::filesystem::path& folder) {
    // With an error code, a folder that does not exist gives the end iterator and counts as 0
    // entries instead of throwing.
    std::error_code missing;
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder, missing), {}));
}

class Mounting : public testing::Test {
protected:
    Mounting() {
        const eng::Bytes bytes = pack::write_pack(
            {"kit",
             1,
             R"({"weapons": [{"name": "gun", "class": 0, "price": 9, "model": "base:ak74", "like": "ak74"}]})",
             {{pack::Library::menu, "x/kit/gun.tga", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0}}}});
        eng::write_file_atomic(file, bytes.data(), bytes.size());
        pack::Pack loaded;
        // The manifest is built from the same bytes that went into the file, so the two agree
        // until a test alters one.
        EXPECT_TRUE(pack::load_pack(bytes, loaded));
        manifest = pack::build_manifest({&loaded, 1});
    }
    ~Mounting() override { pack::unmount_all(); }

    bool mount(std::string* error = nullptr) { return mounter.mount_packs({&file, 1}, manifest, "name", error); }

    test::DataFolder data;
    const std::filesystem::path file = data.folder / "kit.brnpack";
    const std::filesystem::path cache = data.folder / "cache";
    eng::json::Value manifest;
    // The mounter's callbacks read and change these three through this, so a test can switch
    // started after the mounter has been built.
    bool started = true;
    int released = 0;
    int rebuilt = 0;
    PackMounter mounter{
        data.assets, cache, {[this] { return started; }, [this] { ++released; }, [this] { ++rebuilt; }}};
};

TEST_F(Mounting, OneSetAtATimeAndLeavingTakesItOut) {
    ASSERT_TRUE(mount());
    ASSERT_TRUE(mount());
    // The code joins the pack's name, kit, and the weapon's name, gun, behind an x.
    EXPECT_EQ(pack::mounted()->weapons.at(0).code, "x:kit:gun");
    EXPECT_EQ(pack::mounted()->manifest, "name");
    EXPECT_EQ(entries_in(cache / "mounted"), 1U) << "the first mount's folder went with it";
    EXPECT_EQ(data.assets.pack_folder().parent_path(), cache / "mounted");
    EXPECT_EQ(mounter.content_generation, 3U);  // two mounts and the unmount between them

    // Leaving the server asks with no files; the unmount waits for the next update.
    ASSERT_TRUE(mounter.mount_packs({}, {}, "", nullptr));
    EXPECT_FALSE(pack::nothing_mounted());
    mounter.update();
    EXPECT_TRUE(pack::nothing_mounted());
    EXPECT_EQ(pack::mounted()->manifest, "");
    EXPECT_TRUE(data.assets.pack_folder().empty());
    EXPECT_EQ(entries_in(cache / "mounted"), 0U);
    // Across two mounts and two unmounts, each release has had its rebuild.
    EXPECT_EQ(released, rebuilt);

    // With nothing mounted, another empty list changes nothing.
    const uint32_t generation = mounter.content_generation;
    ASSERT_TRUE(mounter.mount_packs({}, {}, "", nullptr));
    mounter.update();
    EXPECT_EQ(mounter.content_generation, generation);
}

TEST_F(Mounting, RefusalsSayWhyAndLeaveNothingMounted) {
    std::string error;
    started = false;
    EXPECT_FALSE(mount(&error));
    EXPECT_EQ(error, "The game is still starting: join again in a moment.");
    started = true;
    // The pack file was written as version 1, so the manifest no longer matches it and the mount
    // is refused.
    manifest["packs"].items[0]["version"] = 2;
    EXPECT_FALSE(mount(&error));
    EXPECT_EQ(error, "This server's manifest does not describe its packs.");
    EXPECT_TRUE(pack::nothing_mounted());
    EXPECT_TRUE(data.assets.pack_folder().empty());
}

}  // namespace
}  // namespace brn
