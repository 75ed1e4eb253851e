// Account files handed to the file writer: the answers that wait on a change come only once its write is delivered,
// with what became of it, and two writes of one file in a row land in order.
#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <optional>
#include <vector>

#include "Engine/Core/Files.h"
#include "Server/Accounts/AccountStore.h"
#include "Server/Base/FileWriter.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TempFolder.h"

namespace {

constexpr uint64_t now = 1'800'000'000;
constexpr uint64_t id = 42;

// A grant, as a sale's answer makes one.
void give_knife(brns::Account& account) {
    account.custom.push_back({"x:p:knife", 0, 0});
}

struct WrittenLater : ::testing::Test {
    WrittenLater() { start(); }

    void start() {
        std::filesystem::create_directories(folder / "accounts");
        accounts.load(folder / "accounts", folder / "staff.cfg");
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
    std::string staff_file(const char* name = "staff.cfg") const {
        return eng::read_text_file(folder / name).value_or("");
    }
    // Keeps the writer busy, as a slow disk would, until the returned promise is kept.
    std::promise<void> hold_writer() {
        std::promise<void> go_on;
        writer.post([held = go_on.get_future().share()] {
            held.wait();
            return true;
        });
        return go_on;
    }

    test::TempFolder folder;
    brns::FileWriter writer;
    brns::AccountStore accounts{[] { return now; }, writer};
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
    // One write of a file is out at a time: the second waits for the first's outcome, and then lands after it.
    EXPECT_FALSE(second.has_value());
    EXPECT_TRUE(accounts.is_changed(id));
    accounts.save_changed();
    writer.finish();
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
    accounts.save_changed();
    writer.finish();
    EXPECT_NE(file().find("muted_until = " + std::to_string(now + 60)), std::string::npos);
    accounts.unload(id);
    EXPECT_EQ(accounts.find(id), nullptr);
}

TEST_F(WrittenLater, TheStaffListAndAGrantToAnAccountNotLoadedWaitForTheWriterToo) {
    std::optional<bool> named;
    std::optional<bool> granted;
    accounts.set_staff_role(id, 2, "Alpha", [&named](bool saved) { named = saved; });
    accounts.change(43, give_knife);
    accounts.when_saved(43, [&granted](bool saved) { granted = saved; });
    EXPECT_FALSE(std::filesystem::exists(folder / "staff.cfg")) << "written on the tick's thread";
    EXPECT_FALSE(std::filesystem::exists(folder / "accounts" / "43.cfg")) << "written on the tick's thread";
    accounts.save_changed();
    writer.wait_idle();
    EXPECT_FALSE(named || granted) << "answered before the tick took the outcome";
    writer.deliver();
    EXPECT_EQ(named, true);
    EXPECT_EQ(granted, true);
    EXPECT_NE(eng::read_text_file(folder / "staff.cfg").value_or("").find("role = game_master"), std::string::npos);
    EXPECT_NE(eng::read_text_file(folder / "accounts" / "43.cfg").value_or("").find("custom = x:p:knife|0|0"),
              std::string::npos);

    // Once written, the account that was loaded for the grant goes with the housekeeping.
    accounts.unload_unused([](const brns::Account& account) { return account.id == id; });
    EXPECT_EQ(accounts.find(43), nullptr);
    EXPECT_NE(accounts.find(id), nullptr);
}

TEST_F(WrittenLater, AStaffListThatCannotBeWrittenIsSaidAndTriedAgain) {
    std::filesystem::create_directories(folder / "staff.cfg");
    std::optional<bool> named;
    accounts.set_staff_role(id, 1, "Alpha", [&named](bool saved) { named = saved; });
    accounts.save_changed();
    writer.finish();
    EXPECT_EQ(named, false);
    EXPECT_EQ(accounts.server_role_of(id), 1) << "the role holds unsaved";

    std::filesystem::remove(folder / "staff.cfg");
    accounts.save_changed();
    writer.finish();
    EXPECT_NE(eng::read_text_file(folder / "staff.cfg").value_or("").find("role = moderator"), std::string::npos);
}

}  // namespace

namespace {

// A profile for a soldier with a file here waits for that file, read in turn on the writer's thread; one loaded
// meanwhile is merged as he is, since he holds all his file held and more. A first-comer has no file to wait for.
TEST_F(WrittenLater, AProfileWaitsForItsFileAndASoldierLoadedMeanwhileWins) {
    constexpr uint64_t known = 43;
    constexpr uint64_t new_here = 44;
    ASSERT_TRUE(eng::write_text_file(folder / "accounts" / "43.cfg", "code_name = Bravo\nmuted_until = 100\n"));
    start();
    const auto profile = [](uint64_t soldier, const char* name) {
        eng::json::Value value;
        value["id"] = soldier;
        value["code_name"] = name;
        return value;
    };
    std::promise<void> go_on = hold_writer();
    brns::Account* first_comer = nullptr;
    accounts.apply_profile_later(profile(new_here, "Charlie"), [&](brns::Account* account) { first_comer = account; });
    ASSERT_NE(first_comer, nullptr) << "waited for a disk that holds nothing of his";
    EXPECT_EQ(first_comer->code_name, "Charlie");

    std::vector<brns::Account*> merged;
    const auto keep = [&merged](brns::Account* account) { merged.push_back(account); };
    accounts.apply_profile_later(profile(known, "Bravo"), keep);
    EXPECT_TRUE(merged.empty());
    EXPECT_TRUE(accounts.loading(known));
    EXPECT_EQ(accounts.find(known), nullptr) << "read on the tick's thread";
    // Loaded meanwhile, and changed in memory: what the file read finds is older.
    brns::Account* meanwhile = accounts.apply_profile(profile(known, "Bravo"));
    meanwhile->muted_until = 200;
    accounts.apply_profile_later(profile(known, "Bravo Two"), keep);
    go_on.set_value();
    writer.finish();
    ASSERT_EQ(merged.size(), 2u);
    EXPECT_EQ(merged[0], meanwhile);
    EXPECT_EQ(merged[1], meanwhile);
    EXPECT_EQ(meanwhile->muted_until, 200u);
    EXPECT_EQ(meanwhile->code_name, "Bravo Two");
    EXPECT_FALSE(accounts.loading(known));
}

// A file that this run made (a grant to a soldier who had none) counts as his file: his profile waits for it.
TEST_F(WrittenLater, AFileMadeSinceTheStartIsReadForTheProfile) {
    constexpr uint64_t known = 43;
    accounts.change(known, give_knife);
    accounts.save_changed();
    writer.finish();
    accounts.unload(known);
    ASSERT_EQ(accounts.find(known), nullptr);

    std::promise<void> go_on = hold_writer();
    brns::Account* merged = nullptr;
    eng::json::Value profile;
    profile["id"] = known;
    profile["code_name"] = "Bravo";
    accounts.apply_profile_later(profile, [&merged](brns::Account* account) { merged = account; });
    EXPECT_EQ(merged, nullptr);
    go_on.set_value();
    writer.finish();
    ASSERT_NE(merged, nullptr);
    ASSERT_EQ(merged->custom.size(), 1u);
    EXPECT_EQ(merged->custom[0].code, "x:p:knife");
}

// A staff file that could not be read nor set aside as it was read is set aside by the writer, in its turn: once, by
// the first write that reaches it.
TEST_F(WrittenLater, AnUnreadableStaffFileIsSetAsideOnTheWritersThreadOnce) {
    const std::string broken = "[staff\n";
    ASSERT_TRUE(eng::write_text_file(folder / "staff.cfg", broken));
    std::filesystem::create_directories(folder / "staff.cfg.bad" / "full");
    start();
    std::filesystem::remove_all(folder / "staff.cfg.bad");
    const test::LogCapture log;
    std::promise<void> go_on = hold_writer();
    std::optional<bool> first;
    std::optional<bool> second;
    accounts.set_staff_role(id, 1, "Alpha", [&first](bool saved) { first = saved; });
    accounts.save_changed();
    EXPECT_EQ(staff_file(), broken) << "set aside on the tick's thread";
    // A second list handed over before the first's outcome is in must not set the first's good text aside.
    accounts.set_staff_role(id, 3, "Alpha", [&second](bool saved) { second = saved; });
    accounts.save_changed();
    go_on.set_value();
    writer.finish();
    EXPECT_EQ(first, true);
    EXPECT_EQ(second, true);
    EXPECT_EQ(staff_file("staff.cfg.bad"), broken);
    EXPECT_NE(staff_file().find("role = admin"), std::string::npos) << staff_file();
    EXPECT_TRUE(log.contains("staff.cfg is kept as staff.cfg.bad before it is written again")) << log.text();
}

TEST_F(WrittenLater, AnUnreadableFileThatCannotBeSetAsideIsNotWrittenOverAndTriedAgain) {
    const std::string broken = "[staff\n";
    ASSERT_TRUE(eng::write_text_file(folder / "staff.cfg", broken));
    // A folder with something in it takes the place of the kept copy, so the rename fails.
    std::filesystem::create_directories(folder / "staff.cfg.bad" / "full");
    start();
    const test::LogCapture log;
    std::optional<bool> named;
    accounts.set_staff_role(id, 2, "Alpha", [&named](bool saved) { named = saved; });
    accounts.save_changed();
    writer.finish();
    EXPECT_EQ(named, false);
    EXPECT_EQ(staff_file(), broken);
    EXPECT_TRUE(log.contains("could not be renamed to keep it")) << log.text();
    EXPECT_FALSE(log.contains("could not be written")) << "nothing was written";

    std::filesystem::remove_all(folder / "staff.cfg.bad");
    accounts.save_changed();
    writer.finish();
    EXPECT_EQ(staff_file("staff.cfg.bad"), broken);
    EXPECT_NE(staff_file().find("role = game_master"), std::string::npos);
}

}  // namespace
