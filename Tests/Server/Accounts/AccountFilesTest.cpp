#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "Engine/Core/Files.h"
#include "Server/Accounts/AccountStore.h"
#include "Server/Base/FileWriter.h"
#include "Tests/Server/Accounts/LoadedNow.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TempFolder.h"

namespace {

constexpr uint64_t now = 1'800'000'000;

void write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Without the carriage returns that the files are written with.
std::string read(const std::filesystem::path& path) {
    std::string text = eng::read_text_file(path).value_or("<missing>");
    std::erase(text, '\r');
    return text;
}

eng::json::Value profile(uint64_t id, const std::string& name) {
    eng::json::Value json;
    json["id"] = id;
    json["code_name"] = name;
    return json;
}

// A grant, as a sale's answer makes one.
void give_knife(brns::Account& account) {
    account.custom.push_back({"x:p:knife", 0, 0});
}

struct Store {
    test::TempFolder folder;
    brns::FileWriter writer;
    brns::AccountStore accounts{[] { return now; }, writer};
    std::filesystem::path dir() const { return folder / "accounts"; }
    void load() { accounts.load(dir(), folder / "staff.cfg"); }
    brns::Account* find_or_load(std::string_view name_or_id) {
        return test::find_or_load_now(accounts, writer, name_or_id);
    }
    // The tick's save, and every write it handed over done and delivered.
    void save() {
        accounts.save_changed();
        writer.finish();
    }
    Store() { std::filesystem::create_directories(dir()); }
};

TEST(AccountFiles, WhatThisServerKeepsOfAnAccountReadsBackAsItWasWritten) {
    Store store;
    store.load();
    brns::Account& alpha = *store.accounts.apply_profile(profile(42, "Alpha"));
    alpha.banned_until = brns::banned_for_good;
    alpha.ban_reason = "aimbot";
    alpha.muted_until = 1700;
    alpha.custom = {{"x:p:knife", 0, 0}, {"x:p:hat", 1900000000, 2}};
    alpha.overrides[2] = "x:p:knife";
    alpha.force_override = "x:p:hero";
    alpha.parts = {"x:p:hat"};
    store.accounts.mark_changed(42);
    store.accounts.mark_changed(42);
    store.save();
    EXPECT_EQ(read(store.dir() / "42.cfg"),
              "# This server's own data for one Ploverkin account (rank, SP and everything universal are PLAS's)\n"
              "code_name = Alpha\nmuted_until = 1700\nbanned_until = forever\nban_reason = aimbot\n"
              "custom = x:p:knife|0|0,x:p:hat|1900000000|2\noverrides = ,,x:p:knife,,,\nforce = x:p:hero\n"
              "parts = x:p:hat\n");

    Store again;
    std::filesystem::copy(store.dir() / "42.cfg", again.dir() / "42.cfg");
    again.load();
    EXPECT_EQ(again.accounts.names().at(42), "Alpha");
    const brns::Account* loaded = again.find_or_load("#42");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(again.find_or_load("  ALPHA "), loaded);
    EXPECT_EQ(loaded->banned_until, brns::banned_for_good);
    EXPECT_EQ(loaded->custom.size(), 2u);
    EXPECT_EQ(loaded->custom[1].until, 1900000000u);
    EXPECT_EQ(loaded->overrides[2], "x:p:knife");
    EXPECT_EQ(loaded->force_override, "x:p:hero");
}

TEST(AccountFiles, ReadingTakesOnlyWellFormedPieces) {
    Store store;
    write(store.dir() / "7.cfg",
          "code_name = Bravo\nbanned_until = Forever\n"
          "custom = x:p:a|0|9, p:b|0|1, x:p:c|5, x:p:d|12ab|1, x:p:e||2, x:p:f|5|, x:p:g|0|1||prize, x:p:h| 0 |1|, "
          "x:p:i|0|1|junk, x:p:j|0|1|0011|junk, x:p:k|0|1|0011+2233|, x:p:l|0|1|0011||prize\n"
          "overrides = ,,x:p:knife\n");
    write(store.dir() / "7a.cfg", "code_name = Nobody\n");
    write(store.dir() / ".cfg", "code_name = Nobody\n");
    store.load();
    EXPECT_EQ(store.accounts.names().size(), 1u);
    EXPECT_EQ(store.find_or_load("nobody"), nullptr);
    const brns::Account* bravo = store.find_or_load("bravo");
    ASSERT_TRUE(bravo);
    EXPECT_EQ(bravo->banned_until, 0u);
    // An empty until or kind is no grant, and certainly not one for good; past the three fields only the form this
    // server writes is taken, its paying sales and its prize mark.
    ASSERT_EQ(bravo->custom.size(), 5u);
    EXPECT_EQ(bravo->custom[0].kind, 3);
    EXPECT_EQ(bravo->custom[1].code, "x:p:d");
    EXPECT_EQ(bravo->custom[1].until, 12u);
    EXPECT_EQ(bravo->custom[2].code, "x:p:g");
    EXPECT_TRUE(bravo->custom[2].prize);
    EXPECT_EQ(bravo->custom[3].code, "x:p:h");
    EXPECT_EQ(bravo->custom[3].kind, 1);
    EXPECT_EQ(bravo->custom[4].code, "x:p:k");
    EXPECT_EQ(bravo->custom[4].paid_by, (std::vector<std::string>{"0011", "2233"}));
    EXPECT_FALSE(bravo->custom[4].prize);
    EXPECT_EQ(bravo->overrides[0], "");
    EXPECT_EQ(bravo->overrides[2], "x:p:knife");
}

// A sale waiting on the service's answer reads back whole, with its request as it was sent; one that is not whole is
// dropped; and an older file, without any, holds none. Each start names the files that hold one.
TEST(AccountFiles, SalesWaitingOnTheServiceReadBackWholeAndOlderFilesHoldNone) {
    Store store;
    store.load();
    brns::Account& alpha = *store.accounts.apply_profile(profile(42, "Alpha"));
    const std::string request =
        R"({"account":42,"approval":"a1","amount":900,"to":"Bob, \"the\" one","item":"x:p:gun"})";
    alpha.pending = {
        {.what = brns::PendingKind::gift,
         .buyer = 42,
         .request = request,
         .code = "x:p:gun",
         .kind = 0,
         .item = 32768,
         .days = 7},
        {.what = brns::PendingKind::capsule,
         .buyer = 42,
         .request = "{}",
         .kind = 0,
         .item = 1000,
         .prizes = {{.prize = {.kind = brn::PrizeKind::weapon, .item = 32768, .days = 3, .lo = 1, .hi = 2, .weight = 5},
                     .code = "x:p:gun"},
                    {.prize = {.kind = brn::PrizeKind::weapon, .item = 32769, .days = 0, .lo = 0, .hi = 0, .weight = 0},
                     .code = "x:p:knife"}},
         .machine = "Pack = guns"}};
    store.accounts.mark_changed(42);
    store.save();

    Store again;
    std::filesystem::copy(store.dir() / "42.cfg", again.dir() / "42.cfg");
    write(again.dir() / "7.cfg",
          "code_name = Bravo\n[sale]\nwhat = purchase\nbuyer = 7\ncode = x:p:gun\n"
          "[sale]\nwhat = refund\nbuyer = 7\ncode = x:p:gun\nrequest = {}\n");
    write(again.dir() / "8.cfg", "code_name = Charlie\ncustom = x:p:gun|0|0\n");
    // A turn kept before its prize was written: the weapon it grants, for its days.
    write(
        again.dir() / "9.cfg",
        "code_name = Delta\n[sale]\nwhat = capsule\nbuyer = 9\ncode = x:p:gun\nitem = 1000\ndays = 4\nrequest = {}\n");
    // A turn kept with its prize drawn at the turn, as older servers kept it; and a waiting turn whose machine lost a
    // prize's code, which would draw by other odds than those paid for.
    write(again.dir() / "10.cfg",
          "code_name = Echo\n[sale]\nwhat = capsule\nbuyer = 10\ncode = x:p:gun\nitem = 1000\ndays = 2\n"
          "prize = 0|32768|2|0|0|5\nmachine = Old\nrequest = {}\n");
    write(again.dir() / "11.cfg",
          "code_name = Fox\n[sale]\nwhat = capsule\nbuyer = 11\ncode =\nitem = 1000\n"
          "prizes = 0|x:p:gun|1|0|0|1,0||1|0|0|1\nrequest = {}\n");
    again.load();
    std::vector<uint64_t> holding = again.accounts.with_pending_sales();
    std::ranges::sort(holding);  // in the folder's order
    EXPECT_EQ(holding, (std::vector<uint64_t>{7, 9, 10, 11, 42}));
    const brns::Account* loaded = again.find_or_load("#42");
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->pending.size(), 2u);
    EXPECT_EQ(loaded->pending[0].what, brns::PendingKind::gift);
    EXPECT_EQ(loaded->pending[0].request, request);
    EXPECT_EQ(loaded->pending[0].item, 32768);
    EXPECT_EQ(loaded->pending[0].days, 7);
    EXPECT_EQ(loaded->pending[1].what, brns::PendingKind::capsule);
    EXPECT_EQ(loaded->pending[1].item, 1000);
    EXPECT_EQ(loaded->pending[1].code, "");
    // Items are found again by code when the prize is drawn: pack weapons are numbered as the packs were mounted.
    std::vector<brns::PendingSale::TurnPrize> turned = alpha.pending[1].prizes;
    for (brns::PendingSale::TurnPrize& prize : turned)
        prize.prize.item = 0;
    EXPECT_EQ(loaded->pending[1].prizes, turned);
    EXPECT_EQ(loaded->pending[1].machine, "Pack = guns");
    EXPECT_TRUE(again.find_or_load("bravo")->pending.empty());
    EXPECT_TRUE(again.find_or_load("charlie")->pending.empty());
    const brns::Account* older = again.find_or_load("#9");
    ASSERT_TRUE(older && older->pending.size() == 1u);
    EXPECT_EQ(older->pending[0].prize, (brn::Prize{.kind = brn::PrizeKind::weapon, .days = 4}));
    EXPECT_EQ(older->pending[0].machine, "");
    const brns::Account* drawn = again.find_or_load("#10");
    ASSERT_TRUE(drawn && drawn->pending.size() == 1u);
    EXPECT_TRUE(drawn->pending[0].prizes.empty());
    EXPECT_EQ(drawn->pending[0].prize,
              (brn::Prize{.kind = brn::PrizeKind::weapon, .item = 32768, .days = 2, .weight = 5}));
    EXPECT_EQ(drawn->pending[0].machine, "Old");
    EXPECT_TRUE(again.find_or_load("#11")->pending.empty());
}

// An account's file is set aside by the first write over it; the staff file as it is read, so that the log's word
// holds also for a run that never writes it.
TEST(AccountFiles, AnUnreadableFileIsKeptAsBadBeforeItIsFirstWrittenOver) {
    Store store;
    const std::string broken = "code_name = Alpha\nbanned_until = forever\nthis line breaks it\n";
    write(store.dir() / "42.cfg", broken);
    write(store.folder / "staff.cfg", "[staff\n");
    test::LogCapture log;
    store.load();
    brns::Account& alpha = *store.accounts.apply_profile(profile(42, "Alpha"));
    EXPECT_TRUE(log.contains("Accounts: 42.cfg could not be read; it is left as it is"));
    EXPECT_TRUE(log.contains("staff.cfg could not be read (")) << log.text();
    EXPECT_TRUE(log.contains("); it is kept as staff.cfg.bad")) << log.text();
    EXPECT_EQ(read(store.folder / "staff.cfg.bad"), "[staff\n");
    EXPECT_FALSE(std::filesystem::exists(store.folder / "staff.cfg"));
    EXPECT_EQ(alpha.banned_until, 0u);

    // Unchanged, it is left alone.
    store.save();
    EXPECT_EQ(read(store.dir() / "42.cfg"), broken);

    alpha.muted_until = 5;
    store.accounts.mark_changed(42);
    store.accounts.set_staff_role(42, 2, "Alpha");
    store.save();
    EXPECT_EQ(read(store.dir() / "42.cfg.bad"), broken);
    EXPECT_EQ(read(store.folder / "staff.cfg.bad"), "[staff\n");
    EXPECT_NE(read(store.dir() / "42.cfg").find("muted_until = 5"), std::string::npos);
    EXPECT_NE(read(store.folder / "staff.cfg").find("role = game_master"), std::string::npos);
}

TEST(AccountFiles, AFailedWriteKeepsTheAccountMarkedAndLoaded) {
    Store store;
    store.load();
    brns::Account& alpha = *store.accounts.apply_profile(profile(42, "Alpha"));
    alpha.banned_until = 99;
    store.accounts.mark_changed(42);
    // A folder where the file should go makes every write of it fail.
    std::filesystem::create_directories(store.dir() / "42.cfg");
    test::LogCapture log;
    std::optional<bool> saved;
    store.accounts.when_saved(42, [&saved](bool written) { saved = written; });
    store.save();
    EXPECT_EQ(saved, false);
    EXPECT_TRUE(log.contains("42.cfg could not be written"));
    EXPECT_TRUE(store.accounts.is_changed(42));
    store.accounts.unload(42);
    ASSERT_EQ(store.accounts.find(42), &alpha);

    // A grant to an account that is not loaded is kept in memory while its file cannot take it.
    std::filesystem::create_directories(store.dir() / "43.cfg");
    store.accounts.change(43, give_knife);
    store.save();
    ASSERT_TRUE(store.accounts.find(43));
    EXPECT_TRUE(store.accounts.is_changed(43));

    std::filesystem::remove(store.dir() / "42.cfg");
    std::filesystem::remove(store.dir() / "43.cfg");
    store.save();
    EXPECT_FALSE(store.accounts.is_changed(42));
    EXPECT_NE(read(store.dir() / "43.cfg").find("custom = x:p:knife|0|0"), std::string::npos);
    store.accounts.unload(42);
    EXPECT_EQ(store.accounts.find(42), nullptr);
    EXPECT_NE(read(store.dir() / "42.cfg").find("banned_until = 99"), std::string::npos);
}

TEST(AccountFiles, AccountsThatNothingUsesAreWrittenAndUnloaded) {
    Store store;
    write(store.dir() / "8.cfg", "code_name = Delta\n");
    write(store.dir() / "9.cfg", "code_name = Echo\n");
    store.load();
    brns::Account* delta = store.find_or_load("delta");
    ASSERT_NE(delta, nullptr);
    delta->banned_until = 99;
    store.accounts.mark_changed(8);
    const brns::Account* here = store.accounts.apply_profile(profile(42, "Alpha"));
    std::filesystem::create_directories(store.dir() / "43.cfg");
    store.accounts.change(43, give_knife);  // kept while its file cannot take it

    const auto in_use = [here](const brns::Account& account) { return &account == here; };
    store.accounts.unload_unused(in_use);
    EXPECT_NE(store.accounts.find(8), nullptr) << "let go before its file holds it";
    store.save();
    store.accounts.unload_unused(in_use);
    EXPECT_EQ(store.accounts.find(8), nullptr);
    EXPECT_NE(read(store.dir() / "8.cfg").find("banned_until = 99"), std::string::npos);
    EXPECT_EQ(store.accounts.find(42), here);
    EXPECT_NE(store.accounts.find(43), nullptr);

    std::filesystem::remove(store.dir() / "43.cfg");
    store.save();
    store.accounts.unload_unused(in_use);
    EXPECT_EQ(store.accounts.find(43), nullptr);
    EXPECT_NE(read(store.dir() / "43.cfg").find("custom = x:p:knife|0|0"), std::string::npos);

    // One loaded for staff work stays until its soldier has joined and left again, changed or not.
    brns::Account* echo = store.find_or_load("#9");
    ASSERT_NE(echo, nullptr);
    store.accounts.keep_loaded(9);
    echo->muted_until = 55;
    store.accounts.mark_changed(9);
    store.accounts.unload_unused(in_use);
    ASSERT_EQ(store.accounts.find(9), echo);
    EXPECT_EQ(store.accounts.apply_profile(profile(9, "Echo")), echo);  // he joins: merged, not read again
    EXPECT_EQ(echo->muted_until, 55u);
    store.accounts.unload(9);  // and leaves, but stays until his file holds what changed
    ASSERT_EQ(store.accounts.find(9), echo);
    store.save();
    store.accounts.unload_unused(in_use);
    EXPECT_EQ(store.accounts.find(9), nullptr);
    EXPECT_NE(read(store.dir() / "9.cfg").find("muted_until = 55"), std::string::npos);
}

TEST(AccountFiles, AGrantToAnAccountThatIsNotLoadedGoesIntoItsFileAsItWas) {
    Store store;
    write(store.dir() / "8.cfg", "code_name = Delta\nban_reason = spam\ncustom = x:p:a|0|0\n");
    store.load();
    store.accounts.change(8, [](brns::Account& account) { account.custom.push_back({"x:p:b", 77, 1}); });
    store.save();
    store.accounts.unload_unused([](const brns::Account&) { return false; });
    EXPECT_EQ(store.accounts.find(8), nullptr);
    const std::string text = read(store.dir() / "8.cfg");
    EXPECT_NE(text.find("code_name = Delta"), std::string::npos);
    EXPECT_NE(text.find("ban_reason = spam"), std::string::npos);
    EXPECT_NE(text.find("custom = x:p:a|0|0,x:p:b|77|1"), std::string::npos);
}

// A sell-back paid while its seller is not loaded takes the grant sold off his file, and leaves the rest of it: the
// thing stays carried and worn while another grant of it is left, and every use of it goes with the last.
TEST(AccountFiles, AThingSoldOffAnAccountThatIsNotLoadedLeavesItsFileWholeAndItsUsesWithItsLastGrant) {
    Store store;
    write(store.dir() / "8.cfg",
          "code_name = Delta\nban_reason = spam\ncustom = x:p:a|0|0|s1|,x:p:b|0|0,x:p:a|0|0|s2|\n"
          "overrides = ,x:p:a,x:p:b,,,\nforce = x:p:a\nparts = x:p:a,x:p:c\n");
    store.load();
    const auto sell = [&store](const char* grant) {
        const brns::PendingSale sale{.what = brns::PendingKind::sell_back, .buyer = 8, .code = "x:p:a", .grant = grant};
        store.accounts.change(8, [&sale](brns::Account& account) { account.remove_sold(sale); });
        store.save();
    };
    const auto reread = [&store] {
        store.accounts.unload(8);
        EXPECT_EQ(store.accounts.find(8), nullptr);
        return store.accounts.apply_profile(profile(8, "Delta"));
    };
    sell("s1");
    brns::Account* delta = reread();
    EXPECT_EQ(delta->ban_reason, "spam");
    ASSERT_EQ(delta->custom.size(), 2u);
    EXPECT_EQ(delta->custom[1].paid_by, std::vector<std::string>{"s2"});
    EXPECT_EQ(delta->overrides[1], "x:p:a");
    EXPECT_EQ(delta->force_override, "x:p:a");

    store.accounts.unload(8);
    sell("s2");
    delta = reread();
    ASSERT_EQ(delta->custom.size(), 1u);
    EXPECT_EQ(delta->custom[0].code, "x:p:b");
    EXPECT_EQ(delta->overrides[1], "");
    EXPECT_EQ(delta->overrides[2], "x:p:b");
    EXPECT_EQ(delta->force_override, "");
    EXPECT_EQ(delta->parts, std::vector<std::string>{"x:p:c"});
}

TEST(StaffFile, RolesAreReadIgnoringCaseAndTheLaterEntryWins) {
    Store store;
    write(store.folder / "staff.cfg",
          "[staff]\naccount = 5\nrole = Admin\n[staff]\naccount = 6\nrole = owner\n[staff]\naccount = 0\nrole = admin\n"
          "[staff]\naccount = 7\nrole = moderator\n[STAFF]\naccount = 7\ncode_name = Echo\nrole = game_master\n");
    store.load();
    store.accounts.set_owner(6);
    EXPECT_EQ(store.accounts.server_role_of(5), 3);
    EXPECT_EQ(store.accounts.server_role_of(6), 4);
    EXPECT_EQ(store.accounts.server_role_of(7), 2);
    EXPECT_EQ(store.accounts.staff().size(), 2u);
    EXPECT_EQ(store.accounts.staff().at(7).code_name, "Echo");

    const brns::Account& five = *store.accounts.apply_profile(profile(5, "Foxtrot"));
    EXPECT_EQ(five.server_role, 3);
    store.accounts.set_staff_role(5, 0, "Foxtrot");
    EXPECT_EQ(five.server_role, 0);
    store.save();
    EXPECT_EQ(read(store.folder / "staff.cfg"),
              "# This server's staff by Ploverkin account id (the Owner is the account that registered the server)\n"
              "# role = admin | game_master | moderator\n"
              "[staff]\naccount = 7\ncode_name = Echo\nrole = game_master\n");
}

TEST(AccountFiles, WithoutAnAccountsFolderNothingIsReadOrWritten) {
    brns::FileWriter writer;
    brns::AccountStore accounts{[] { return now; }, writer};
    accounts.load({}, {});
    brns::Account& alpha = *accounts.apply_profile(profile(42, "Alpha"));
    alpha.muted_until = 5;
    accounts.mark_changed(42);
    std::optional<bool> saved;
    accounts.when_saved(42, [&saved](bool written) { saved = written; });
    accounts.save_changed();
    writer.finish();
    EXPECT_EQ(saved, true) << "held in memory alone, as everything without a folder";
    EXPECT_FALSE(accounts.is_changed(42));
    EXPECT_FALSE(std::filesystem::exists("42.cfg"));
    EXPECT_TRUE(accounts.names().empty());
}

}  // namespace
