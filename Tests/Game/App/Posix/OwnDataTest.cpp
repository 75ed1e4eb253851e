// The program's own folder among the user's data, where downloaded packs are kept.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "Engine/Core/Files.h"
#include "Engine/Platform/Desktop.h"
#include "Game/App/Folders.h"
#include "Tests/Support/TempFolder.h"

namespace brn {
namespace {

namespace fs = std::filesystem;

// Points XDG_DATA_HOME at a temporary folder for each test, so that the cache folder and the move
// of the old data are tried without touching the user's own. The variable belongs to the whole
// process, so its earlier value is put back at the end.
class OwnData : public testing::Test {
protected:
    OwnData() {
        // Copied, because setenv may invalidate the pointer. The optional tells a variable that
        // was unset from one that was empty.
        if (const char* old = std::getenv("XDG_DATA_HOME")) saved_ = old;
        setenv("XDG_DATA_HOME", home.path().c_str(), 1);
    }
    ~OwnData() override {
        if (saved_) {
            setenv("XDG_DATA_HOME", saved_->c_str(), 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
    }

    // Declared before old, whose path is built from it.
    test::TempFolder home;
    const fs::path old = home / "Ploverkin" / "Brannoch";

private:
    std::optional<std::string> saved_;
};

TEST_F(OwnData, PacksAreCachedInTheProgramsFolderOfTheUsersData) {
    EXPECT_EQ(content_cache_folder(false), home / "Brannoch" / "content");
    EXPECT_EQ(content_cache_folder(true), eng::program_folder() / "content-cache-test");
}

TEST_F(OwnData, TheOldFolderMovesOnceAndNeverOverAnother) {
    // With nothing but runtime in the old folder, there is nothing to move.
    fs::create_directories(old / "runtime" / "angle-73ccf799");
    move_old_program_data();
    EXPECT_FALSE(fs::exists(home / "Brannoch")) << "the unpacked libraries stay where they are unpacked";
    fs::remove_all(old / "runtime");

    fs::create_directories(old / "content");
    std::ofstream(old / "storage.key") << "key";
    move_old_program_data();
    EXPECT_TRUE(fs::exists(home / "Brannoch" / "storage.key"));
    EXPECT_TRUE(fs::is_directory(home / "Brannoch" / "content"));
    EXPECT_FALSE(fs::exists(home / "Ploverkin")) << "left empty, and so removed";

    // Now both places hold a key. The old file must stay, and the new one must still read "key",
    // not "another".
    fs::create_directories(old);
    std::ofstream(old / "storage.key") << "another";
    move_old_program_data();
    EXPECT_TRUE(fs::exists(old / "storage.key")) << "the new place is taken";
    std::ifstream kept(home / "Brannoch" / "storage.key");
    std::string text;
    kept >> text;
    EXPECT_EQ(text, "key");
}

}  // namespace
}  // namespace brn
