// Selling back a pack thing bought on this server, seen by one real client over loopback, with the real account store
// on a folder of its own and the account service's answers given by the test.
#include "Common/Protocol/ShopMessages.h"
#include "Common/Rules/PackRegistry.h"
#include "Engine/Core/Files.h"
#include "Server/Accounts/Account.h"
#include "Tests/Server/Accounts/LoadedNow.h"
#include "Tests/Server/Core/OneGun.h"
#include "Tests/Server/Core/WiredShop.h"
#include "Tests/Support/LogCapture.h"

namespace brns {
namespace {

constexpr uint64_t ann = 7;
constexpr const char* waiting =
    "Ploverkin has not answered yet: the sale waits for its answer and will be completed once it comes.";

class SellBack : public WiredShop {
protected:
    void SetUp() override {
        WiredShop::SetUp();
        sign_in(ann, "Ann");
        members.shop.post_sell_back = [this](const eng::json::Value& body, PlasCallback answer) {
            posted.push_back(body);
            answers.push_back(std::move(answer));
        };
        members.shop.post_sale = [](const eng::json::Value&, PlasCallback) { FAIL() << "a sell-back is no sale"; };
        members.accounts.change(ann, [](Account& account) {
            account.custom = {{.code = gun_code, .until = 0, .kind = 0}};
            account.overrides[0] = gun_code;
        });
        end_tick();
    }

    void sell(uint32_t until_held = 0) {
        if (until_held != 0) account().custom[0].until = until_held;
        members.dispatch.dispatch(
            connection, brn::proto::encode_request({.op = brn::proto::RequestOp::sell, .item = gun, .arg = 0}));
        end_tick();
    }

    // The tick's save is written, and what waited on it goes on.
    void end_tick() {
        members.keep_told_changes();
        members.writer.finish();
    }

    void answer(size_t which, int status, uint64_t paid = 0, std::string error = {}, std::string code = {}) {
        eng::json::Value body;
        if (paid != 0) body["paid"] = paid;
        if (!code.empty()) body["code"] = code;
        answers.at(which)({.status = status, .body = body, .error = std::move(error)});
        end_tick();
    }

    void retry() {
        members.clock.now += 60;
        members.shop.retry_pending_sales();
        end_tick();
    }

    brn::proto::ServiceResult result() {
        brn::proto::ServiceResult told;
        const auto message = client.wait_for(brn::proto::Msg::sell_result);
        EXPECT_TRUE(message && brn::proto::decode_sell_result(*message, told));
        return told;
    }

    Account& account() { return *members.accounts.find(ann); }
    std::string file() { return eng::read_text_file(folder / "accounts" / "7.cfg").value_or(""); }
    bool file_keeps_sale() { return file().find("what = sell_back") != std::string::npos; }
    bool file_holds_gun() { return file().find("x:p:gun|") != std::string::npos; }
    bool usable() { return account().holds_custom(gun_code, 0) && account().may_use_weapon(gun); }

    const brn::pack::Hold hold{one_gun()};
    std::vector<eng::json::Value> posted;
    std::vector<PlasCallback> answers;
};

TEST_F(SellBack, IsKeptBeforeTheServiceIsAskedAndThePaymentTakesTheThingOffInOneWrite) {
    sell();
    // Asked only once the file holds the sell-back with its number; from then on the gun is not his to use.
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].get("item").as_string(), gun_code);
    EXPECT_EQ(posted[0].get("amount").as_uint64(), 3000u);
    EXPECT_EQ(posted[0].get("sale").as_string().size(), 32u);
    EXPECT_FALSE(posted[0].has("again"));
    EXPECT_TRUE(file_keeps_sale());
    EXPECT_NE(file().find(posted[0].get("sale").as_string()), std::string::npos);
    EXPECT_FALSE(usable());
    EXPECT_NE(account().loadout[0], gun);

    sell();
    EXPECT_EQ(result().text, "You do not own that here.");
    EXPECT_EQ(posted.size(), 1u);

    answer(0, 200, 1234567);
    const brn::proto::ServiceResult sold = result();
    EXPECT_TRUE(sold.ok);
    EXPECT_EQ(sold.text, "Sold for 1,234,567 SP.");
    EXPECT_EQ(sold.weapon, gun);
    EXPECT_FALSE(file_keeps_sale());
    EXPECT_FALSE(file_holds_gun());
    EXPECT_TRUE(account().custom.empty());
    EXPECT_TRUE(account().overrides[0].empty());
}

TEST_F(SellBack, NoAnswerKeepsItAndTheRetryIsMarkedWhileARefusalGivesTheThingBack) {
    sell();
    answer(0, 0, 0, "timed out");
    EXPECT_EQ(result().text, waiting);
    EXPECT_TRUE(file_keeps_sale());
    EXPECT_FALSE(usable());

    retry();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_TRUE(posted[1].get("again").as_bool());
    EXPECT_EQ(posted[1].get("sale").as_string(), posted[0].get("sale").as_string());
    answer(1, 503, 0, "busy");  // only the first try's silence is told
    retry();
    ASSERT_EQ(posted.size(), 3u);

    // A retry's refusal that does not say the sale was never paid may follow a payment: kept, and asked less often.
    answer(2, 403, 0, "You do not own that here.", "not_owned");
    EXPECT_TRUE(file_keeps_sale());
    EXPECT_FALSE(usable());
    retry();
    EXPECT_EQ(posted.size(), 3u);
    members.clock.now += 600;
    retry();
    ASSERT_EQ(posted.size(), 4u);

    answer(3, 403, 0, "You do not own that here.", "never_settled");
    const brn::proto::ServiceResult refused = result();
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.text, "You do not own that here.");
    EXPECT_FALSE(file_keeps_sale());
    EXPECT_TRUE(file_holds_gun());
    EXPECT_TRUE(usable());
    EXPECT_EQ(account().overrides[0], gun_code);
    retry();
    EXPECT_EQ(posted.size(), 4u);
}

// The answer names the weapon sold by its number in the run that answers, which a kept sell-back finds by its code.
TEST_F(SellBack, KeptOverAStartThatNumbersThePacksAgainItNamesTheWeaponAsNowNumbered) {
    {
        const brn::pack::Hold before{axe_and_gun()};
        members.dispatch.dispatch(
            connection, brn::proto::encode_request({.op = brn::proto::RequestOp::sell, .item = gun_before, .arg = 0}));
        end_tick();
        answer(0, 0, 0, "timed out");
        EXPECT_EQ(result().weapon, gun_before);
    }
    retry();
    answer(1, 200, 3000);
    const brn::proto::ServiceResult paid = result();
    EXPECT_TRUE(paid.ok);
    EXPECT_EQ(paid.text, "Sold for 3,000 SP.");
    EXPECT_EQ(paid.weapon, gun);
}

TEST_F(SellBack, WhatCannotBeKeptOrSoldIsRefusedBeforeTheServiceIsAsked) {
    sell(1800000000);
    EXPECT_EQ(result().text, "A rented item cannot be sold.");
    account().custom[0].until = 0;

    // A folder where the file should be: every write of it fails, as on a full disk.
    const std::filesystem::path path = folder / "accounts" / "7.cfg";
    std::filesystem::remove(path);
    std::filesystem::create_directories(path);
    sell();
    EXPECT_TRUE(posted.empty());
    EXPECT_TRUE(usable());
    EXPECT_TRUE(account().pending.empty());
    // Told once a file without the sale is written, which may be much later.
    std::filesystem::remove(path);
    end_tick();
    const brn::proto::ServiceResult unkept = result();
    EXPECT_FALSE(unkept.ok);
    EXPECT_EQ(unkept.text, "This server cannot save the sale just now: nothing was sold.");
    EXPECT_FALSE(file_keeps_sale());
}

// Bought or won while its sell-back waits, the thing is a grant of its own: never added to the one on sale, whose
// payment would take it off too. A turn is asked for whatever it drew, so that no refusal names the prize before the
// coins are taken.
TEST_F(SellBack, AGrantMadeWhileItsThingIsOnSaleIsItsOwnAndOutlastsThePayment) {
    constexpr uint64_t now = 1700000000;  // the members' calendar
    constexpr uint64_t day = 86400;
    members.shop.shop.set_sale(brn::ShopKind::weapon, gun, true,
                               {{.days = 7, .price = 1000}, {.days = 0, .price = 9000}}, true);
    std::vector<PlasCallback> sales;
    members.shop.post_sale = [&sales](const eng::json::Value&, PlasCallback answer) {
        sales.push_back(std::move(answer));
    };
    const struct {
        const char* made;
        bool won;       // from a machine, else bought
        uint8_t offer;  // bought: the offer; won: the prize's days
        uint64_t until;
        const char* told;
    } rows[] = {
        {"bought for 7 days", false, 0, now + 7 * day, "Bought Gun for 7 days."},
        {"bought for good", false, 1, 0, "Bought Gun for good."},
        {"won for 3 days", true, 3, now + 3 * day, "Gun for 3 days"},
        {"won for good", true, 0, 0, "Gun for good"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.made);
        members.accounts.change(ann, [](Account& account) {
            account.custom = {{.code = gun_code, .until = 0, .kind = 0, .paid_by = {"b1"}}};
            account.overrides[0] = gun_code;
        });
        end_tick();
        posted.clear();
        answers.clear();
        sales.clear();
        sell();
        ASSERT_EQ(posted.size(), 1u);

        if (row.won) {
            brn::PrizeBox machine;
            machine.id = 1000;
            machine.name = "Pack guns";
            machine.listed = true;
            machine.prizes = {
                {.kind = brn::PrizeKind::weapon, .item = gun, .days = row.offer, .lo = 0, .hi = 0, .weight = 1}};
            members.shop.shop.capsules = {machine};
            members.dispatch.dispatch(
                connection, brn::proto::encode_request(
                                {.op = brn::proto::RequestOp::capsule, .item = machine.id, .approval = "coins"}));
        } else {
            members.dispatch.dispatch(connection, brn::proto::encode_buy({.kind = brn::ShopKind::weapon,
                                                                          .item = gun,
                                                                          .offer = row.offer,
                                                                          .approval = "ok",
                                                                          .price = row.offer == 0 ? 1000u : 9000u}));
        }
        end_tick();
        ASSERT_EQ(sales.size(), 1u) << "refused before the service was asked";
        sales[0]({.status = 200, .body = {}, .error = {}});
        end_tick();
        if (row.won) {
            const brn::proto::CapsuleResult drawn =
                client.next(brn::proto::Msg::capsule_result, brn::proto::decode_capsule_result);
            EXPECT_TRUE(drawn.ok);
            EXPECT_EQ(drawn.text, row.told);
        } else {
            const brn::proto::ShopResult bought =
                client.next(brn::proto::Msg::shop_result, brn::proto::decode_shop_result);
            EXPECT_TRUE(bought.ok);
            EXPECT_EQ(bought.text, row.told);
        }
        ASSERT_EQ(account().custom.size(), 2u);
        EXPECT_EQ(account().custom[0].paid_by, std::vector<std::string>{"b1"});
        EXPECT_EQ(account().custom[0].until, 0u);

        answer(0, 200, 300);
        EXPECT_TRUE(result().ok);
        ASSERT_EQ(account().custom.size(), 1u);
        EXPECT_EQ(account().custom[0].until, row.until);
        EXPECT_EQ(account().custom[0].prize, row.won);
        EXPECT_TRUE(usable());
        EXPECT_EQ(account().overrides[0], gun_code);
        EXPECT_TRUE(file_holds_gun());
        EXPECT_FALSE(file_keeps_sale());
    }
}

TEST_F(SellBack, WaitsForEveryKeptSaleOfTheSameThingAndTakesNoneOverTheFilesBound) {
    // A grant of it still to be answered would be taken off with the sale, or come back after it.
    account().pending.push_back(
        {.what = PendingKind::purchase, .buyer = ann, .request = "{}", .code = gun_code, .number = "a1"});
    sell();
    EXPECT_EQ(result().text, "That item waits for a sale's answer just now: sell it once that has come.");
    EXPECT_TRUE(posted.empty());
    EXPECT_TRUE(usable());
    // So would a capsule turn still to be drawn whose machine holds it among other prizes.
    account().pending = {{.what = PendingKind::capsule,
                          .buyer = ann,
                          .request = "{}",
                          .item = 1000,
                          .number = "c1",
                          .prizes = {{.prize = {.item = gun + 1, .weight = 1}, .code = "x:p:other"},
                                     {.prize = {.item = gun, .weight = 1}, .code = gun_code}}}};
    sell();
    EXPECT_EQ(result().text, "That item waits for a sale's answer just now: sell it once that has come.");
    EXPECT_TRUE(posted.empty());

    // His own gift of it to another waits for nothing of his.
    account().pending = {{.what = PendingKind::gift, .buyer = ann, .request = "{}", .code = gun_code, .number = "g1"}};
    sell();
    ASSERT_EQ(posted.size(), 1u);
    answer(0, 200, 300);
    EXPECT_EQ(result().text, "Sold for 300 SP.");
    members.accounts.change(ann,
                            [](Account& account) { account.custom = {{.code = gun_code, .until = 0, .kind = 0}}; });
    end_tick();
    posted.clear();

    // A file takes no more kept sales than the shop keeps of anything else, whatever they are of.
    account().pending.clear();
    for (size_t i = 0; i < most_kept_sales; ++i) {
        account().pending.push_back({.what = PendingKind::purchase,
                                     .buyer = ann,
                                     .request = "{}",
                                     .code = "x:p:other" + std::to_string(i),
                                     .number = "b" + std::to_string(i)});
    }
    sell();
    EXPECT_EQ(result().text, "Too many of your sales wait for Ploverkin's answer: nothing was sold.");
    EXPECT_TRUE(posted.empty());
    EXPECT_TRUE(usable());
}

// Bought, from before, given for a week and won: each sell-back sells one grant, the last one for good that a sale
// paid for before any from before, and names it to the service by its sales; the others stay, usable meanwhile.
TEST_F(SellBack, OfSeveralGrantsOfOneThingEachSellBackSellsOne) {
    constexpr uint64_t week_ends = 4000000000;
    members.accounts.change(ann, [](Account& account) {
        account.custom = {{.code = gun_code, .until = 0, .kind = 0, .paid_by = {"b1", "b2"}},
                          {.code = gun_code, .until = 0, .kind = 0},
                          {.code = gun_code, .until = week_ends, .kind = 0, .paid_by = {"g1"}},
                          {.code = gun_code, .until = 0, .kind = 0, .prize = true}};
    });
    end_tick();
    sell();
    ASSERT_EQ(posted.size(), 1u);
    ASSERT_EQ(posted[0].get("grants").items.size(), 2u);
    EXPECT_EQ(posted[0].get("grants").at(0).as_string(), "b1");
    EXPECT_EQ(posted[0].get("grants").at(1).as_string(), "b2");
    EXPECT_TRUE(usable());
    EXPECT_EQ(account().loadout[0], gun);
    sell();
    EXPECT_EQ(result().text, "That item waits for a sale's answer just now: sell it once that has come.");

    // A store started again from the file knows which grant is on sale.
    {
        AccountStore restarted{[] { return uint64_t{1700000000}; }, members.writer};
        restarted.load(folder / "accounts", folder / "staff.cfg");
        const Account* loaded = test::find_or_load_now(restarted, members.writer, "#7");
        ASSERT_NE(loaded, nullptr);
        ASSERT_NE(loaded->grant_on_sale(gun_code), nullptr);
        EXPECT_EQ(loaded->grant_on_sale(gun_code)->key(), "b1");
        EXPECT_TRUE(loaded->holds_custom(gun_code, 0));
        ASSERT_EQ(loaded->custom.size(), 4u);
        EXPECT_EQ(loaded->custom[0].paid_by, (std::vector<std::string>{"b1", "b2"}));
        EXPECT_TRUE(loaded->custom[1].paid_by.empty());
        EXPECT_FALSE(loaded->custom[1].prize);
        EXPECT_TRUE(loaded->custom[3].prize);
    }

    answer(0, 200, 300);
    EXPECT_TRUE(result().ok);
    ASSERT_EQ(account().custom.size(), 3u);
    EXPECT_TRUE(account().custom[0].paid_by.empty());
    EXPECT_EQ(account().custom[1].until, week_ends);
    EXPECT_TRUE(account().custom[2].prize);
    EXPECT_EQ(account().overrides[0], gun_code);
    EXPECT_EQ(file().find("b1"), std::string::npos);
    EXPECT_NE(file().find("|" + std::to_string(week_ends) + "|0|g1|"), std::string::npos) << file();

    // The one from before is named by no sale.
    sell();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_TRUE(posted[1].get("grants").is_array());
    EXPECT_TRUE(posted[1].get("grants").items.empty());
    answer(1, 200, 300);
    EXPECT_TRUE(result().ok);
    ASSERT_EQ(account().custom.size(), 2u);

    // What is left for good is a prize that nothing paid for.
    sell();
    const brn::proto::ServiceResult refused = result();
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.text, "A prize from a capsule cannot be sold back.");
    EXPECT_EQ(posted.size(), 2u);
    EXPECT_EQ(account().custom.size(), 2u);
}

TEST_F(SellBack, OneKeptAWeekWithoutAnAnswerIsGivenUpAsASellBack) {
    const test::LogCapture log;
    sell();
    answer(0, 0, 0, "timed out");
    result();
    account().pending[0].kept_at = members.clock.unix_now() - kept_sale_seconds - 1;
    retry();
    EXPECT_TRUE(account().pending.empty());
    EXPECT_TRUE(log.contains("(a sell-back, shop item")) << log.text();
    EXPECT_TRUE(log.contains(" 0 days) sold back by #7 and kept in #7.cfg")) << log.text();
    EXPECT_TRUE(log.contains("staff should see whether it was paid")) << log.text();
}

TEST_F(SellBack, AFileKeptAtAKillIsSettledAtTheNextStart) {
    sell();
    ASSERT_EQ(posted.size(), 1u);
    // Killed before the answer: a new store reads the file, and the first retry asks again, marked as a repeat.
    members.accounts.unload(ann);
    ASSERT_NE(members.accounts.find(ann), nullptr);  // a kept sale holds the account
    AccountStore restarted{[] { return uint64_t{1700000000}; }, members.writer};
    restarted.load(folder / "accounts", folder / "staff.cfg");
    ASSERT_EQ(restarted.with_pending_sales(), std::vector<uint64_t>{ann});
    const Account* loaded = test::find_or_load_now(restarted, members.writer, "#7");
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->pending.size(), 1u);
    EXPECT_EQ(loaded->pending[0].what, PendingKind::sell_back);
    EXPECT_EQ(loaded->pending[0].request, posted[0].dump());
    EXPECT_FALSE(loaded->holds_custom(gun_code, 0));
}

}  // namespace
}  // namespace brns
