// Staff commands over real sockets, from players who came in through the whole join.
#include <gtest/gtest.h>

#include "Common/Protocol/StaffMessages.h"
#include "Tests/Server/Core/Posix/ServerWithService.h"

namespace brns {
namespace {

constexpr uint64_t other_soldier = 1002;

class StaffOverTheWire : public ServerWithService {
protected:
    StaffOverTheWire() { service.set_profile(other_soldier, test::profile_json(other_soldier, "Plover")); }

    brn::proto::StaffResult result(test::TestClient& client) {
        return client.next(Msg::staff_result, brn::proto::decode_staff_result);
    }
};

TEST_F(StaffOverTheWire, APlayerIsIgnoredAndTheServicesGameMasterBansHimOut) {
    start();
    test::TestClient player;
    sign_in(player, ticket(other_soldier));
    enter_lobby(player);
    test::TestClient staff;
    sign_in(staff, service.ticket({.account = soldier, .server = server_id, .global_role = 2}));
    enter_lobby(staff);

    // A player's staff command is dropped; his report is answered.
    player.send(brn::proto::encode_staff_action(
        {.code_name = "Kestrel", .action = brn::proto::StaffOp::ban, .seconds = 0, .role = {}, .reason = ""}));
    player.send(brn::proto::encode_report(
        {.soldier = 0, .code_name = "kestrel", .reason = brn::ReportReason::other, .note = ""}));
    EXPECT_EQ(result(player).text, "Reported Kestrel. Thank you: staff will review it.");

    staff.send(brn::proto::encode_staff_action(
        {.code_name = "plover", .action = brn::proto::StaffOp::ban, .seconds = 0, .role = {}, .reason = "wallhacks"}));
    EXPECT_EQ(result(staff).text, "Banned Plover from this server for good.");
    EXPECT_EQ(player.refusal(), "You are banned from this server for good: wallhacks");
    EXPECT_TRUE(player.wait_closed());

    // The ban is in his file: a new server on the same folders keeps him out.
    server.stop();
    Server again;
    std::string error;
    ASSERT_TRUE(again.run(options, error)) << error;
    test::TestClient returning;
    ASSERT_TRUE(returning.connect(again.port()));
    returning.send(brn::proto::encode_hello({}));
    ASSERT_TRUE(returning.wait_for(Msg::server_info));
    returning.send(brn::proto::encode_ticket({.ticket = ticket(other_soldier), .password = ""}));
    EXPECT_EQ(returning.refusal(), "You are banned from this server for good: wallhacks");
}

}  // namespace
}  // namespace brns
