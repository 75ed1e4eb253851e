// Purchases, gifts and turns of this server's own capsule machines, seen by one real client over loopback, with the
// real account store on a folder of its own and the account service's answers given by the test.
#include "Common/Protocol/LobbyMessages.h"
#include "Common/Protocol/ShopMessages.h"
#include "Common/Rules/PackRegistry.h"
#include "Common/Rules/Ranks.h"
#include "Common/Rules/Weapons.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Text.h"
#include "Server/Accounts/Account.h"
#include "Tests/Server/Accounts/LoadedNow.h"
#include "Tests/Server/Core/FailingDisk.h"
#include "Tests/Server/Core/OneGun.h"
#include "Tests/Server/Core/WiredShop.h"
#include "Tests/Support/LogCapture.h"

namespace brns {
namespace {

using brn::ShopKind;
using brn::proto::Msg;

constexpr uint16_t no_such_force = 200;
constexpr uint64_t now = 1700000000;  // the members' calendar
constexpr uint64_t day = 86400;
constexpr uint64_t ann = 7;
constexpr uint64_t bob = 8;

eng::json::Value profile(uint64_t id, const std::string& name) {
    eng::json::Value json;
    json["id"] = id;
    json["code_name"] = name;
    return json;
}

class ShopSales : public WiredShop {
protected:
    void SetUp() override {
        WiredShop::SetUp();
        sign_in(ann, "Ann").xp = brn::rank_min_xp(brn::gift_rank);
        members.shop.shop.set_sale(ShopKind::weapon, gun, true,
                                   {{.days = 7, .price = 1000}, {.days = 0, .price = 9000}}, true);
        members.shop.shop.gift_discount = 10;
        // The sale's own number is random: it is kept apart, and the body is the one the service is asked with.
        members.shop.post_sale = [this](const eng::json::Value& body, PlasCallback answer) {
            eng::json::Value asked = body;
            numbers.push_back(asked.get("sale").as_string());
            std::erase_if(asked.members, [](const eng::json::Member& member) { return member.key == "sale"; });
            posted.push_back(asked.dump());
            answers.push_back(std::move(answer));
        };
    }

    // A folder where the account's file should be: every write of it fails, as on a full disk.
    void block_file(uint64_t id) {
        const std::filesystem::path file = folder / "accounts" / (std::to_string(id) + ".cfg");
        std::filesystem::remove(file);
        std::filesystem::create_directories(file);
    }
    void unblock_file(uint64_t id) { std::filesystem::remove(folder / "accounts" / (std::to_string(id) + ".cfg")); }
    std::string file_of(uint64_t id) {
        return eng::read_text_file(folder / "accounts" / (std::to_string(id) + ".cfg")).value_or("");
    }

    Account& account() { return *members.accounts.find(ann); }

    void buy(ShopKind kind, uint16_t item, uint8_t offer, uint32_t price, std::string approval = "ok") {
        members.dispatch.dispatch(
            connection,
            brn::proto::encode_buy(
                {.kind = kind, .item = item, .offer = offer, .approval = std::move(approval), .price = price}));
        settle_trial();
    }

    // The end of the tick: a pack sale's trial write of the file is done, and the sale goes on or is refused. Twice:
    // a file whose earlier write was still out is written with the save after that write's outcome.
    void settle_trial() {
        for (int round = 0; round < 2; ++round) {
            members.keep_told_changes();
            members.writer.finish();
        }
    }

    void gift(uint8_t offer, uint32_t price, std::string approval = "ok", std::string to = " Bob\x01") {
        members.dispatch.dispatch(connection, brn::proto::encode_send_gift({.kind = ShopKind::weapon,
                                                                            .item = gun,
                                                                            .offer = offer,
                                                                            .to = std::move(to),
                                                                            .approval = std::move(approval),
                                                                            .price = price}));
        settle_trial();
    }

    brn::proto::ShopResult result() { return client.next(Msg::shop_result, brn::proto::decode_shop_result); }

    // The player leaves: his account goes with him, as it does when his last connection closes, unless it keeps a
    // sale waiting on the service's answer.
    void leave() {
        members.peers.erase(connection);
        members.accounts.unload(ann);
        if (const Account* kept = members.accounts.find(ann)) {
            ASSERT_FALSE(kept->pending.empty());
        }
    }

    const brn::pack::Hold hold{one_gun()};
    std::vector<std::string> posted;
    std::vector<std::string> numbers;
    std::vector<PlasCallback> answers;
};

TEST_F(ShopSales, ARequestThatDoesNotMatchTheShopIsRefusedBeforeItCostsAnything) {
    const struct {
        ShopKind kind;
        uint16_t item;
        uint8_t offer;
        uint32_t price;
        const char* approval;
        const char* text;
    } refused[] = {
        {ShopKind::weapon, gun, 2, 9000, "ok", "That item is not for sale."},
        {ShopKind::force, no_such_force, 0, 0, "ok", "That force is not for sale."},
        {ShopKind::weapon, gun, 1, 8999, "ok", "The price changed: look again before you buy."},
        {ShopKind::weapon, gun, 1, 9000, "", "Every sale needs your own approval from Ploverkin."},
    };
    for (const auto& row : refused) {
        buy(row.kind, row.item, row.offer, row.price, row.approval);
        const brn::proto::ShopResult answer = result();
        EXPECT_FALSE(answer.ok);
        EXPECT_EQ(answer.text, row.text);
    }
    gift(0, 1000);  // the gift price is the discounted one
    EXPECT_EQ(result().text, "The price changed: look again before you send it.");
    members.shop.shop.set_sale(ShopKind::weapon, gun, true, {{.days = 7, .price = 1000}}, false);
    gift(0, 900);
    EXPECT_EQ(result().text, "Gun cannot be sent as a gift.");
    EXPECT_TRUE(posted.empty());
}

TEST_F(ShopSales, BuyingMoreDaysExtendsWhatIsLeftAndBuyingForGoodKeepsItForGood) {
    account().custom = {{.code = gun_code, .until = now + 2 * day, .kind = 0}};
    buy(ShopKind::weapon, gun, 0, 1000);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0],
              R"({"account":7,"approval":"ok","amount":1000,"currency":0,"days":7,"kind":"custom","item":"x:p:gun"})");
    answers[0]({.status = 200, .body = {}, .error = {}});
    brn::proto::ShopResult answer = result();
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(answer.text, "Bought Gun for 7 days.");
    ASSERT_EQ(account().custom.size(), 1u);
    EXPECT_EQ(account().custom[0].until, now + 9 * day);
    // Carried at once, and counted among his weapons without waiting for the next profile.
    EXPECT_EQ(account().loadout[brn::primary_index], gun);
    EXPECT_TRUE(account().may_use_weapon(gun));
    // On disk before he was told.
    EXPECT_FALSE(members.accounts.is_changed(ann));
    EXPECT_NE(file_of(ann).find("x:p:gun|1700777600|0"), std::string::npos);

    buy(ShopKind::weapon, gun, 1, 9000);
    answers[1]({.status = 200, .body = {}, .error = {}});
    EXPECT_EQ(result().text, "Bought Gun for good.");
    buy(ShopKind::weapon, gun, 0, 1000);
    answers[2]({.status = 200, .body = {}, .error = {}});
    result();
    ASSERT_EQ(account().custom.size(), 1u);
    EXPECT_EQ(account().custom[0].until, 0u);
    // Each sale has a number of its own, so that the service tells a retry from the same approval sent again.
    ASSERT_EQ(numbers.size(), 3u);
    for (const std::string& number : numbers)
        EXPECT_EQ(number.size(), 32u) << number;
    EXPECT_NE(numbers[0], numbers[2]);
}

// Pack things are numbered afresh at each start, from the packs mounted then, while a kept sale keeps the number its
// thing had when it was sold. Answered in a run that numbers them otherwise, it finds its thing by its code; one whose
// pack is gone grants its code all the same, told as an unknown thing and carried in no slot.
TEST_F(ShopSales, AKeptSaleAnsweredOnceThePacksAreNumberedAgainFindsItsThingByItsCode) {
    {
        const brn::pack::Hold before{axe_and_gun()};
        members.shop.shop.set_sale(ShopKind::weapon, gun_before, true, {{.days = 7, .price = 1000}}, true);
        members.shop.shop.set_sale(ShopKind::weapon, axe_before, true, {{.days = 7, .price = 1000}}, true);
        buy(ShopKind::weapon, gun_before, 0, 1000);
        buy(ShopKind::weapon, axe_before, 0, 1000);
        members.dispatch.dispatch(connection, brn::proto::encode_send_gift({.kind = ShopKind::weapon,
                                                                            .item = gun_before,
                                                                            .offer = 0,
                                                                            .to = "Bob",
                                                                            .approval = "ok",
                                                                            .price = 900}));
        settle_trial();
        ASSERT_EQ(answers.size(), 3u);
        for (PlasCallback& answer : answers) {
            answer({.status = 0, .body = {}, .error = "timed out"});
            EXPECT_FALSE(result().ok);
        }
        EXPECT_NE(file_of(ann).find("item = 32770"), std::string::npos) << file_of(ann);
    }
    // Now the gun is the first pack weapon, and the axe, whose number it has, is mounted no more.
    members.clock.now += 1000;
    members.shop.retry_pending_sales();
    ASSERT_EQ(answers.size(), 6u);
    const auto answered = [this](size_t sale, eng::json::Value body = {}) {
        answers[sale]({.status = 200, .body = std::move(body), .error = {}});
        return result();
    };
    EXPECT_EQ(answered(3).text, "Bought Gun for 7 days.");
    EXPECT_EQ(account().loadout[brn::primary_index], gun);
    EXPECT_EQ(account().overrides[brn::primary_index], gun_code);
    EXPECT_NE(file_of(ann).find("overrides = x:p:gun,"), std::string::npos) << file_of(ann);

    EXPECT_EQ(answered(4).text, "Bought ? for 7 days.");
    EXPECT_TRUE(account().holds_custom(axe_code, 0));
    EXPECT_EQ(std::ranges::count(account().overrides, std::string(axe_code)), 0);
    EXPECT_EQ(account().overrides[brn::primary_index], gun_code);

    eng::json::Value to_bob;
    to_bob["to"] = bob;
    EXPECT_EQ(answered(5, to_bob).text, "You've successfully sent the gift: Gun to Bob.");
    EXPECT_TRUE(account().pending.empty());
}

TEST_F(ShopSales, ABuyerWhoLeftBeforeTheAnswerFindsThePurchaseInHisFile) {
    buy(ShopKind::weapon, gun, 0, 1000);
    leave();
    answers[0]({.status = 200, .body = {}, .error = {}});

    Account* back = members.accounts.apply_profile(profile(ann, "Ann"));
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->custom.size(), 1u);
    EXPECT_EQ(back->custom[0].until, now + 7 * day);
    EXPECT_TRUE(back->may_use_weapon(gun));
    EXPECT_EQ(back->loadout[brn::primary_index], gun);  // carried, as by a buyer who stayed
}

TEST_F(ShopSales, AGiftLandsInTheFileOfAnAccountNeverLoadedHereAndAnEmptyApprovalIsTheServicesToRefuse) {
    // A base gift writes nothing here: its empty approval goes to the service, whose answer decides.
    const uint16_t base = brn::weapon_by_code("A013")->id;
    members.shop.shop.set_sale(ShopKind::weapon, base, true, {{.days = 7, .price = 1000}}, true);
    members.dispatch.dispatch(
        connection,
        brn::proto::encode_send_gift(
            {.kind = ShopKind::weapon, .item = base, .offer = 0, .to = "Bob", .approval = "", .price = 900}));
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0], R"({"account":7,"approval":"","amount":900,"currency":0,"days":7,"to":"Bob",)"
                         R"("kind":"gift","ware":0,"item":"A013"})");
    answers[0]({.status = 403, .body = {}, .error = "That sale has no approval from Ploverkin."});
    EXPECT_EQ(result().text, "That sale has no approval from Ploverkin.");
    posted.clear();
    answers.clear();

    gift(0, 900);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0], R"({"account":7,"approval":"ok","amount":900,"currency":0,"days":7,"to":"Bob",)"
                         R"("kind":"custom_gift","item":"x:p:gun"})");
    eng::json::Value body;
    body["to"] = bob;
    answers[0]({.status = 200, .body = body, .error = {}});
    const brn::proto::ShopResult answer = result();
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(answer.text, "You've successfully sent the gift: Gun to Bob.");
    // The giver is told once the receiver's file holds it; the account, loaded meanwhile, goes at the housekeeping.
    // The file it made carries the name the service found him by, so that he is found by it here from then on.
    EXPECT_NE(file_of(bob).find(std::string("custom = ") + gun_code + "|"), std::string::npos) << file_of(bob);
    EXPECT_NE(file_of(bob).find("code_name = Bob"), std::string::npos) << file_of(bob);
    members.accounts.unload_unused([](const Account& held) { return held.id == ann; });
    EXPECT_EQ(members.accounts.find(bob), nullptr);
    EXPECT_EQ(members.accounts.names().at(bob), "Bob");
    const Account* by_name = test::find_or_load_now(members.accounts, members.writer, "bob");
    ASSERT_NE(by_name, nullptr);
    EXPECT_EQ(by_name->id, bob);
    members.accounts.unload(bob);

    Account* receiver = members.accounts.apply_profile(profile(bob, "Bob"));
    ASSERT_EQ(receiver->custom.size(), 1u);
    EXPECT_EQ(receiver->custom[0].code, gun_code);
    EXPECT_EQ(receiver->custom[0].until, now + 7 * day);

    // A receiver who is here hears of it, and a gift is a grant of its own beside one of the same code.
    std::vector<uint32_t> refreshed;
    members.shop.refresh_profile = [&refreshed](Peer& peer) { refreshed.push_back(peer.id); };
    gift(0, 900);
    body["to"] = ann;
    body["text"] = "Sent.";
    answers[1]({.status = 200, .body = body, .error = {}});
    brn::proto::Notice notice;
    const auto message = client.wait_for(Msg::notice);
    ASSERT_TRUE(message && brn::proto::decode_notice(*message, notice));
    EXPECT_EQ(notice.text, "You received a gift on this server: Gun.");
    EXPECT_EQ(refreshed, std::vector<uint32_t>{connection});
    EXPECT_EQ(result().text, "Sent.");
    gift(0, 900);
    answers[2]({.status = 200, .body = body, .error = {}});
    EXPECT_EQ(account().custom.size(), 2u);
}

TEST_F(ShopSales, ARefusedSaleChangesNothingAndOneWithoutAnAnswerIsKeptInTheFile) {
    constexpr const char* bought_waits =
        "Ploverkin has not answered yet: the purchase waits for its answer and will be completed once it comes.";
    constexpr const char* sent_waits =
        "Ploverkin has not answered yet: the gift waits for its answer and will be sent once it comes.";
    const struct {
        int32_t status;
        const char* bought;
        const char* sent;
        size_t kept;  // sales kept so far
    } failures[] = {
        {404, "Not enough SP.", "Not enough SP.", 0},
        {0, bought_waits, sent_waits, 2},
        {503, bought_waits, sent_waits, 4},
    };
    for (const auto& row : failures) {
        buy(ShopKind::weapon, gun, 0, 1000);
        answers.back()({.status = row.status, .body = {}, .error = "Not enough SP."});
        EXPECT_EQ(result().text, row.bought);
        gift(0, 900);
        answers.back()({.status = row.status, .body = {}, .error = "Not enough SP."});
        EXPECT_EQ(result().text, row.sent);
        EXPECT_EQ(account().pending.size(), row.kept) << row.status;
    }
    EXPECT_TRUE(account().custom.empty());
    settle_trial();
    EXPECT_FALSE(members.accounts.is_changed(ann));
    const std::string file = file_of(ann);
    EXPECT_NE(file.find("[sale]"), std::string::npos);
    EXPECT_NE(file.find(R"("approval":"ok")"), std::string::npos);
}

// A kept sale is asked for until an answer settles it: only a refusal that proves it was never charged lets it go, so
// that a paid sale is not lost to a service that forgot it or to a refusal of the request's signature.
TEST_F(ShopSales, AKeptSaleIsLetGoOnlyByAnAnswerThatProvesItWasNeverCharged) {
    const struct {
        const char* answer;  // to the retry
        int32_t status;
        const char* code;
        bool kept;
    } rows[] = {
        {"no answer", 0, "", true},
        {"a refusal of the request", 403, "", true},
        {"a refusal that says the sale was never settled", 403, "never_settled", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.answer);
        const size_t asked = posted.size();
        buy(ShopKind::weapon, gun, 0, 1000);
        ASSERT_EQ(posted.size(), asked + 1);
        // While the first request is out, no retry asks for the same sale.
        members.clock.now += 1000;
        members.shop.retry_pending_sales();
        ASSERT_EQ(posted.size(), asked + 1);
        answers.back()({.status = 0, .body = {}, .error = "timed out"});
        result();
        members.clock.now += 1000;
        members.shop.retry_pending_sales();
        ASSERT_EQ(posted.size(), asked + 2);
        EXPECT_NE(posted.back().find(R"("again":true)"), std::string::npos) << posted.back();
        eng::json::Value body;
        if (*row.code) body["code"] = row.code;
        answers.back()({.status = row.status, .body = body, .error = "Refused."});
        EXPECT_EQ(account().pending.size(), row.kept ? 1u : 0u);
        if (!row.kept) {
            EXPECT_EQ(result().text, "Refused.");
        }
        EXPECT_TRUE(account().custom.empty());
        account().pending.clear();
    }

    // Two copies of one approval are two sales: the refusal of the second leaves the first kept, to be granted once.
    buy(ShopKind::weapon, gun, 0, 1000);
    buy(ShopKind::weapon, gun, 0, 1000);
    ASSERT_EQ(account().pending.size(), 2u);
    answers.back()({.status = 403, .body = {}, .error = "That sale has no approval from Ploverkin."});
    EXPECT_EQ(result().text, "That sale has no approval from Ploverkin.");
    ASSERT_EQ(account().pending.size(), 1u);
    EXPECT_EQ(account().pending[0].number, numbers[numbers.size() - 2]);
    answers[answers.size() - 2]({.status = 200, .body = {}, .error = {}});
    EXPECT_EQ(result().text, "Bought Gun for 7 days.");
    EXPECT_TRUE(account().pending.empty());
    EXPECT_EQ(account().custom.size(), 1u);

    // One kept longer than the service's answers can be trusted is given up, unasked.
    buy(ShopKind::weapon, gun, 0, 1000);
    answers.back()({.status = 0, .body = {}, .error = "timed out"});
    result();
    account().pending[0].kept_at = now - kept_sale_seconds - 1;
    const size_t asked = posted.size();
    members.clock.now += 1000;
    members.shop.retry_pending_sales();
    EXPECT_EQ(posted.size(), asked);
    EXPECT_TRUE(account().pending.empty());
}

// The service settled a gift and named nobody to give it to: a broken answer, not a refusal. The gift stays kept and
// is asked for again, but not with every retry of the others.
TEST_F(ShopSales, AGiftWhoseAnswerNamesNoReceiverStaysKeptAndIsAskedForLessOften) {
    gift(0, 900);
    answers[0]({.status = 200, .body = {}, .error = {}});
    EXPECT_EQ(result().text,
              "Ploverkin has not answered yet: the gift waits for its answer and will be sent once it comes.");
    ASSERT_EQ(account().pending.size(), 1u);
    members.clock.now += 60;
    members.shop.retry_pending_sales();
    EXPECT_EQ(posted.size(), 1u) << "asked again with the quick retries";
    members.clock.now += 3600;
    members.shop.retry_pending_sales();
    ASSERT_EQ(posted.size(), 2u);
    eng::json::Value body;
    body["to"] = bob;
    answers[1]({.status = 200, .body = body, .error = {}});
    settle_trial();
    EXPECT_EQ(result().text, "You've successfully sent the gift: Gun to Bob.");
    EXPECT_NE(file_of(bob).find(std::string("custom = ") + gun_code + "|"), std::string::npos) << file_of(bob);
    EXPECT_NE(file_of(bob).find("granted = " + numbers[0] + "|"), std::string::npos) << file_of(bob);
    EXPECT_TRUE(account().pending.empty());
    EXPECT_EQ(file_of(ann).find("[sale]"), std::string::npos) << file_of(ann);
}

// The keep write of a sale fails while a newer write of the same file is asked for: the player is told nothing was
// bought, and no write carries the sale to disk, where the next start would ask the service to charge for it.
TEST_F(ShopSales, ASaleThatCouldNotBeKeptReachesNoDiskByALaterWrite) {
    block_file(ann);
    members.dispatch.dispatch(
        connection,
        brn::proto::encode_buy({.kind = ShopKind::weapon, .item = gun, .offer = 0, .approval = "ok", .price = 1000}));
    members.accounts.save_changed();
    members.writer.wait_idle();  // failed on disk; the tick has not taken the outcome yet
    unblock_file(ann);
    members.accounts.mark_changed(ann);  // another change of his in the same tick
    members.accounts.save_changed();
    members.writer.finish();  // the player is told now
    EXPECT_EQ(file_of(ann).find("[sale]"), std::string::npos) << file_of(ann);
    EXPECT_EQ(result().text, "This server cannot save what it sells just now: nothing was bought.");
    settle_trial();
    EXPECT_NE(file_of(ann).find("code_name = Ann"), std::string::npos);
    EXPECT_EQ(file_of(ann).find("[sale]"), std::string::npos) << file_of(ann);
    EXPECT_TRUE(account().pending.empty());
    EXPECT_TRUE(posted.empty());
}

// The keep of a sale fails, and so do the writes after it, as planned. One that failed before its rename left the file
// of an earlier write, which never held the sale: the buyer hears at once, while the disk stays full, that nothing
// was bought. One that failed after it may have left the sale in the file, and a write after it that fails before its
// rename leaves that file as it is: he hears only once a write without the sale has succeeded.
TEST_F(ShopSales, ASaleThatCouldNotBeKeptIsRefusedAtOnceUnlessItsFileMayHoldIt) {
    using Failure = FailingDisk::Failure;
    const struct {
        const char* keep;
        std::vector<Failure> failures;  // of the keep's write, then of those without the sale
        bool told_at_once;
        bool left_on_disk;  // the sale, in the file that the failures leave
    } rows[] = {
        {"failed before its rename",
         {Failure::before_rename, Failure::before_rename, Failure::before_rename},
         true,
         false},
        {"failed after its rename, the next ones before theirs",
         {Failure::after_rename, Failure::before_rename, Failure::before_rename},
         false,
         true},
        {"failed after its rename, and so did the next", {Failure::after_rename, Failure::after_rename}, false, false},
    };
    const std::string marker = "the failed writes are over";
    FailingDisk disk;
    members.writer.set_whole_file_write(disk.writes());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.keep);
        disk.fail(folder / "accounts" / "7.cfg", row.failures);
        members.dispatch.dispatch(
            connection, brn::proto::encode_buy(
                            {.kind = ShopKind::weapon, .item = gun, .offer = 0, .approval = "ok", .price = 1000}));
        // One write of the file a tick, each failing as planned.
        for (size_t tick = 0; tick < row.failures.size(); ++tick) {
            members.keep_told_changes();
            members.writer.finish();
        }
        ASSERT_EQ(disk.left(), 0u);
        EXPECT_EQ(file_of(ann).find("[sale]") != std::string::npos, row.left_on_disk) << file_of(ann);
        members.outbox.send_notice(connection, brn::proto::NoticeKind::info, marker);

        // From here on the writes succeed.
        const std::vector<std::string> heard = heard_around(marker, brn::proto::decode_shop_result);
        const std::string refusal = "This server cannot save what it sells just now: nothing was bought.";
        EXPECT_EQ(heard, (row.told_at_once ? std::vector{refusal, marker} : std::vector{marker, refusal}));
        // The write that told him, or the one after a refusal told at once, is over before the next row.
        members.keep_told_changes();
        members.writer.finish();
        EXPECT_FALSE(members.accounts.is_changed(ann));
        EXPECT_EQ(file_of(ann).find("[sale]"), std::string::npos) << file_of(ann);
        EXPECT_TRUE(account().pending.empty());
    }
    EXPECT_TRUE(posted.empty());
}

// A gift to a soldier whose sell-back of the same thing waits is refused when it is sent. One asked for before his
// sell-back began is granted once charged, as a grant of its own that the sell-back's payment leaves.
TEST_F(ShopSales, AGiftToASoldierSellingTheSameThingBackIsRefusedOrGrantedApartFromTheOneSold) {
    Account* receiver = members.accounts.apply_profile(profile(bob, "Bob"));
    receiver->custom = {{.code = gun_code, .until = 0, .kind = 0, .paid_by = {"b1"}}};
    const PendingSale selling{.what = PendingKind::sell_back,
                              .buyer = bob,
                              .request = "{}",
                              .code = gun_code,
                              .kind = 0,
                              .item = gun,
                              .days = 0,
                              .kept_at = now,
                              .number = "5e11",
                              .grant = "b1"};
    receiver->pending.push_back(selling);
    gift(0, 900);
    EXPECT_EQ(result().text, "That soldier is selling that item back just now: send it once his sale is answered.");
    EXPECT_TRUE(posted.empty());

    receiver->pending.clear();
    gift(0, 900);
    ASSERT_EQ(posted.size(), 1u);
    receiver->pending.push_back(selling);
    eng::json::Value body;
    body["to"] = bob;
    answers[0]({.status = 200, .body = body, .error = {}});
    settle_trial();
    EXPECT_EQ(result().text, "You've successfully sent the gift: Gun to Bob.");
    EXPECT_TRUE(account().pending.empty());
    ASSERT_EQ(receiver->custom.size(), 2u);
    EXPECT_EQ(receiver->custom[0].paid_by, std::vector<std::string>{"b1"});

    receiver->remove_sold(selling);
    receiver->pending.clear();
    ASSERT_EQ(receiver->custom.size(), 1u);
    EXPECT_EQ(receiver->custom[0].paid_by, std::vector<std::string>{numbers[0]});
    EXPECT_TRUE(receiver->holds_custom(gun_code, now));
}

// A gift kept a week in its giver's file, whose write without it kept failing, is let go: as sent when the receiver's
// file holds its grant, else for staff, who cannot tell whether it was charged.
TEST_F(ShopSales, AGiftKeptAWeekIsLetGoAsSentWhenItsReceiversFileHoldsIt) {
    const struct {
        uint64_t id;
        const char* name;
        bool granted;
        const char* logged;
    } rows[] = {
        {8, "Bob", true, "was charged and sent: #8.cfg holds its grant; it is let go from #7.cfg"},
        {9, "Cid", false, "staff should see whether it was charged"},
    };
    for (const auto& row : rows) {
        const std::string number = eng::stringf("%032llx", static_cast<unsigned long long>(row.id));
        // The grant's record of the sale is gone after its week; the grant still names the sale that paid for it.
        ASSERT_TRUE(eng::write_text_file(
            folder / "accounts" / (std::to_string(row.id) + ".cfg"),
            eng::stringf("code_name = %s\n%s", row.name,
                         row.granted ? ("custom = x:p:gun|1700604800|0|" + number + "|\n").c_str() : "")));
        account().pending.push_back(
            {.what = PendingKind::gift,
             .buyer = ann,
             .request = eng::stringf(R"({"account":7,"approval":"ok","amount":900,"currency":0,"days":7,"to":"%s",)"
                                     R"("kind":"custom_gift","item":"x:p:gun","sale":"%s"})",
                                     row.name, number.c_str()),
             .code = gun_code,
             .kind = 0,
             .item = gun,
             .days = 7,
             .kept_at = now - kept_sale_seconds - 1,
             .number = number});
    }
    members.accounts.load(folder / "accounts", folder / "staff.cfg");
    const test::LogCapture log;
    members.clock.now += 1000;
    members.shop.retry_pending_sales();
    settle_trial();
    EXPECT_TRUE(posted.empty());
    EXPECT_TRUE(account().pending.empty());
    EXPECT_EQ(file_of(ann).find("[sale]"), std::string::npos) << file_of(ann);
    const std::string logged = log.text();
    for (const auto& row : rows) {
        EXPECT_NE(logged.find(row.logged), std::string::npos) << logged;
    }
    EXPECT_EQ(logged.find("whether it was charged"), logged.rfind("whether it was charged")) << logged;
}

// A receiver who is not here is read from his file on the writer's thread, the tick going on meanwhile: what that
// file holds refuses the gift as it would have were he loaded, and one it does not refuse is kept and asked for.
TEST_F(ShopSales, AGiftToASoldierWhoIsNotHereWaitsForHisFileReadOffTheTick) {
    const struct {
        const char* what;
        bool selling;
        const char* refusal;  // none: asked for
    } rows[] = {
        {"holding nothing", false, nullptr},
        {"selling it back", true,
         "That soldier is selling that item back just now: send it once his sale is answered."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        std::string file = "code_name = Bob\n";
        if (row.selling) {
            file += eng::stringf(
                "\n[sale]\nwhat = sell_back\nbuyer = 8\ncode = %s\nkind = 0\nitem = %u\ndays = 0\n"
                "kept_at = %llu\nrequest = {\"sale\":\"5e11\",\"grants\":[\"%s\"]}\n",
                gun_code, static_cast<unsigned>(gun), static_cast<unsigned long long>(now), gun_code);
        }
        ASSERT_TRUE(eng::write_text_file(folder / "accounts" / "8.cfg", file));
        members.accounts.unload(bob);
        members.accounts.load(folder / "accounts", folder / "staff.cfg");
        const size_t asked = posted.size();
        const std::string kept = file_of(ann);
        members.dispatch.dispatch(
            connection,
            brn::proto::encode_send_gift(
                {.kind = ShopKind::weapon, .item = gun, .offer = 0, .to = "bob", .approval = "ok", .price = 900}));
        EXPECT_EQ(members.accounts.find(bob), nullptr) << "read on the tick's thread";
        EXPECT_TRUE(members.accounts.loading(bob));
        settle_trial();
        settle_trial();
        if (row.refusal) {
            EXPECT_EQ(result().text, row.refusal);
            EXPECT_EQ(posted.size(), asked);
            EXPECT_EQ(file_of(ann), kept) << "a gift refused was written";
        } else {
            EXPECT_EQ(posted.size(), asked + 1);
            EXPECT_NE(file_of(ann).find("what = gift"), std::string::npos) << file_of(ann);
        }
    }
}

// Kept sales as older files may hold them. One without its number cannot be asked for again, since the service tells
// a retry from a new sale by it: it is given up at once, with one line for staff. One without the time it was kept
// counts from the file's last write, and not from each start that reads it.
TEST_F(ShopSales, AKeptSaleWithoutItsNumberIsGivenUpAndOneWithoutItsTimeCountsFromTheFilesLastWrite) {
    const struct {
        uint64_t id;
        bool numbered;
        int written_days_ago;
        bool asked;  // else given up
    } rows[] = {
        {20, false, 0, false},
        {21, true, 8, false},
        {22, true, 1, true},
    };
    for (const auto& row : rows) {
        const std::string request = eng::stringf(
            R"({"account":%llu,"approval":"ok","amount":1000,"currency":0,"days":7,"kind":"custom",)"
            R"("item":"x:p:gun"%s})",
            static_cast<unsigned long long>(row.id),
            row.numbered ? eng::stringf(R"(,"sale":"%032llx")", static_cast<unsigned long long>(row.id)).c_str() : "");
        const std::filesystem::path path = folder / "accounts" / (std::to_string(row.id) + ".cfg");
        ASSERT_TRUE(eng::write_text_file(
            path, eng::stringf("code_name = S%llu\n\n[sale]\nwhat = purchase\nbuyer = %llu\n"
                               "code = x:p:gun\nkind = 0\nitem = %u\ndays = 7\nrequest = %s\n",
                               static_cast<unsigned long long>(row.id), static_cast<unsigned long long>(row.id),
                               static_cast<unsigned>(gun), request.c_str())));
        std::filesystem::last_write_time(
            path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * row.written_days_ago));
    }
    const test::LogCapture log;
    members.accounts.load(folder / "accounts", folder / "staff.cfg");
    // The files are read on the writer's thread at the first round, and their sales asked for at the next tick's.
    for (int tick = 0; tick < 2; ++tick) {
        members.shop.retry_pending_sales();
        settle_trial();
    }
    EXPECT_EQ(numbers, std::vector<std::string>{eng::stringf("%032x", 22u)});
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(file_of(row.id).find("[sale]") != std::string::npos, row.asked) << file_of(row.id);
    }
    const std::string logged = log.text();
    size_t unnumbered = 0;
    for (size_t at = logged.find("has no number"); at != std::string::npos; at = logged.find("has no number", at + 1))
        ++unnumbered;
    EXPECT_EQ(unnumbered, 1u) << logged;
    EXPECT_NE(logged.find("bought by #21 and kept in #21.cfg since"), std::string::npos) << logged;
}

// A pack gift is kept in its giver's file before the service is asked, and the receiver's is written only with its
// grant. One that this server can tell the service would refuse writes nothing, and a flood of them grows the giver's
// file no further than its bound.
TEST_F(ShopSales, APackGiftThatCannotBeSettledWritesNothingAndAFloodOfThemStopsAtTheBound) {
    const uint32_t ranked = brn::rank_min_xp(brn::gift_rank);
    const struct {
        const char* refused;
        const char* approval;
        const char* to;
        uint32_t xp;
        bool blocked;  // the receiver blocks the giver
        const char* text;
    } rows[] = {
        {"without an approval", "", "Bob", ranked, false, "Every sale needs your own approval from Ploverkin."},
        {"with an approval no service gives", "o\tk", "Bob", ranked, false,
         "Every sale needs your own approval from Ploverkin."},
        {"below the rank", "ok", "Bob", ranked - 1, false, "Sending gifts takes rank 15."},
        {"to himself", "ok", "ANN", ranked, false, "There is no such soldier to send it to."},
        {"to nobody", "ok", "\x01 ", ranked, false, "There is no such soldier to send it to."},
        {"to one who blocks him", "ok", "Bob", ranked, true, "That soldier takes no gifts from you."},
    };
    Account* receiver = members.accounts.apply_profile(profile(bob, "Bob"));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.refused);
        account().xp = row.xp;
        receiver->blocked = row.blocked ? std::vector<uint64_t>{ann} : std::vector<uint64_t>{};
        gift(0, 900, row.approval, row.to);
        EXPECT_EQ(result().text, row.text);
    }
    EXPECT_TRUE(posted.empty());
    EXPECT_TRUE(account().pending.empty());
    EXPECT_EQ(file_of(ann), "");
    EXPECT_EQ(file_of(bob), "");

    account().xp = ranked;
    receiver->blocked.clear();
    for (size_t i = 0; i < most_kept_sales; ++i)
        gift(0, 900);
    ASSERT_EQ(posted.size(), most_kept_sales);
    gift(0, 900);
    EXPECT_EQ(result().text, "Too many of your sales wait for Ploverkin's answer: nothing was sent.");
    EXPECT_EQ(posted.size(), most_kept_sales);
    const std::string kept = file_of(ann);
    size_t sections = 0;
    for (size_t at = kept.find("[sale]"); at != std::string::npos; at = kept.find("[sale]", at + 1))
        ++sections;
    EXPECT_EQ(sections, most_kept_sales);
    EXPECT_EQ(file_of(bob), "");
}

class OwnCapsules : public ShopSales {
protected:
    void machine(uint16_t id, std::vector<uint16_t> weights, bool listed = true) {
        brn::PrizeBox box;
        box.id = id;
        box.name = "Pack guns";
        box.listed = listed;
        for (const uint16_t weight : weights) {
            box.prizes.push_back(
                {.kind = brn::PrizeKind::weapon, .item = gun, .days = 0, .lo = 0, .hi = 0, .weight = weight});
        }
        box.prizes.back().days = 3;  // so that the last prize is told apart
        members.shop.shop.capsules = {box};
    }

    brn::proto::CapsuleResult turn(uint16_t id) {
        members.dispatch.dispatch(
            connection,
            brn::proto::encode_request({.op = brn::proto::RequestOp::capsule, .item = id, .approval = "coins"}));
        settle_trial();
        if (answers.size() > answered) answers[answered++]({.status = 200, .body = {}, .error = {}});
        return client.next(Msg::capsule_result, brn::proto::decode_capsule_result);
    }

    // The index of the prize that came out.
    size_t drawn(int32_t forced, std::vector<uint16_t> weights) {
        roll = forced;
        machine(1000, weights);
        for (brn::Prize& prize : members.shop.shop.capsules[0].prizes) {
            prize.days = static_cast<uint16_t>(&prize - members.shop.shop.capsules[0].prizes.data() + 1);
        }
        const brn::proto::CapsuleResult answer = turn(1000);
        EXPECT_TRUE(answer.ok);
        return answer.prize.days - 1u;
    }

    size_t answered = 0;
};

TEST_F(OwnCapsules, TheRollPicksAPrizeByItsWeight) {
    EXPECT_EQ(drawn(0, {0, 4, 1}), 1u);
    EXPECT_EQ(drawn(999, {1, 1, 1}), 2u);
    EXPECT_EQ(drawn(5000, {1, 1, 1}), 2u);
    EXPECT_EQ(drawn(0, {0, 0, 5}), 2u);
    EXPECT_EQ(drawn(500, {0, 0, 0}), 2u);
    EXPECT_EQ(drawn(499, {1, 1}), 0u);
    EXPECT_EQ(drawn(500, {1, 1}), 1u);
}

TEST_F(OwnCapsules, APaidTurnGrantsThePackWeaponEvenToAPlayerWhoLeft) {
    std::vector<std::string> logged;
    members.staff.accounts.log = [&logged](const Account& actor, const Account*, const std::string& action,
                                           const std::string&, const std::string& detail) {
        logged.push_back(actor.code_name + " " + action + " " + detail);
    };
    machine(1000, {1});
    const brn::proto::CapsuleResult answer = turn(1000);
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(answer.text, "Gun for 3 days");
    EXPECT_EQ(logged, std::vector<std::string>{"Ann capsule.draw Pack guns: Gun for 3 days"});
    EXPECT_NE(posted[0].find(R"("amount":1,"currency":1,"kind":"custom_capsule","item":"capsule:1000","days":0)"),
              std::string::npos);
    ASSERT_EQ(account().custom.size(), 1u);
    EXPECT_EQ(account().custom[0].until, now + 3 * day);
    EXPECT_EQ(account().loadout, account().service_loadout);  // a prize is not carried before it is chosen

    members.dispatch.dispatch(
        connection,
        brn::proto::encode_request({.op = brn::proto::RequestOp::capsule, .item = 1000, .approval = "coins"}));
    settle_trial();
    leave();
    answers[1]({.status = 200, .body = {}, .error = {}});
    EXPECT_EQ(logged.size(), 1u) << "the staff log names only a player who is here";
    EXPECT_EQ(members.accounts.apply_profile(profile(ann, "Ann"))->custom[0].until, now + 6 * day);
}

// The prize is drawn when the paid answer comes, from the machine as it was turned: the roll of that moment counts,
// and neither the prize nor the log line follows a staff edit made meanwhile. The file keeps the machine's prizes by
// their codes until the answer, and the prize once it is granted.
TEST_F(OwnCapsules, ThePaidAnswerDrawsFromTheMachineAsItWasTurned) {
    std::vector<std::string> logged;
    members.staff.accounts.log = [&logged](const Account& actor, const Account*, const std::string& action,
                                           const std::string&, const std::string& detail) {
        logged.push_back(actor.code_name + " " + action + " " + detail);
    };
    int rolls = 0;
    members.shop.forced_roll = [this, &rolls] {
        ++rolls;
        return roll;
    };
    machine(1000, {2, 5});
    members.shop.shop.capsules[0].prizes.back().hi = 9;  // nothing reads it for a weapon, but it is the prize's own
    roll = 0;                                            // the first prize, were it drawn now
    members.dispatch.dispatch(
        connection,
        brn::proto::encode_request({.op = brn::proto::RequestOp::capsule, .item = 1000, .approval = "coins"}));
    settle_trial();
    EXPECT_EQ(rolls, 0) << "nothing is drawn before the turn is paid";
    EXPECT_NE(file_of(ann).find("prizes = 0|x:p:gun|0|0|0|2,0|x:p:gun|3|0|9|5"), std::string::npos) << file_of(ann);
    EXPECT_EQ(file_of(ann).find("prize ="), std::string::npos) << file_of(ann);
    brn::PrizeBox& edited = members.shop.shop.capsules[0];
    edited.name = "Renamed";
    edited.prizes[0].weight = 10;  // with these weights the roll below would give the first prize
    edited.prizes[1].weight = 0;
    roll = 999;  // the point is 6 of 7: past the first prize's weight
    ASSERT_EQ(answers.size(), 1u);
    answers[0]({.status = 200, .body = {}, .error = {}});
    settle_trial();
    const brn::proto::CapsuleResult answer = client.next(Msg::capsule_result, brn::proto::decode_capsule_result);
    EXPECT_EQ(rolls, 1);
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(answer.prize,
              (brn::Prize{.kind = brn::PrizeKind::weapon, .item = gun, .days = 3, .lo = 0, .hi = 9, .weight = 5}));
    EXPECT_EQ(answer.text, "Gun for 3 days");
    EXPECT_EQ(logged, std::vector<std::string>{"Ann capsule.draw Pack guns: Gun for 3 days"});
    EXPECT_EQ(file_of(ann).find("[sale]"), std::string::npos) << file_of(ann);
    EXPECT_NE(file_of(ann).find("custom = x:p:gun|" + std::to_string(now + 3 * day) + "|0||prize"), std::string::npos)
        << file_of(ann);
}

// A turn paid and then killed before its grant was written is asked for again at the next start, and the service's
// repeat of its answer draws and grants the prize; a turn kept by an older server with its prize drawn already gives
// that prize.
TEST_F(OwnCapsules, AKeptTurnGivesItsPrizeAfterARestart) {
    const struct {
        uint64_t id;
        const char* kept;  // the [sale]'s lines between its buyer and its request
        uint16_t days;     // of the prize granted
    } rows[] = {
        // Waiting for its answer: the first prize weighs nothing, so the second comes out whatever the roll.
        {20, "code =\ndays = 0\nprizes = 0|x:p:gun|1|0|0|0,0|x:p:gun|4|0|0|1\nmachine = Pack guns\n", 4},
        {21, "code = x:p:gun\ndays = 2\nprize = 0|32768|2|0|0|1\nmachine = Pack guns\n", 2},  // drawn at the turn
        {22, "code = x:p:gun\ndays = 5\n", 5},                                                // older still
    };
    for (const auto& row : rows) {
        const std::string request =
            eng::stringf(R"({"account":%llu,"approval":"coins","amount":1,"currency":1,"kind":"custom_capsule",)"
                         R"("item":"capsule:1000","days":0,"sale":"%032llx"})",
                         static_cast<unsigned long long>(row.id), static_cast<unsigned long long>(row.id));
        ASSERT_TRUE(eng::write_text_file(
            folder / "accounts" / (std::to_string(row.id) + ".cfg"),
            eng::stringf("code_name = S%llu\n\n[sale]\nwhat = capsule\nbuyer = %llu\nkind = 0\nitem = 1000\n"
                         "kept_at = %llu\n%srequest = %s\n",
                         static_cast<unsigned long long>(row.id), static_cast<unsigned long long>(row.id),
                         static_cast<unsigned long long>(now), row.kept, request.c_str())));
    }
    members.accounts.load(folder / "accounts", folder / "staff.cfg");
    for (int tick = 0; tick < 2; ++tick) {
        members.shop.retry_pending_sales();
        settle_trial();
    }
    ASSERT_EQ(answers.size(), std::size(rows));
    for (auto& answer : answers)
        answer({.status = 200, .body = {}, .error = {}});
    settle_trial();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        const std::string file = file_of(row.id);
        EXPECT_EQ(file.find("[sale]"), std::string::npos) << file;
        EXPECT_NE(file.find("custom = x:p:gun|" + std::to_string(now + row.days * day) + "|0||prize"),
                  std::string::npos)
            << file;
    }
}

TEST_F(OwnCapsules, AMachineThatCannotDeliverIsNotTurned) {
    machine(1000, {1}, false);
    EXPECT_EQ(turn(1000).text, "That capsule is not in the machine.");
    machine(1001, {1});
    members.shop.shop.capsules[0].prizes.push_back(
        {.kind = brn::PrizeKind::sp, .item = 0, .days = 0, .lo = 500, .hi = 500, .weight = 1});
    const brn::proto::CapsuleResult answer = turn(1001);
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.text, "That capsule is not in the machine.");
    EXPECT_EQ(answer.prize.weight, 1);
    // A pack weapon of no pack mounted here cannot be granted: the machine is refused whichever prize a roll draws,
    // so that the refusal tells nothing of the draw.
    machine(1001, {1, 1});
    members.shop.shop.capsules[0].prizes[1].item = gun + 1;
    for (const int32_t forced : {0, 999}) {
        roll = forced;
        EXPECT_EQ(turn(1001).text, "That capsule is not in the machine.") << forced;
    }
    EXPECT_TRUE(posted.empty());

    machine(1002, {1});
    members.dispatch.dispatch(
        connection,
        brn::proto::encode_request({.op = brn::proto::RequestOp::capsule, .item = 1002, .approval = "coins"}));
    settle_trial();
    answers[0]({.status = 502, .body = {}, .error = "bad gateway"});
    brn::proto::CapsuleResult failed;
    const auto message = client.wait_for(Msg::capsule_result);
    ASSERT_TRUE(message && brn::proto::decode_capsule_result(*message, failed));
    // The coins may have been taken: the turn is kept, with the machine it turned, until the service says; nothing
    // is drawn before.
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(
        failed.text,
        "Ploverkin has not answered yet: the turn waits for its answer and its prize will be yours once it comes.");
    EXPECT_EQ(failed.prize.weight, 1);
    EXPECT_TRUE(account().custom.empty());
    ASSERT_EQ(account().pending.size(), 1u);
    EXPECT_EQ(account().pending[0].code, "");
    ASSERT_EQ(account().pending[0].prizes.size(), 1u);
    EXPECT_EQ(account().pending[0].prizes[0].code, gun_code);
}

TEST_F(ShopSales, APackThingThatCannotBeWrittenIsNotSoldAndOnePaidForIsToldAndWrittenLater) {
    block_file(ann);
    buy(ShopKind::weapon, gun, 0, 1000);
    EXPECT_TRUE(posted.empty());
    // Nothing was bought, and he hears so while the writes still fail: each failed before its rename, so the file
    // never held the sale.
    brn::proto::ShopResult answer = result();
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.text, "This server cannot save what it sells just now: nothing was bought.");
    unblock_file(ann);
    settle_trial();
    EXPECT_EQ(file_of(ann).find("[sale]"), std::string::npos) << file_of(ann);

    // The disk fills between the charge and the grant: he has it, and is told that it is not saved yet.
    buy(ShopKind::weapon, gun, 0, 1000);
    ASSERT_EQ(posted.size(), 1u);
    block_file(ann);
    answers[0]({.status = 200, .body = {}, .error = {}});
    answer = result();
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(answer.text, "Bought Gun for 7 days. The change is in force, but it could not be saved.");
    EXPECT_TRUE(account().may_use_weapon(gun));
    // Marked again, or already handed to the writer once more: every tick's save tries it again.
    EXPECT_TRUE(members.accounts.is_changed(ann) || members.accounts.writing(ann));
    unblock_file(ann);
    EXPECT_TRUE(test::wait_until([&] {
        client.pump();
        return file_of(ann).find("x:p:gun|") != std::string::npos;
    }));
}

}  // namespace
}  // namespace brns
