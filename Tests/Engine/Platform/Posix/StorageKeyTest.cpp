// The key behind protected storage on Linux.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Engine/Platform/Desktop.h"
#include "Engine/Platform/ProtectedStorage.h"
#include "Tests/Support/TempFolder.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Keeps every test of this program out of the real user's data folder.
const test::TempFolder data_home;
[[maybe_unused]] const int data_home_set = setenv("XDG_DATA_HOME", data_home.path().c_str(), 1);

TEST(StorageKey, IsPrivateAndWithoutItNothingComesBack) {
    const auto sealed = protect_secret("token", "test");
    ASSERT_TRUE(sealed);
    const fs::path key = program_data_folder() / "storage.key";
    EXPECT_EQ(fs::status(key).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    fs::permissions(key, fs::perms::others_read, fs::perm_options::add);
    EXPECT_FALSE(protect_secret("token", "test"));

    fs::remove(key);
    EXPECT_FALSE(unprotect_secret(*sealed));
    EXPECT_TRUE(protect_secret("token", "test"));  // under a new key
    EXPECT_FALSE(unprotect_secret(*sealed));
}

}  // namespace
}  // namespace eng
