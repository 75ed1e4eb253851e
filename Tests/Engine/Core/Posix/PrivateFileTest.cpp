// A private file is the user's alone, also when it replaces a file, or a left-over draft, that others could read.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "Engine/Core/Files.h"
#include "Tests/Support/TempFolder.h"

namespace eng {
namespace {

mode_t mode_of(const std::filesystem::path& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 ? status.st_mode & 0777 : 0;
}

TEST(Files, APrivateFileCanBeReadByItsOwnerAlone) {
    const test::TempFolder folder;
    const std::filesystem::path fresh = folder / "fresh.key";
    ASSERT_TRUE(write_private_file(fresh, bytes_of("seed")));
    EXPECT_EQ(mode_of(fresh), 0600u);

    const std::filesystem::path open = folder / "open.key";
    ASSERT_TRUE(write_text_file(open, "old"));
    ASSERT_TRUE(write_text_file(folder / "open.key.tmp", "draft"));
    ASSERT_EQ(chmod(open.c_str(), 0644), 0);
    ASSERT_EQ(chmod((folder / "open.key.tmp").c_str(), 0666), 0);
    ASSERT_TRUE(write_private_file(open, bytes_of("seed")));
    EXPECT_EQ(mode_of(open), 0600u);
    EXPECT_EQ(read_text_file(open), "seed");
    EXPECT_FALSE(std::filesystem::exists(folder / "open.key.tmp"));
}

}  // namespace
}  // namespace eng
