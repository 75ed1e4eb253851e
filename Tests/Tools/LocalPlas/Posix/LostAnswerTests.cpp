// A pack sale whose answer is lost on the way back, after the account service has charged for it: the game server
// keeps it in the buyer's file, asks again with the same approval, and grants it once, charged once. Between the
// server and the service stands a relay of TCP on loopback that drops the first answer to a sale and closes the
// connection, as a service that went away after its commit would.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Common/Protocol/ShopMessages.h"
#include "Common/Rules/PackRegistry.h"
#include "Common/Rules/Ranks.h"
#include "Common/Rules/Shop/Prices.h"
#include "Common/Rules/Weapons.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Text.h"
#include "Tests/Server/Core/OneGunPack.h"
#include "Tests/Tools/LocalPlas/ServerOnService.h"

namespace {

using brn::proto::Msg;
using eng::json::object;

constexpr const char* gun_code = "x:pak:gun";
constexpr uint16_t gun = brn::first_pack_weapon;

class DroppingRelay {
public:
    // `lost`: the start of the request whose first answer goes nowhere.
    explicit DroppingRelay(uint16_t upstream, std::string lost = "POST /v1/server/sale")
        : upstream_(upstream), lost_(std::move(lost)) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = loopback(0);
        EXPECT_EQ(bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(listen(listener_, 16), 0);
        socklen_t size = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { run(); });
    }

    ~DroppingRelay() {
        stopping_ = true;
        thread_.join();
        for (const Pair& pair : pairs_) {
            close(pair.client);
            close(pair.service);
        }
        close(listener_);
    }

    std::string url() const { return eng::stringf("http://127.0.0.1:%u", static_cast<unsigned>(port_)); }
    int dropped() const { return dropped_; }

private:
    struct Pair {
        int client = -1;
        int service = -1;
        bool dropping = false;  // this connection carries the sale whose answer is to be lost
    };

    static sockaddr_in loopback(uint16_t port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }

    static bool send_all(int to, const char* bytes, ssize_t size) {
        while (size > 0) {
            const ssize_t sent = send(to, bytes, static_cast<size_t>(size), MSG_NOSIGNAL);
            if (sent <= 0) return false;
            bytes += sent;
            size -= sent;
        }
        return true;
    }

    void accept_one() {
        const int client = accept(listener_, nullptr, nullptr);
        if (client < 0) return;
        const int service = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = loopback(upstream_);
        if (connect(service, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            close(client);
            close(service);
            return;
        }
        pairs_.push_back({.client = client, .service = service, .dropping = false});
    }

    // False when the pair is done with.
    bool pump(Pair& pair, bool from_client) {
        char buffer[16384];
        const ssize_t got = recv(from_client ? pair.client : pair.service, buffer, sizeof buffer, 0);
        if (got <= 0) return false;
        if (from_client) {
            if (!dropped_once_ &&
                std::string_view(buffer, static_cast<size_t>(got)).find(lost_) != std::string_view::npos) {
                pair.dropping = true;
                dropped_once_ = true;
            }
            return send_all(pair.service, buffer, got);
        }
        if (pair.dropping) {
            // The service has answered, so it has committed: the answer goes nowhere.
            ++dropped_;
            return false;
        }
        return send_all(pair.client, buffer, got);
    }

    void run() {
        while (!stopping_) {
            std::vector<pollfd> watched{{.fd = listener_, .events = POLLIN, .revents = 0}};
            for (const Pair& pair : pairs_) {
                watched.push_back({.fd = pair.client, .events = POLLIN, .revents = 0});
                watched.push_back({.fd = pair.service, .events = POLLIN, .revents = 0});
            }
            if (poll(watched.data(), watched.size(), 50) <= 0) continue;
            std::vector<bool> done(pairs_.size(), false);
            for (size_t i = 0; i < pairs_.size(); ++i) {
                for (const bool from_client : {true, false}) {
                    const pollfd& seen = watched[1 + 2 * i + (from_client ? 0 : 1)];
                    if (!done[i] && (seen.revents & (POLLIN | POLLHUP | POLLERR)))
                        done[i] = !pump(pairs_[i], from_client);
                }
            }
            for (size_t i = pairs_.size(); i-- > 0;) {
                if (!done[i]) continue;
                close(pairs_[i].client);
                close(pairs_[i].service);
                pairs_.erase(pairs_.begin() + static_cast<std::ptrdiff_t>(i));
            }
            if (watched[0].revents & POLLIN) accept_one();
        }
    }

    uint16_t upstream_;
    std::string lost_;
    int listener_ = -1;
    uint16_t port_ = 0;
    std::vector<Pair> pairs_;  // relay thread only
    bool dropped_once_ = false;
    std::atomic<int> dropped_{0};
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

uint16_t port_of(const std::string& url) {
    return static_cast<uint16_t>(std::stoi(url.substr(url.rfind(':') + 1)));
}

class LostAnswer : public test::ServerOnService {
protected:
    explicit LostAnswer(std::string lost = "POST /v1/server/sale") : relay{port_of(plas.url()), std::move(lost)} {
        ann.create("ann_1", "Ann");
        options.packs_dir = folder / "packs";
        EXPECT_TRUE(test::write_one_gun_pack(options.packs_dir));
        options.plas_url = relay.url();
    }

    ~LostAnswer() override { brn::pack::unmount_all(); }

    uint64_t sp() { return ann.get("/v1/me").json.get("sp").as_uint64(); }

    test::Player ann{plas};
    DroppingRelay relay;
};

// The sell-back's answer, once the seller's file has let go of the kept sale: the write that ends it is the one the
// answer waits for.
brn::proto::ServiceResult answer_once_let_go(test::TestClient& seller, const std::filesystem::path& file) {
    EXPECT_TRUE(test::wait_until(
        [&] {
            seller.pump();
            return eng::read_text_file(file).value_or("").find("[sale]") == std::string::npos;
        },
        std::chrono::seconds(90)));
    return seller.next(Msg::sell_result, brn::proto::decode_sell_result);
}

TEST_F(LostAnswer, APackSaleChargedWhoseAnswerWasLostIsGrantedOnceWhenTheServerAsksAgain) {
    start();
    test::TestClient buyer;
    ASSERT_NO_FATAL_FAILURE(test::join_with_packs(buyer, server.port(), ticket(ann)));
    std::vector<brn::Offer> offers = brn::rental_offers(test::one_gun_price_sp);
    const auto week = std::ranges::find(offers, uint16_t{7}, &brn::Offer::days);
    const brn::PlReply approval = test::approve_pack_weapon(ann, gun_code, 7, week->price);
    ASSERT_EQ(approval.status, 200) << approval.body;
    const uint64_t before = sp();
    buyer.send(brn::proto::encode_buy({.kind = brn::ShopKind::weapon,
                                       .item = gun,
                                       .offer = static_cast<uint8_t>(week - offers.begin()),
                                       .approval = approval.json.get("approval").as_string(),
                                       .price = week->price}));

    // Charged, and told that the answer is still to come: not that nothing was bought.
    const brn::proto::ShopResult waiting = buyer.next(Msg::shop_result, brn::proto::decode_shop_result);
    EXPECT_FALSE(waiting.ok);
    EXPECT_EQ(waiting.text,
              "Ploverkin has not answered yet: the purchase waits for its answer and will be completed once it comes.");
    EXPECT_EQ(relay.dropped(), 1);
    EXPECT_EQ(sp(), before - week->price);
    const std::filesystem::path file = folder / "accounts" / (std::to_string(ann.id) + ".cfg");
    EXPECT_NE(eng::read_text_file(file).value_or("").find("[sale]"), std::string::npos);

    // Asked again after the back-off: granted once, and then told.
    ASSERT_TRUE(test::wait_until(
        [&] {
            buyer.pump();
            return eng::read_text_file(file).value_or("").find("x:pak:gun|") != std::string::npos &&
                   buyer.unread() >= 2;
        },
        std::chrono::seconds(90)));
    test::expect_gun_rented_for_a_week(buyer);
    const brn::proto::ShopResult bought = buyer.next(Msg::shop_result, brn::proto::decode_shop_result);
    EXPECT_TRUE(bought.ok);
    EXPECT_TRUE(bought.text.starts_with("Bought ") && bought.text.ends_with(" for 7 days.")) << bought.text;
    const std::string text = eng::read_text_file(file).value_or("");
    EXPECT_NE(text.find("x:pak:gun|"), std::string::npos) << text;
    EXPECT_EQ(text.find("[sale]"), std::string::npos) << text;
    EXPECT_EQ(sp(), before - week->price);
}

// A base weapon is the service's to keep, and its own record is the truth: charged, and its answer lost, the purchase
// is not told as nothing bought, and the buyer's profile, read again from the service, shows the weapon.
TEST_F(LostAnswer, ABaseWeaponChargedWhoseAnswerWasLostIsNotToldAsNothingBoughtAndHisInventoryShowsIt) {
    start();
    test::TestClient buyer;
    ASSERT_NO_FATAL_FAILURE(test::join_with_packs(buyer, server.port(), ticket(ann)));
    ASSERT_TRUE(buyer.wait_for(Msg::games));
    brn::proto::Buy buy;
    ASSERT_NO_FATAL_FAILURE(test::approve_base_weapon(ann, "A013", buy));
    const uint64_t before = sp();
    buyer.send(brn::proto::encode_buy(buy));

    const brn::proto::ShopResult told = buyer.next(Msg::shop_result, brn::proto::decode_shop_result);
    EXPECT_FALSE(told.ok);
    EXPECT_EQ(told.text,
              "Ploverkin has not answered yet: your inventory will show whether it was bought once it does.");
    EXPECT_EQ(relay.dropped(), 1);
    EXPECT_EQ(sp(), before - buy.price);
    // Read again, and sent: the profile with what he paid, and the inventory with what he bought.
    brn::proto::Profile profile;
    const auto message = buyer.wait_for(Msg::profile);
    ASSERT_TRUE(message && brn::proto::decode_profile(*message, profile));
    EXPECT_EQ(profile.sp, before - buy.price);
    const brn::proto::Inventory held = buyer.next(Msg::inventory, brn::proto::decode_inventory);
    EXPECT_NE(std::ranges::find(held.weapons, buy.item), held.weapons.end());
}

// The same for a sell-back: the service paid, its answer was lost, and the server asks again with the same number.
class LostSellBackAnswer : public LostAnswer {
protected:
    LostSellBackAnswer() : LostAnswer("POST /v1/server/sellback") {}

    // The grants of the gun in that account's file: code|until|kind|the sales that paid for it|.
    std::vector<std::vector<std::string>> grants_of(uint64_t account) const {
        std::vector<std::vector<std::string>> found;
        const std::string text =
            eng::read_text_file(folder / "accounts" / (std::to_string(account) + ".cfg")).value_or("");
        const size_t line = text.find("custom = ");
        if (line == std::string::npos) return found;
        const std::string custom = text.substr(line + 9, text.find_first_of("\r\n", line) - line - 9);
        for (const std::string_view grant : eng::split_trimmed(custom, ',', true)) {
            std::vector<std::string> fields;
            for (const std::string_view field : eng::split_trimmed(grant, '|', false))
                fields.emplace_back(field);
            found.push_back(std::move(fields));
        }
        return found;
    }

    // Asks the service itself to pay back the grant that sale paid for.
    brn::PlReply sell_back_grant(uint64_t account, const std::string& sale, const std::string& grant) {
        eng::json::Value body =
            object({{"account", account}, {"item", gun_code}, {"amount", brn::max_price}, {"sale", sale}});
        body["grants"].push_back(grant);
        return service_view->send("POST", "/v1/server/sellback", body);
    }
};

TEST_F(LostSellBackAnswer, ASellBackPaidWhoseAnswerWasLostPaysOnceAndTakesTheThingOnce) {
    start();
    test::TestClient seller;
    ASSERT_NO_FATAL_FAILURE(test::join_with_packs(seller, server.port(), ticket(ann)));
    ASSERT_TRUE(seller.wait_for(Msg::games));
    const uint32_t price = test::one_gun_price_sp;
    const brn::PlReply approval = test::approve_pack_weapon(ann, gun_code, 0, price);
    ASSERT_EQ(approval.status, 200) << approval.body;
    const uint8_t for_good = static_cast<uint8_t>(brn::rental_offers(price).size());
    seller.send(brn::proto::encode_buy({.kind = brn::ShopKind::weapon,
                                        .item = gun,
                                        .offer = for_good,
                                        .approval = approval.json.get("approval").as_string(),
                                        .price = price}));
    ASSERT_TRUE(seller.next(Msg::shop_result, brn::proto::decode_shop_result).ok);
    const uint64_t bought = sp();
    const uint32_t paid = brn::sell_back_price(price, brn::full_condition);

    seller.send(brn::proto::encode_request({.op = brn::proto::RequestOp::sell, .item = gun, .arg = 0}));
    // Paid, and told that the answer is still to come; the gun is his no longer, and cannot be sold again.
    const brn::proto::ServiceResult waiting = seller.next(Msg::sell_result, brn::proto::decode_sell_result);
    EXPECT_FALSE(waiting.ok);
    EXPECT_EQ(waiting.text,
              "Ploverkin has not answered yet: the sale waits for its answer and will be completed once it comes.");
    EXPECT_EQ(relay.dropped(), 1);
    EXPECT_EQ(sp(), bought + paid);
    const std::filesystem::path file = folder / "accounts" / (std::to_string(ann.id) + ".cfg");
    EXPECT_NE(eng::read_text_file(file).value_or("").find("what = sell_back"), std::string::npos);
    seller.send(brn::proto::encode_request({.op = brn::proto::RequestOp::sell, .item = gun, .arg = 0}));
    EXPECT_EQ(seller.next(Msg::sell_result, brn::proto::decode_sell_result).text, "You do not own that here.");

    // Asked again after the back-off: the service answers as it did, and the gun goes in the write that ends it.
    ASSERT_TRUE(test::wait_until(
        [&] {
            seller.pump();
            return eng::read_text_file(file).value_or("").find(gun_code) == std::string::npos;
        },
        std::chrono::seconds(90)));
    const brn::proto::ServiceResult sold = seller.next(Msg::sell_result, brn::proto::decode_sell_result);
    EXPECT_TRUE(sold.ok);
    EXPECT_EQ(sold.text, "Sold for " + eng::group_digits(paid) + " SP.");
    const std::string text = eng::read_text_file(file).value_or("");
    EXPECT_EQ(text.find(gun_code), std::string::npos) << text;
    EXPECT_EQ(text.find("[sale]"), std::string::npos) << text;
    EXPECT_EQ(sp(), bought + paid);
}

// A pack gun held twice, bought for good and given for a week: its sell-back sells the one bought, once, though the
// first answer to it was lost; the week stays his with its own end, in his file, in his lists and in the service.
TEST_F(LostSellBackAnswer, OfTwoGrantsOfOneGunOneIsSoldAndPaidOnceThoughItsFirstAnswerWasLost) {
    test::Player bob{plas};
    bob.create("bob_2", "Bob");
    // Ann reaches the rank that may send gifts.
    ann.join(test::game_server_id);
    eng::json::Value report = test::match_report(plas, 90, brn::rank_min_xp(15) / 40 + 1);
    report["players"].push_back(object({{"account", ann.id}}));
    ASSERT_EQ(service_view->send("POST", "/v1/server/report", report).status, 200);
    const uint32_t price = test::one_gun_price_sp;
    const std::vector<brn::Offer> offers = brn::rental_offers(price);
    const auto week = std::ranges::find(offers, uint16_t{7}, &brn::Offer::days);
    const std::string bob_ticket = ticket(bob);
    start();

    test::TestClient seller;
    ASSERT_NO_FATAL_FAILURE(test::join_with_packs(seller, server.port(), bob_ticket));
    ASSERT_TRUE(seller.wait_for(Msg::games));
    const brn::PlReply approval = test::approve_pack_weapon(bob, gun_code, 0, price);
    ASSERT_EQ(approval.status, 200) << approval.body;
    seller.send(brn::proto::encode_buy({.kind = brn::ShopKind::weapon,
                                        .item = gun,
                                        .offer = static_cast<uint8_t>(offers.size()),
                                        .approval = approval.json.get("approval").as_string(),
                                        .price = price}));
    ASSERT_TRUE(seller.next(Msg::shop_result, brn::proto::decode_shop_result).ok);
    {
        test::TestClient giver;
        ASSERT_NO_FATAL_FAILURE(test::join_with_packs(giver, server.port(), ticket(ann)));
        const brn::PlReply gift = test::approve_pack_gift(ann, gun_code, "Bob", 7, week->price);
        ASSERT_EQ(gift.status, 200) << gift.body;
        giver.send(brn::proto::encode_send_gift({.kind = brn::ShopKind::weapon,
                                                 .item = gun,
                                                 .offer = static_cast<uint8_t>(week - offers.begin()),
                                                 .to = "Bob",
                                                 .approval = gift.json.get("approval").as_string(),
                                                 .price = week->price}));
        ASSERT_TRUE(giver.next(Msg::shop_result, brn::proto::decode_shop_result).ok);
    }
    const std::filesystem::path file = folder / "accounts" / (std::to_string(bob.id) + ".cfg");
    const auto grants = [&] { return grants_of(bob.id); };
    ASSERT_TRUE(test::wait_until([&] { return grants().size() == 2; })) << eng::read_text_file(file).value_or("");
    const std::vector<std::string> bought = grants()[0];
    const std::vector<std::string> given = grants()[1];
    ASSERT_EQ(bought.size(), 5u);
    ASSERT_EQ(given.size(), 5u);
    EXPECT_EQ(bought[1], "0");
    EXPECT_NE(given[1], "0");
    const auto sp = [&] { return bob.get("/v1/me").json.get("sp").as_uint64(); };
    const uint64_t before = sp();
    const uint32_t paid = brn::sell_back_price(price, brn::full_condition);

    seller.send(brn::proto::encode_request({.op = brn::proto::RequestOp::sell, .item = gun, .arg = 0}));
    EXPECT_FALSE(seller.next(Msg::sell_result, brn::proto::decode_sell_result).ok);
    EXPECT_EQ(relay.dropped(), 1);
    EXPECT_EQ(sp(), before + paid);
    // Asked again after the back-off: answered as it was, and the one grant goes in the write that ends it.
    const brn::proto::ServiceResult sold = answer_once_let_go(seller, file);
    EXPECT_TRUE(sold.ok);
    EXPECT_EQ(sold.text, "Sold for " + eng::group_digits(paid) + " SP.");
    EXPECT_EQ(sp(), before + paid);
    ASSERT_EQ(grants().size(), 1u) << eng::read_text_file(file).value_or("");
    EXPECT_EQ(grants()[0], given);
    seller.disconnect();

    test::TestClient back;
    ASSERT_NO_FATAL_FAILURE(test::join_with_packs(back, server.port(), ticket(bob)));
    test::expect_gun_rented_for_a_week(back);
    // The service took the bought one's holding and keeps the gift's, with what it paid.
    EXPECT_EQ(sell_back_grant(bob.id, std::string(32, 'e'), bought[3]).status, 403);
    const brn::PlReply week_held = sell_back_grant(bob.id, std::string(32, 'f'), given[3]);
    ASSERT_EQ(week_held.status, 200) << week_held.body;
    EXPECT_EQ(week_held.json.get("paid").as_uint64(), brn::sell_back_price(week->price, brn::full_condition));
}

// Bought for a week while the sell-back of the one he held waits on its lost answer: the week is a grant of its own,
// and the payment, settled at the retry, takes only the one sold. The week stays his, in his file, in his lists and
// with the service.
TEST_F(LostSellBackAnswer, AGunBoughtWhileItsSellBackWaitsStaysHisOnceTheSaleIsPaid) {
    start();
    test::TestClient seller;
    ASSERT_NO_FATAL_FAILURE(test::join_with_packs(seller, server.port(), ticket(ann)));
    ASSERT_TRUE(seller.wait_for(Msg::games));
    const uint32_t price = test::one_gun_price_sp;
    const std::vector<brn::Offer> offers = brn::rental_offers(price);
    const auto week = std::ranges::find(offers, uint16_t{7}, &brn::Offer::days);
    const auto buy = [&](uint16_t days, uint8_t offer, uint32_t paid) {
        const brn::PlReply approval = test::approve_pack_weapon(ann, gun_code, days, paid);
        ASSERT_EQ(approval.status, 200) << approval.body;
        seller.send(brn::proto::encode_buy({.kind = brn::ShopKind::weapon,
                                            .item = gun,
                                            .offer = offer,
                                            .approval = approval.json.get("approval").as_string(),
                                            .price = paid}));
    };
    buy(brn::for_good, static_cast<uint8_t>(offers.size()), price);
    ASSERT_TRUE(seller.next(Msg::shop_result, brn::proto::decode_shop_result).ok);
    const uint32_t paid = brn::sell_back_price(price, brn::full_condition);

    seller.send(brn::proto::encode_request({.op = brn::proto::RequestOp::sell, .item = gun, .arg = 0}));
    EXPECT_FALSE(seller.next(Msg::sell_result, brn::proto::decode_sell_result).ok);
    EXPECT_EQ(relay.dropped(), 1);
    buy(7, static_cast<uint8_t>(week - offers.begin()), week->price);
    const brn::proto::ShopResult rented = seller.next(Msg::shop_result, brn::proto::decode_shop_result);
    EXPECT_TRUE(rented.ok) << rented.text;
    EXPECT_TRUE(rented.text.ends_with(" for 7 days.")) << rented.text;

    const std::filesystem::path file = folder / "accounts" / (std::to_string(ann.id) + ".cfg");
    const brn::proto::ServiceResult sold = answer_once_let_go(seller, file);
    EXPECT_TRUE(sold.ok);
    EXPECT_EQ(sold.text, "Sold for " + eng::group_digits(paid) + " SP.");
    const std::vector<std::vector<std::string>> left = grants_of(ann.id);
    ASSERT_EQ(left.size(), 1u) << eng::read_text_file(file).value_or("");
    ASSERT_EQ(left[0].size(), 5u);
    EXPECT_NE(left[0][1], "0");
    seller.disconnect();

    test::TestClient back;
    ASSERT_NO_FATAL_FAILURE(test::join_with_packs(back, server.port(), ticket(ann)));
    test::expect_gun_rented_for_a_week(back);
    const brn::PlReply week_held = sell_back_grant(ann.id, std::string(32, 'f'), left[0][3]);
    ASSERT_EQ(week_held.status, 200) << week_held.body;
    EXPECT_EQ(week_held.json.get("paid").as_uint64(), brn::sell_back_price(week->price, brn::full_condition));
}

}  // namespace
