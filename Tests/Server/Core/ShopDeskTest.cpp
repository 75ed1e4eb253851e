// The server's shop: shop.cfg, staff edits and the makers' rules, seen by one real client over loopback.
#include "Common/Protocol/LobbyMessages.h"
#include "Common/Protocol/ShopMessages.h"
#include "Common/Protocol/StaffMessages.h"
#include "Engine/Core/Files.h"
#include "Server/Accounts/Account.h"
#include "Server/Core/Server.h"
#include "Tests/Server/Core/MembersWithClient.h"
#include "Tests/Support/LogCapture.h"

namespace brns {
namespace {

using brn::proto::RequestOp;

// Messages are handed straight to the dispatcher as if `connection` had sent them, while the
// answers travel over loopback and are read by the real client.
class ServerShop : public MembersWithClient {
protected:
    void SetUp() override {
        // Comes first, as the connection, the folder and the members used below are the base's.
        MembersWithClient::SetUp();
        wire_members(members, [] { return int32_t{-1}; });
        members.options.shop_file = folder / "shop.cfg";
        account.id = 7;
        account.code_name = "Ann";
        Peer& peer = members.peers.find_or_add(connection, 0);
        peer.state = PeerState::in_lobby;
        // The peer points at the fixture's own account, so a role that a test sets on it counts
        // from the next message on.
        peer.account = &account;
    }

    // Sends a whole shop, not a difference, and returns the answer. Tests therefore start from a
    // copy of the shop in force and change one field.
    brn::proto::StaffResult edit(brn::ShopConfig config) {
        members.dispatch.dispatch(connection, brn::proto::encode_shop_config(config));
        return client.next(brn::proto::Msg::staff_result, brn::proto::decode_staff_result);
    }

    const test::LogCapture log;
    Account account;
};

TEST_F(ServerShop, WritesTheCatalogOnlyWhereNoFileIsAndLeavesAnUnreadableOneAlone) {
    // With no file there, loading writes one and remembers its path for later saves.
    members.shop.load_shop();
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "shop.cfg"));
    EXPECT_EQ(members.shop.shop_path, folder / "shop.cfg");

    std::filesystem::remove(folder / "shop.cfg");
    // A folder in the file's place cannot be read as a file, and having something inside keeps a
    // plain remove from clearing it away.
    std::filesystem::create_directories(folder / "shop.cfg" / "inside");
    members.shop.load_shop();
    // An empty path is how the shop remembers that it must not write: later edits hold in memory
    // only, as the next test shows.
    EXPECT_TRUE(members.shop.shop_path.empty());
    EXPECT_TRUE(std::filesystem::is_directory(folder / "shop.cfg" / "inside"));
    EXPECT_TRUE(log.contains("the file is left as it is"));
}

TEST_F(ServerShop, AnEditHoldsForEveryoneAndSaysWhetherItWasSaved) {
    members.shop.load_shop();
    // A copy, so changing the price here leaves the server's shop alone until an edit is accepted.
    brn::ShopConfig config = members.shop.shop;
    config.coin_price = 4000;
    account.server_role = 1;
    EXPECT_EQ(edit(config).text, "Only the Owner, Server Admins and Game Masters change the shop.");
    // Role 1 is refused before anything is applied; role 2, below, is let through with the same
    // config.
    EXPECT_NE(members.shop.shop.coin_price, 4000u);

    account.server_role = 2;
    brn::proto::StaffResult answer = edit(config);
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(answer.text, "The shop is saved, and in use now.");
    EXPECT_EQ(members.shop.shop.coin_price, 4000u);
    EXPECT_NE(eng::read_text_file(folder / "shop.cfg")->find("4000"), std::string::npos);
    EXPECT_TRUE(log.contains("staff: Ann (#7) shop.save")) << log.text();

    config.marquee = "Double SP all week";
    members.shop.shop_path.clear();  // as after an unreadable shop.cfg
    answer = edit(config);
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.text, "The change is in force, but it could not be saved.");
    // The answer was not ok, yet the change holds: the shop in memory is replaced whether or not
    // the file could be written.
    EXPECT_EQ(members.shop.shop.marquee, "Double SP all week");
    brn::ShopConfig sent;
    members.dispatch.dispatch(connection, brn::proto::encode_request({.op = RequestOp::shop_config}));
    const auto message = client.wait_for(brn::proto::Msg::shop);
    ASSERT_TRUE(message && brn::proto::decode_shop(*message, sent));
    // The file never got this text, so what clients are sent comes from the shop in memory.
    EXPECT_EQ(sent.marquee, "Double SP all week");
}

TEST_F(ServerShop, AnswersForTheAccountServicesOwnServices) {
    // Returns the text of the notice that a request brings, or "(none)" when the shop asked for
    // after it is the first thing to arrive.
    const auto notice_for = [&](brn::proto::Request request) {
        members.dispatch.dispatch(connection, brn::proto::encode_request(request));
        // Op 13 is no request at all: the shop that follows is the next message.
        members.dispatch.dispatch(connection, brn::proto::encode_request({.op = RequestOp::shop_config}));
        const auto message = client.wait_for_any();
        brn::proto::Notice notice;
        if (message && brn::proto::decode_notice(*message, notice)) {
            // Takes the shop that the second request brought, or the next call would read it as
            // its own first message.
            client.wait_for(brn::proto::Msg::shop);
            return notice.text;
        }
        return std::string("(none)");
    };
    EXPECT_EQ(notice_for({.op = RequestOp::capsule, .item = 999}),
              "Ploverkin's capsules are turned through Ploverkin.");
    EXPECT_EQ(notice_for({.op = RequestOp::sell, .item = 1, .arg = 0}),
              "Base items are sold back through Ploverkin, at its price.");
    EXPECT_EQ(notice_for({.op = RequestOp(12)}),
              "That is one of Ploverkin's own services: your game asks Ploverkin for it.");
    EXPECT_EQ(notice_for({.op = RequestOp(13)}), "(none)");
}

TEST_F(ServerShop, TheMakersRulesLiftPricesDropLengthsAndKeepOnlyPackPrizes) {
    // Looks for the first weapon with default offers, as the rules are tried on a base weapon that
    // is sold. The bound of 1000 ends the search if there is none.
    uint16_t weapon = 1;
    while (brn::default_offers(brn::ShopKind::weapon, weapon).empty())
        ASSERT_LT(++weapon, 1000);
    // A reference to the shop in force: the rules change it in place, and the checks below read
    // the result through it.
    brn::ShopConfig& shop = members.shop.shop;
    shop.entries = {{.kind = brn::ShopKind::weapon,
                     .item = weapon,
                     .listed = true,
                     .offers = {{30, 100}, {45, 100}, {7, 99999}},
                     .giftable = true}};
    shop.capsules = {
        {.id = 5, .prizes = {{.kind = brn::PrizeKind::weapon, .item = 0x8001}, {.kind = brn::PrizeKind::sp}}},
        {.id = 6, .prizes = {{.kind = brn::PrizeKind::weapon, .item = weapon}}}};
    brn::ShopConfig makers;
    makers.entries = {{.kind = brn::ShopKind::weapon,
                       .item = weapon,
                       .listed = true,
                       .offers = {{7, 50}, {30, 150}},
                       .giftable = true}};

    members.shop.apply_shop_rules(makers, 0);
    ASSERT_EQ(shop.entries.size(), 1u);
    // 30 days at 100 is under the makers' 150 and is lifted to it, 45 days is a length they do not
    // sell and goes, and 7 days at 99999 is above their 50 and stays.
    EXPECT_EQ(shop.entries[0].offers, (std::vector<brn::Offer>{{30, 150}, {7, 99999}}));
    // Machine 6 held only a base weapon, so it lost its one prize and went with it. Machine 5
    // keeps its pack weapon and loses the SP.
    ASSERT_EQ(shop.capsules.size(), 1u);
    // 1000 is added to the id, 5 becoming 1005, which takes this server's machine clear of ids
    // such as the 999 that the test above sees left to the account service.
    EXPECT_EQ(shop.capsules[0].id, 1005);
    EXPECT_EQ(shop.capsules[0].prizes.size(), 1u);
    // Said once, when something changed; a second pass finds nothing left to change, though it empties bags that
    // came back.
    shop.bags = {{.id = 1, .prizes = {{.kind = brn::PrizeKind::sp}}}};
    members.shop.apply_shop_rules(makers, 0);
    EXPECT_TRUE(shop.bags.empty());
    const std::string said = "Shop: prices under Ploverkin's lifted, lengths PL does not sell taken off (SH-1, SH-2)";
    const std::string text = log.text();
    EXPECT_NE(text.find(said), std::string::npos);
    // The first and the last place it is found are the same, so it was said once over both passes.
    EXPECT_EQ(text.find(said), text.rfind(said));

    // Before the makers' shop has come, nothing is touched.
    shop.capsules[0].id = 5;
    // A makers' shop without entries stands for one that has not come. Were the rules applied, the
    // id would be 1005 again.
    members.shop.apply_shop_rules({}, 0);
    EXPECT_EQ(shop.capsules[0].id, 5);
}

}  // namespace
}  // namespace brns
