// A game server on its own thread, registered with a local account service that the test runs, and the steps of a
// join over UDP as the game takes them: nothing of the service or the server is stood in for.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "Common/Protocol/AccountMessages.h"
#include "Common/Protocol/JoinMessages.h"
#include "Common/Protocol/ShopMessages.h"
#include "Common/Protocol/StaffMessages.h"
#include "Common/Rules/Roles.h"
#include "Common/Rules/Shop/ShopConfig.h"
#include "Common/Rules/Weapons.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/JsonObject.h"
#include "Tests/Server/Core/LoopbackServer.h"
#include "Tests/Server/Core/TestClient.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Tools/LocalPlas/RunningService.h"

namespace test {

constexpr std::uint64_t game_server_id = 5;

// The service's approval of a pack weapon bought on the test server, in SP, for `days` (0 for good).
inline brn::PlReply approve_pack_weapon(Player& buyer, const std::string& code, std::uint32_t days,
                                        std::uint32_t price) {
    return buyer.post("/v1/approval", eng::json::object({{"server", game_server_id},
                                                         {"kind", "custom"},
                                                         {"item", code},
                                                         {"days", days},
                                                         {"amount", price},
                                                         {"currency", 0}}));
}

// The service's approval of a pack weapon given on the test server to the soldier of that code name, in SP.
inline brn::PlReply approve_pack_gift(Player& giver, const std::string& code, const std::string& to, std::uint32_t days,
                                      std::uint32_t price) {
    return giver.post("/v1/approval", eng::json::object({{"server", game_server_id},
                                                         {"kind", "custom_gift"},
                                                         {"item", code},
                                                         {"days", days},
                                                         {"amount", price},
                                                         {"currency", 0},
                                                         {"to", to}}));
}

// The purchase of a base weapon for good on the test server, in SP at the default shop's price, with the service's
// approval of it, as the game sends it. Call it inside ASSERT_NO_FATAL_FAILURE.
inline void approve_base_weapon(Player& buyer, const std::string& code, brn::proto::Buy& buy) {
    const brn::WeaponDef* weapon = brn::weapon_by_code(code);
    ASSERT_TRUE(weapon) << code;
    const brn::SaleInfo sale = brn::default_shop_config().sale_of(brn::ShopKind::weapon, weapon->id);
    const auto for_good = std::ranges::find(sale.offers, brn::for_good, &brn::Offer::days);
    ASSERT_NE(for_good, sale.offers.end()) << code << " is not sold for good";
    const brn::PlReply approval = buyer.post("/v1/approval", eng::json::object({{"server", game_server_id},
                                                                                {"amount", for_good->price},
                                                                                {"currency", 0},
                                                                                {"days", 0},
                                                                                {"kind", "ware"},
                                                                                {"ware", 0},
                                                                                {"item", code}}));
    ASSERT_EQ(approval.status, 200) << approval.body;
    buy = {.kind = brn::ShopKind::weapon,
           .item = weapon->id,
           .offer = static_cast<uint8_t>(for_good - sale.offers.begin()),
           .approval = approval.json.get("approval").as_string(),
           .price = for_good->price};
}

class ServerOnService : public ::testing::Test {
protected:
    ServerOnService() {
        // Tickets and signed requests are checked against the clocks on both sides.
        plas.clock = eng::unix_seconds();
        service_view = std::make_unique<GameServer>(registered_server(plas, game_server_id, 1));
        options.plas_url = plas.url();
        options.server_id = game_server_id;
        options.server_key = service_view->key;
    }

    void start() { ASSERT_TRUE(started(server, options)); }

    // What the game asks the service for before it joins that server.
    static std::string ticket(Player& player, std::uint64_t server = game_server_id) {
        const brn::PlReply reply = player.post("/v1/ticket", eng::json::object({{"server", server}}));
        EXPECT_EQ(reply.status, 200) << reply.body;
        return reply.json.get("ticket").as_string();
    }

    // The rest of the way, from the manifest to the welcome.
    static void enter_lobby(TestClient& client) {
        ASSERT_TRUE(client.wait_for(brn::proto::Msg::manifest));
        client.send(brn::proto::encode_packs_ready({.manifest = ""}));
        ASSERT_TRUE(client.wait_for(brn::proto::Msg::welcome));
    }

    void join(TestClient& client, Player& player) {
        sign_in(client, server.port(), ticket(player));
        enter_lobby(client);
    }

    RunningService plas;
    std::unique_ptr<GameServer> service_view;
    const TempFolder folder;
    brns::ServerOptions options = loopback_options(folder.path());
    brns::Server server;
};

// Ann and Bob, who play, and Chief, an admin of the service: each with an account, signed in on the service.
class ServerWithThreeAccounts : public ServerOnService {
protected:
    ServerWithThreeAccounts() {
        ann.create("ann_1", "Ann");
        bob.create("bob_2", "Bob");
        chief.create("chief_3", "Chief");
        const int admin = static_cast<int>(brn::GlobalRole::admin);
        EXPECT_EQ(chief.post("/v1/dev/role", eng::json::object({{"username", "chief_3"}, {"role", admin}})).status,
                  200);
    }

    // What the server answered to a staff command.
    static brn::proto::StaffResult staff_result(TestClient& client) {
        return client.next(brn::proto::Msg::staff_result, brn::proto::decode_staff_result);
    }

    Player ann{plas};
    Player bob{plas};
    Player chief{plas};
};

}  // namespace test
