// Invitations into a room and the server's global chat, between real clients.
#include <gtest/gtest.h>

#include "Common/Protocol/RoomMessages.h"
#include "Common/Protocol/SocialMessages.h"
#include "Tests/Server/Core/Posix/ServerWithService.h"

namespace brns {
namespace {

constexpr uint64_t guest_soldier = 1002;
constexpr uint64_t blocking_soldier = 1003;

class Social : public ServerWithService {
protected:
    // Profiles are set before any client signs in. The block runs one way: Tern's profile lists
    // the host's account, and the host's profile is left as it is.
    Social() {
        service.set_profile(guest_soldier, test::profile_json(guest_soldier, "Plover"));
        eng::json::Value blocker = test::profile_json(blocking_soldier, "Tern");
        blocker["blocks"].push_back(soldier);
        service.set_profile(blocking_soldier, blocker);
    }

    // Waiting for channel_state makes sure the server has handled the entry before a test goes on.
    // A failed ASSERT here leaves only this helper, so the calling test would still run its next
    // lines.
    void enter(test::TestClient& client, uint64_t account, uint8_t channel) {
        sign_in(client, ticket(account));
        enter_lobby(client);
        client.send(brn::proto::encode_enter_channel({.channel = channel}));
        ASSERT_TRUE(client.wait_for(Msg::channel_state));
    }

    // The test on message comes before the decode, so a missing notice is never dereferenced. It
    // is recorded as a failure and empty text is returned, which the caller's comparison then
    // reports too.
    std::string next_notice(test::TestClient& client) {
        brn::proto::Notice notice;
        const std::optional<eng::Bytes> message = client.wait_for(Msg::notice);
        EXPECT_TRUE(message && brn::proto::decode_notice(*message, notice));
        return notice.text;
    }
};

TEST_F(Social, AnInvitedSoldierComesIntoTheRoomFromAnotherChannel) {
    start();
    test::TestClient host;
    test::TestClient guest;
    test::TestClient blocker;
    enter(host, soldier, 10);
    enter(guest, guest_soldier, 11);
    // The guest and the blocker sit in channel 11 and the host in 10, so the invitation has to
    // cross channels.
    enter(blocker, blocking_soldier, 11);

    host.send(brn::proto::encode_invite({.code_name = "Plover"}));
    EXPECT_EQ(next_notice(host), "You invite soldiers from a room: make one, or join one, first.");
    host.send(brn::proto::encode_create_room({}));
    ASSERT_TRUE(host.wait_for(Msg::room_state));

    // The name is matched despite its spaces and small letters, and the host's notice gives it
    // back as the profile spells it: " plover " becomes "Plover".
    host.send(brn::proto::encode_invite({.code_name = " plover "}));
    const std::optional<eng::Bytes> message = guest.wait_for(Msg::invitation);
    brn::proto::Invitation invitation;
    ASSERT_TRUE(message && brn::proto::decode_invitation(*message, invitation));
    // The first room made on this fresh server is number 1, and the guest's answers below name it.
    EXPECT_EQ(invitation.room, 1);
    EXPECT_EQ(invitation.from, "Kestrel");
    EXPECT_EQ(invitation.channel, 10);
    EXPECT_EQ(next_notice(host), "You invited Plover to the room.");
    // A soldier who blocks the inviter reads as one who is not here.
    host.send(brn::proto::encode_invite({.code_name = "Tern"}));
    EXPECT_EQ(next_notice(host), "Tern is not on this server: invite them through your friends list.");
    // This depends on time: it must reach the server within a second of the earlier invitation.
    // Tern's refusal above came in that same second, yet gave its own reason and not this limit.
    host.send(brn::proto::encode_invite({.code_name = "Plover"}));
    EXPECT_EQ(next_notice(host), "One invitation a second.");

    guest.send(brn::proto::encode_invite_answer({.room = 1, .accept = true}));
    brn::proto::ChannelEntered entered;
    const std::optional<eng::Bytes> moved = guest.wait_for(Msg::channel_entered);
    ASSERT_TRUE(moved && brn::proto::decode_channel_entered(*moved, entered));
    EXPECT_EQ(entered.channel, 10);
    brn::proto::RoomState state;
    const std::optional<eng::Bytes> joined = guest.wait_for(Msg::room_state);
    ASSERT_TRUE(joined && brn::proto::decode_room_state(*joined, state));
    // The host and the guest make two; the blocker never came in.
    EXPECT_EQ(state.members.size(), 2u);
    EXPECT_EQ(next_notice(host), "Plover came on your invitation.");

    // Room 1 still exists, but its invitation was used by the first answer. Room 9 was never made,
    // so the two refusals can be told apart.
    guest.send(brn::proto::encode_invite_answer({.room = 1, .accept = true}));
    EXPECT_EQ(next_notice(guest), "That invitation has run out.");
    guest.send(brn::proto::encode_invite_answer({.room = 9, .accept = true}));
    EXPECT_EQ(next_notice(guest), "That room is gone.");
}

TEST_F(Social, GlobalChatReachesEveryoneOnceEveryThreeSeconds) {
    start();
    test::TestClient first;
    test::TestClient second;
    enter(first, soldier, 10);
    enter(second, guest_soldier, 11);

    first.send(brn::proto::encode_chat({.scope = brn::proto::ChatScope::global, .to = "", .text = "Anyone for CTF?"}));
    // The sender must get his own line back as well, and the other client gets it although he is
    // in another channel.
    for (test::TestClient* client : {&first, &second}) {
        brn::proto::ChatLine line;
        const std::optional<eng::Bytes> message = client->wait_for(Msg::chat_line);
        ASSERT_TRUE(message && brn::proto::decode_chat_line(*message, line));
        EXPECT_EQ(line.scope, brn::proto::ChatScope::global);
        EXPECT_EQ(line.text, "Anyone for CTF?");
    }
    first.send(brn::proto::encode_chat({.scope = brn::proto::ChatScope::global, .to = "", .text = "Anyone?"}));
    EXPECT_EQ(next_notice(first), "Global chat takes a line every three seconds.");

    // This client has sent no global line yet, so the three-second limit cannot be what refuses
    // him. The settings go first on the same connection, ahead of the line they must stop.
    second.send(brn::proto::encode_social_settings({.global_chat = false, .room_invites = true}));
    second.send(brn::proto::encode_chat({.scope = brn::proto::ChatScope::global, .to = "", .text = "Hello"}));
    EXPECT_EQ(next_notice(second), "Global chat is off: turn it on beside the chat box, or in Options, to talk there.");
}

}  // namespace
}  // namespace brns
