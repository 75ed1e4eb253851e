// What a running server tells the account service and takes from it: heartbeats and their staff commands,
// presence, and the reachability probes of an official server.
#include <gtest/gtest.h>

#include "Common/Protocol/RoomMessages.h"
#include "Common/Protocol/StaffMessages.h"
#include "Tests/Server/Core/Posix/ServerWithService.h"

namespace brns {
namespace {

class Service : public ServerWithService {
protected:
    // Short enough for several heartbeats to pass within one test. The options are handed over by
    // start(), so a test that changes them must do so before that call.
    Service() { options.heartbeat_seconds = 0.2; }

    // Waits for a request of that path whose body holds the text, and answers its body.
    std::string wait_for_body(const std::string& path, const std::string& part) {
        // Empty means not found yet. If several requests match, the last one wins; if none comes
        // in time, the EXPECT fails and the caller gets an empty string, so the test runs on.
        std::string found;
        EXPECT_TRUE(test::wait_until([&] {
            for (const test::ServiceRequest& request : service.requests(path)) {
                // A plain text search: the expected part must match the body's key order and
                // spacing exactly.
                if (request.body.find(part) != std::string::npos) found = request.body;
            }
            return !found.empty();
        })) << path
            << " " << part;
        return found;
    }
};

TEST_F(Service, CarriesOutStaffCommandsAndReportsThemWithTheNextHeartbeat) {
    options.no_progress = true;
    start();
    test::TestClient client;
    sign_in(client, ticket());
    enter_lobby(client);

    service.set_answer("/v1/server/heartbeat",
                       {.status = 200,
                        .body = R"({"tier":1,"commands":[{"id":1,"op":"kick","account":1001,"why":"Cheating."},)"
                                R"({"id":2,"op":"shout"}]})"});
    // The command's "why" ends the sentence that the kicked player is shown.
    EXPECT_EQ(client.refusal(), "Removed by Brannoch Staff: Cheating.");
    // An answer without commands takes the place of the first, so that later heartbeats are not
    // handed the same commands again.
    service.set_answer("/v1/server/heartbeat", {.status = 200, .body = R"({"tier":1})"});
    // The outcomes stand in the order of the commands, and an op the server does not know is
    // reported back, not dropped.
    const std::string body = wait_for_body(
        "/v1/server/heartbeat", R"("done":[{"id":1,"result":"kicked"},{"id":2,"result":"unknown command"}])");
    EXPECT_NE(body.find(R"("listed":false)"), std::string::npos);
    // The keys themselves must be absent; an empty address or a zero port would fail here.
    EXPECT_EQ(body.find("public_address"), std::string::npos);
    EXPECT_EQ(body.find("public_port"), std::string::npos);
}

TEST_F(Service, PostsWhereAPlayerIsOnceUntilItChanges) {
    start();
    test::TestClient client;
    sign_in(client, ticket());
    enter_lobby(client);
    const std::string where =
        R"({"players":[{"account":1001,"where":"Choosing a channel","channel":0,"room":0,"joinable":false}]})";
    wait_for_body("/v1/server/presence", where);

    // Several heartbeats later the same whereabouts have not been posted again.
    const size_t heartbeats = service.requests("/v1/server/heartbeat").size();
    EXPECT_TRUE(test::wait_until([&] { return service.requests("/v1/server/heartbeat").size() >= heartbeats + 3; }));
    // Only bodies equal to the whole text count, each comparison adding 0 or 1; a post with other
    // whereabouts would not disturb the result.
    size_t posted = 0;
    for (const test::ServiceRequest& request : service.requests("/v1/server/presence"))
        posted += request.body == where;
    EXPECT_EQ(posted, 1u);
}

TEST_F(Service, StaffEndAndCloseRoomsAndPresenceSaysWhichRoomCanBeJoined) {
    start();
    test::TestClient client;
    sign_in(client, ticket());
    enter_lobby(client);
    client.send(brn::proto::encode_enter_channel({.channel = 10}));
    ASSERT_TRUE(client.wait_for(Msg::channel_state));
    client.send(brn::proto::encode_create_room({}));
    brn::proto::RoomState state;
    const std::optional<eng::Bytes> made = client.wait_for(Msg::room_state);
    // The && keeps the optional from being read when no message came in time.
    ASSERT_TRUE(made && brn::proto::decode_room_state(*made, state));
    EXPECT_NE(wait_for_body("/v1/server/presence", R"("room":1,"joinable":true)"), "");

    // A room without a match is still told that it waits.
    service.set_answer("/v1/server/heartbeat",
                       {.status = 200, .body = R"({"tier":1,"commands":[{"id":1,"op":"end_match","room":1}]})"});
    wait_for_body("/v1/server/heartbeat", R"({"id":1,"result":"ended"})");
    // The command is reported as ended although no match was running, and the player in the room
    // is sent its state once more.
    ASSERT_TRUE(client.wait_for(Msg::room_state));

    service.set_answer("/v1/server/heartbeat",
                       {.status = 200,
                        .body = R"({"tier":1,"commands":[{"id":2,"op":"close_room","room":65537},)"
                                R"({"id":3,"op":"close_room","room":9}]})"});
    const std::optional<eng::Bytes> left = client.wait_for(Msg::left_room);
    brn::proto::LeftRoom reason;
    ASSERT_TRUE(left && brn::proto::decode_left_room(*left, reason));
    EXPECT_EQ(reason.reason, "The room was closed by Brannoch Staff.");
    brn::proto::RoomGone gone;
    const std::optional<eng::Bytes> gone_message = client.wait_for(Msg::room_gone);
    ASSERT_TRUE(gone_message && brn::proto::decode_room_gone(*gone_message, gone));
    EXPECT_EQ(gone.room, 1);
    service.set_answer("/v1/server/heartbeat", {.status = 200, .body = R"({"tier":1})"});
    // Both outcomes arrive in one heartbeat: a room that was never made is answered with its own
    // result and does not hold up the command before it.
    wait_for_body("/v1/server/heartbeat", R"({"id":2,"result":"closed"},{"id":3,"result":"no such room"})");
}

// Only 2 is official; another tier is kept as it came, and a joiner is told it.
TEST_F(Service, KeepsTheTierThatTheServiceNames) {
    // Set before the start, so that the server's first heartbeat already gets this tier.
    service.set_answer("/v1/server/heartbeat", {.status = 200, .body = R"({"tier":3})"});
    start();
    brn::proto::ServerInfo info;
    EXPECT_TRUE(test::wait_until([&] {
        // Each try is a new connection, because the tier is read from the answer to a hello. A
        // client that comes before the first heartbeat is answered still sees unverified, and the
        // next try asks again.
        test::TestClient client;
        EXPECT_TRUE(client.connect(server.port()));
        client.send(brn::proto::encode_hello({}));
        const std::optional<eng::Bytes> message = client.wait_for(Msg::server_info);
        return message && brn::proto::decode_server_info(*message, info) &&
               info.tier != brn::proto::ServerTier::unverified;
    }));
    // Compared as a number, to show that the 3 came through unchanged.
    EXPECT_EQ(static_cast<int>(info.tier), 3);
}

TEST_F(Service, AnOfficialServerProbesOtherServersAndReportsWhichAnswered) {
    // A second server to be probed, with no account service and no identity. Port 0 lets the
    // system choose a free port, which the job below then names, and its accounts stay inside the
    // temporary folder.
    ServerOptions probed_options;
    probed_options.needs_identity = false;
    probed_options.plas_url.clear();
    probed_options.port = 0;
    probed_options.accounts_dir = folder / "probed";
    probed_options.recordings_dir.clear();
    probed_options.channels_file.clear();
    Server probed;
    std::string error;
    ASSERT_TRUE(probed.run(probed_options, error)) << error;

    options.reach_check_seconds = 0.4;
    // Tier 2 makes the server official, and with that it asks for probe jobs.
    service.set_answer("/v1/server/heartbeat", {.status = 200, .body = R"({"tier":2})"});
    // Server 9 is the one started above and must answer. Server 10 points at port 1 on loopback,
    // where the test starts nothing, so its probe must fail.
    service.set_answer("/v1/server/reach-jobs", {.status = 200,
                                                 .body = R"({"jobs":[{"server_id":9,"address":"127.0.0.1","port":)" +
                                                         std::to_string(probed.port()) +
                                                         R"(},{"server_id":10,"address":"127.0.0.1","port":1}]})"});
    start();
    // Both results come in one post, in the order of the jobs, so the failed probe neither blocks
    // nor hides the good one.
    wait_for_body("/v1/server/reach-results", R"({"results":[{"server_id":9,"ok":true},{"server_id":10,"ok":false}]})");
}

TEST_F(Service, AGameMasterChangesTheMessageOfTheDayAndTheServiceHearsAtOnce) {
    // With an hour between heartbeats, the new message can reach the service within the test only
    // if the change itself brings on a heartbeat.
    options.heartbeat_seconds = 3600;
    start();
    test::TestClient staff;
    // The staff role travels in the ticket: the same account gets it here through global_role.
    sign_in(staff, service.ticket({.account = soldier, .server = server_id, .global_role = 2}));
    enter_lobby(staff);
    // The server tidies the text: the outer spaces and the control character go, which leaves
    // "Night ops at nine". The space after \x07 also ends the escape, which would otherwise take
    // in any hex digits that followed.
    staff.send(brn::proto::encode_set_motd({.text = "  Night\x07 ops at nine  "}));
    const std::optional<eng::Bytes> answer = staff.wait_for(Msg::staff_result);
    brn::proto::StaffResult result;
    ASSERT_TRUE(answer && brn::proto::decode_staff_result(*answer, result));
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.text, "The message of the day is changed.");
    const std::string body = wait_for_body("/v1/server/heartbeat", R"("motd":"Night ops at nine")");
    // The heartbeat that carries the new message also records the change as an action.
    EXPECT_NE(body.find(R"("action":"motd")"), std::string::npos);
}

}  // namespace
}  // namespace brns
