// The rooms as their members see them: the room state 'L', with the bots that fill the free seats, and the routes
// of the room messages.
#include <algorithm>

#include "Common/Protocol/RoomMessages.h"
#include "Server/Accounts/Account.h"
#include "Tests/Server/Core/MembersWithClient.h"

namespace brns {
namespace {

using brn::Side;

// Six people sit in a room of eight, four on red and two on blue, so the two places left are both
// blue. The state is read back as the client receives it, not from the room itself.
TEST_F(MembersWithClient, TheRoomStateNamesTheBotsOnTheShortSideAndNeverThePassword) {
    // Sized once and never grown, because each peer keeps a pointer to its element.
    std::vector<Account> accounts(6);
    const std::pair<Side, uint8_t> seats[] = {{Side::red, 0}, {Side::red, 1},  {Side::red, 2},
                                              {Side::red, 3}, {Side::blue, 0}, {Side::blue, 1}};
    Room& room = members.lobby.rooms[1];
    room.number = 1;
    room.settings.mode = brn::GameMode::team_battle;
    room.settings.players = 8;
    // More bots than places: 8 - 6 leaves room for two of the four.
    room.settings.bots = 4;
    room.settings.bot_skill = brn::BotSkill::normal;
    room.settings.password = "secret";
    for (size_t i = 0; i < accounts.size(); ++i) {
        // The first member takes the fixture's own connection, so the client is sent what the
        // room's members are sent.
        const uint32_t id = i == 0 ? connection : 100 + static_cast<uint32_t>(i);
        accounts[i].code_name = "Soldier" + std::to_string(i);
        members.peers.find_or_add(id, 0).account = &accounts[i];
        room.members.push_back({.peer = id, .side = seats[i].first, .seat = seats[i].second});
    }
    room.host = connection;
    members.lobby.send_room_state(room);

    brn::proto::RoomState state;
    const auto message = client.wait_for(brn::proto::Msg::room_state);
    ASSERT_TRUE(message && brn::proto::decode_room_state(*message, state));
    EXPECT_TRUE(state.settings.password.empty());
    // Must stop the test on failure, since the loop below indexes members 6 and 7.
    ASSERT_EQ(state.members.size(), 8u);
    for (size_t i = 6; i < 8; ++i) {
        const brn::proto::RoomMember& bot = state.members[i];
        // People come first in the list, then the bots, numbered from 1 with the top bit set: i =
        // 6 gives 0x80000001, "[BOT] Normal 1" and blue seat 2, the first after the two taken.
        EXPECT_EQ(bot.id, 0x80000000u | static_cast<uint32_t>(i - 5));
        EXPECT_EQ(bot.code_name, "[BOT] Normal " + std::to_string(i - 5));
        EXPECT_EQ(bot.side, Side::blue);
        EXPECT_EQ(bot.seat, i - 4);
        EXPECT_EQ(bot.ready, brn::proto::MemberState::ready);
        EXPECT_FALSE(bot.host);
    }

    // A full room has no bot place; one without sides seats them on side 2.
    room.settings.bots = 1;
    room.settings.mode = brn::GameMode::single_battle;
    // Six people in seven places leave one for the bot.
    room.settings.players = 7;
    members.lobby.send_room_state(room);
    const auto again = client.wait_for(brn::proto::Msg::room_state);
    ASSERT_TRUE(again && brn::proto::decode_room_state(*again, state));
    ASSERT_EQ(state.members.size(), 7u);
    EXPECT_EQ(state.members.back().side, Side::none);
    // The setting still asks for one bot, but no place is left.
    room.settings.players = 6;
    members.lobby.send_room_state(room);
    const auto full = client.wait_for(brn::proto::Msg::room_state);
    ASSERT_TRUE(full && brn::proto::decode_room_state(*full, state));
    EXPECT_EQ(state.members.size(), 6u);
}

TEST(RoomDesk, EveryRoomMessageHasItsStateAndRightInTheOneDispatchTable) {
    const auto table = Dispatch::routes();
    for (const RoomDesk::Route& room_route : RoomDesk::routes()) {
        // The table is a named variable because the iterator found here points into it.
        const auto route = std::ranges::find(table, room_route.id, &Dispatch::Route::id);
        // Ends the test before a missing route is dereferenced, and prints its message id as a
        // number.
        ASSERT_NE(route, table.end()) << static_cast<int>(room_route.id);
        EXPECT_EQ(route->state, PeerState::in_lobby);
        EXPECT_EQ(route->right, Right::anyone);
    }
}

}  // namespace
}  // namespace brns
