// Account files handed to the file writer: the answers that wait on a change come only once its write is delivered,
// with what became of it, and two writes of one file in a row land in order.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "Engine/Core/Files.h"
#include "Server/Accounts/AccountStore.h"
#include "Server/Base/FileWriter.h"
#include "Tests/Support/TempFolder.h"

namespace {

constexpr uint64_t now = 1'800'000'000;
constexpr uint64_t id = 42;

struct WrittenLater : ::testing::Test {
    WrittenLater() {
        std::filesystem::create_directories(folder / "accounts");
        accounts.load(folder / "accounts", folder / "staff.cfg");
        accounts.set_writer(writer);
        eng::json::Value profile;
        profile["id"] = id;
        profile["code_name"] = "Alpha";
        accounts.apply_profile(profile);
    }

    // A change told to a player, as the tick makes it and saves it.
    void mute_until(uint64_t until, std::optional<bool>& told) {
        accounts.change(id, [until](brns::Account& account) { account.muted_until = until; });
        accounts.when_saved(id, [&told](bool saved) { told = saved; });
        accounts.save_changed();
    }

    std::string file() const { return eng::read_text_file(folder / "accounts" / "42.cfg").value_or(""); }

    test::TempFolder folder;
    brns::FileWriter writer;
    brns::AccountStore accounts{[] { return now; }};
};

TEST_F(WrittenLater, TheAnswerWaitsForTheWriteAndTwoWritesLandInOrder) {
    std::optional<bool> first;
    std::optional<bool> second;
    mute_until(now + 60, first);
    mute_until(now + 120, second);
    writer.wait_idle();
    EXPECT_FALSE(first.has_value()) << "answered before the tick took the outcome";
    writer.deliver();
    EXPECT_EQ(first, true);
    EXPECT_EQ(second, true);
    EXPECT_NE(file().find("muted_until = " + std::to_string(now + 120)), std::string::npos) << file();
    EXPECT_FALSE(accounts.is_changed(id));
}

TEST_F(WrittenLater, AFailedWriteIsToldAndTriedAgainWithTheNextSave) {
    // A folder where the file should be: every write of it fails, as on a full disk.
    std::filesystem::create_directories(folder / "accounts" / "42.cfg");
    std::optional<bool> told;
    mute_until(now + 60, told);
    EXPECT_TRUE(accounts.writing(id));
    accounts.unload(id);
    EXPECT_NE(accounts.find(id), nullptr) << "let go while its write was still out";
    writer.finish();
    EXPECT_EQ(told, false);
    EXPECT_TRUE(accounts.is_changed(id));

    std::filesystem::remove(folder / "accounts" / "42.cfg");
    EXPECT_TRUE(accounts.save_changed());
    writer.finish();
    EXPECT_NE(file().find("muted_until = " + std::to_string(now + 60)), std::string::npos);
    accounts.unload(id);
    EXPECT_EQ(accounts.find(id), nullptr);
}

}  // namespace
