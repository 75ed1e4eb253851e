// The heartbeat as the account service sees it: one under way at a time unless forced, and the staff commands that
// come back in its answer.
#include <gtest/gtest.h>

#include "Server/Plas/PlasLink.h"
#include "Tests/Server/Core/MembersWithClient.h"
#include "Tests/Server/Core/Posix/StandInService.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Support/WaitUntil.h"

namespace brns {
namespace {

constexpr uint64_t server_id = 77;
constexpr uint16_t port = 27240;

class HeartbeatToService : public MembersWithClient {
protected:
    void SetUp() override {
        MembersWithClient::SetUp();
        members.plas.init(service.url(), server_id, key, folder.path());
        members.options.heartbeat_seconds = 30;
        // Uses the id of the real connection, so that a broadcast to the lobby reaches the client.
        add(connection, "Ann");
    }

    std::vector<test::ServiceRequest> beats() const { return service.requests("/v1/server/heartbeat"); }

    // The body of the heartbeat that arrives as the count-th, once it has.
    eng::json::Value beat(size_t count) {
        EXPECT_TRUE(test::wait_until([&] {
            members.plas.poll();
            return beats().size() >= count;
        }));
        eng::json::Value body;
        // Asked again because the wait may have run out: then the test has failed already, and a
        // null value is returned instead of reading past the end.
        if (beats().size() >= count) {
            EXPECT_TRUE(eng::json::parse(beats()[count - 1].body, body));
        }
        return body;
    }

    // Declared before the service, which is built from it: members are made in the order of their
    // declaration.
    const eng::KeyPair key = eng::make_key_pair();
    test::StandInService service{server_id, key};
    const test::TempFolder folder;
};

TEST_F(HeartbeatToService, OneIsUnderWayAtATimeUnlessForced) {
    // The service takes the request but keeps back its answer, so heartbeat_waiting stays set.
    service.hold("/v1/server/heartbeat");
    members.clock.now = 100;
    members.heartbeat.tick(port);
    beat(1);
    EXPECT_TRUE(members.heartbeat.heartbeat_waiting);

    // Long past the interval, but the first has no answer yet.
    members.clock.now = 200;
    members.heartbeat.tick(port);
    // The time moves only when a heartbeat is sent, so 100 shows that this tick sent none.
    EXPECT_EQ(members.heartbeat.last_heartbeat, 100);
    members.heartbeat.heartbeat(true, port);
    EXPECT_EQ(members.heartbeat.last_heartbeat, 200);
    beat(2);
    EXPECT_EQ(beats().size(), 2u);

    service.release("/v1/server/heartbeat");
    ASSERT_TRUE(test::wait_until([&] {
        members.plas.poll();
        return !members.heartbeat.heartbeat_waiting;
    }));
    // Counted from the forced one at 200: 29 seconds are too few, and at exactly 30 the next is
    // due.
    members.clock.now = 229;
    members.heartbeat.tick(port);
    EXPECT_EQ(members.heartbeat.last_heartbeat, 200);
    members.clock.now = 230;
    members.heartbeat.tick(port);
    EXPECT_EQ(members.heartbeat.last_heartbeat, 230);
    beat(3);
}

TEST_F(HeartbeatToService, StaffBroadcastToTheLobbyAndUnlistingSaysSoAtOnce) {
    PlasReply reply;
    reply.status = 200;
    ASSERT_TRUE(eng::json::parse(R"({"tier":0,"listed":true,"commands":[)"
                                 R"({"id":5,"op":"broadcast","text":"Restart in five minutes."},)"
                                 R"({"id":6,"op":"unlist"}]})",
                                 reply.body));
    members.clock.now = 50;
    members.heartbeat.on_heartbeat(reply);
    members.outbox.flush();
    EXPECT_EQ(next_notice(), "Brannoch Staff: Restart in five minutes.");
    EXPECT_FALSE(members.options.listed);

    // The unlisting sends a heartbeat there and then, which carries the results done so far.
    const eng::json::Value forced = beat(1);
    EXPECT_EQ(members.heartbeat.last_heartbeat, 50);
    // The default is true, so a heartbeat that lacks the field fails too.
    EXPECT_FALSE(forced.get("listed").as_bool(true));
    // Only the broadcast is done by now. The unlisting sends this heartbeat while it is itself
    // being carried out, so its own result goes with the next one.
    ASSERT_EQ(forced.get("done").size(), 1u);
    EXPECT_EQ(forced.get("done").at(0).get("id").as_uint64(), 5u);
    EXPECT_EQ(forced.get("done").at(0).get("result").as_string(), "said");
    ASSERT_TRUE(test::wait_until([&] {
        members.plas.poll();
        return !members.heartbeat.heartbeat_waiting;
    }));
    members.clock.now = 80;
    members.heartbeat.tick(port);
    const eng::json::Value next = beat(2);
    EXPECT_FALSE(next.get("listed").as_bool(true));
    // Command 5 is not told again, as the heartbeat that carried it has been answered.
    ASSERT_EQ(next.get("done").size(), 1u);
    EXPECT_EQ(next.get("done").at(0).get("id").as_uint64(), 6u);
    EXPECT_EQ(next.get("done").at(0).get("result").as_string(), "unlisted");
}

}  // namespace
}  // namespace brns
