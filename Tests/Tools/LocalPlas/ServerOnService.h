// A game server on its own thread, registered with a local account service that the test runs, and the steps of a
// join over UDP as the game takes them: nothing of the service or the server is stood in for.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Common/Protocol/AccountMessages.h"
#include "Common/Protocol/JoinMessages.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/JsonObject.h"
#include "Server/Core/Server.h"
#include "Tests/Server/Core/TestClient.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Tools/LocalPlas/RunningService.h"

namespace test {

constexpr std::uint64_t game_server_id = 5;

class ServerOnService : public ::testing::Test {
protected:
    ServerOnService() {
        // Tickets and signed requests are checked against the clocks on both sides.
        plas.clock = eng::unix_seconds();
        service_view = std::make_unique<GameServer>(registered_server(plas, game_server_id, 1));
        options.plas_url = plas.url();
        options.server_id = game_server_id;
        options.server_key = service_view->key;
        options.local_only = true;
        options.port = 0;
        options.accounts_dir = folder / "accounts";
        options.recordings_dir = folder / "recordings";
        options.channels_file = folder / "channels.cfg";
        options.staff_file = folder / "staff.cfg";
        options.shop_file = folder / "shop.cfg";
    }

    void start() {
        std::string error;
        ASSERT_TRUE(server.run(options, error)) << error;
    }

    // What the game asks the service for before it joins that server.
    static std::string ticket(Player& player, std::uint64_t server = game_server_id) {
        const brn::PlReply reply = player.post("/v1/ticket", eng::json::object({{"server", server}}));
        EXPECT_EQ(reply.status, 200) << reply.body;
        return reply.json.get("ticket").as_string();
    }

    // Connects, says hello and shows the ticket.
    static void sign_in(TestClient& client, std::uint16_t port, const std::string& ticket_text,
                        const std::string& password = {}) {
        ASSERT_TRUE(client.connect(port));
        client.send(brn::proto::encode_hello({}));
        ASSERT_TRUE(client.wait_for(brn::proto::Msg::server_info));
        client.send(brn::proto::encode_ticket({.ticket = ticket_text, .password = password}));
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
    brns::ServerOptions options;
    brns::Server server;
};

}  // namespace test
