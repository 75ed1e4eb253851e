// The server list from a real service, its signature, and the pings that a real game server answers.
#include <gtest/gtest.h>

#include "Tests/Game/Session/RecordingFront.h"
#include "Tests/Game/Session/SessionRig.h"

namespace {

TEST(SessionServerList, TakesOnlyASignedListAndPingsWhatItLists) {
    test::LocalService plas;
    test::LocalServer server(plas, 77);
    std::unique_ptr<brn::Session> ann = test::signed_in(plas, "ann_1", "Ann");
    brn::ServerList& list = ann->server_list;
    brn::ServerEntry typed;
    typed.added = true;
    typed.address = "127.0.0.1";
    typed.port = server.port();
    list.servers.push_back(typed);

    // The server's first heartbeat may still be on its way.
    ASSERT_TRUE(test::run_until(*ann, [&] {
        if (!list.servers_busy && list.servers.size() < 2) list.request_servers(ann->clock);
        return list.servers.size() == 2 && list.servers[0].answered && list.servers[1].answered;
    })) << list.servers_error;
    EXPECT_EQ(list.servers_error, "");
    const brn::ServerEntry& listed = list.servers[0];
    EXPECT_EQ(listed.id, 77u);
    EXPECT_FALSE(listed.added);
    EXPECT_EQ(listed.name, "Test Range");
    EXPECT_EQ(listed.port, server.port());
    EXPECT_GE(listed.ping_ms, 0);
    EXPECT_EQ(listed.slots, 512);
    EXPECT_TRUE(list.servers[1].added);
    EXPECT_EQ(list.servers[1].name, "Test Range");  // an added server is named by its answer

    // One byte of the list changed on its way.
    test::RecordingFront meddler(plas.service(), [](const std::string& path, std::string& text) {
        if (path != "/v1/servers") return;
        const size_t name = text.find("Test Range");
        EXPECT_NE(name, std::string::npos);
        if (name != std::string::npos) text[name] = 'B';
    });
    ann->plas.set_base(meddler.url());
    list.request_servers(ann->clock);
    ASSERT_TRUE(test::run_until(*ann, [&] { return !list.servers_busy; }));
    EXPECT_EQ(list.servers_error, "The server list did not check out as Ploverkin's.");
    ASSERT_EQ(list.servers.size(), 2u);
    EXPECT_EQ(list.servers[0].name, "Test Range");
    EXPECT_TRUE(list.servers[0].answered);

    ann->plas.set_base(plas.url());
    list.request_servers(ann->clock);
    ASSERT_TRUE(test::run_until(*ann, [&] { return !list.servers_busy; }));
    EXPECT_EQ(list.servers_error, "");
    ASSERT_EQ(list.servers.size(), 2u);
    EXPECT_GE(list.servers[0].ping_ms, 0);  // kept from the last answer until the next
}

}  // namespace
