// A server on its own thread with a stand-in account service, and the steps of a join, for the tests over real
// sockets.
#pragma once

#include <gtest/gtest.h>

#include "Common/Protocol/AccountMessages.h"
#include "Common/Protocol/LobbyMessages.h"
#include "Tests/Server/Core/LoopbackServer.h"
#include "Tests/Server/Core/Posix/StandInService.h"
#include "Tests/Server/Core/TestClient.h"
#include "Tests/Support/TempFolder.h"

namespace brns {

using brn::proto::Msg;

constexpr uint64_t server_id = 4242;
constexpr uint64_t soldier = 1001;

class ServerWithService : public ::testing::Test {
protected:
    ServerWithService() : key(eng::make_key_pair()), service(server_id, key) {
        service.set_profile(soldier, test::profile_json(soldier, "Kestrel"));
        options.plas_url = service.url();
        options.server_id = server_id;
        options.server_key = key;
    }

    void start() { ASSERT_TRUE(test::started(server, options)); }

    std::string ticket(uint64_t account = soldier) const {
        return service.ticket({.account = account, .server = server_id});
    }

    // Connects, says hello and shows the ticket.
    void sign_in(test::TestClient& client, const std::string& ticket_text, const std::string& password = {}) {
        test::sign_in(client, server.port(), ticket_text, password);
    }

    // The rest of the way, from the manifest to the lobby's first messages.
    void enter_lobby(test::TestClient& client) {
        const std::optional<eng::Bytes> manifest = client.wait_for(Msg::manifest);
        ASSERT_TRUE(manifest);
        brn::proto::ManifestPiece piece;
        ASSERT_TRUE(brn::proto::decode_manifest(*manifest, piece));
        EXPECT_EQ(piece.pieces, 1);
        EXPECT_TRUE(piece.bytes.empty());
        client.send(brn::proto::encode_packs_ready({.manifest = ""}));
        ASSERT_TRUE(client.wait_for(Msg::welcome));
    }

    const eng::KeyPair key;
    test::StandInService service;
    const test::TempFolder folder;
    ServerOptions options = test::loopback_options(folder.path());
    Server server;
};

}  // namespace brns
