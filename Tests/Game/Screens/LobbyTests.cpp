/*
 * Exercises the plain functions behind the lobby, room, room-making, chat, ticker and footer
 * screens without drawing anything. Each test builds small protocol or session values by hand,
 * passes them to one of those functions and compares the returned text, index or row. The tests
 * share no state, so they can run in any order. Most of the checks sit on the edges: an empty
 * list, an index out of range, a null title, a capacity of zero. The map chooser differs in that
 * it writes its result into objects the test owns.
 */
#include <gtest/gtest.h>

#include "Common/Protocol/LobbyMessages.h"
#include "Common/Protocol/RoomMessages.h"
#include "Common/Rules/MapCaps.h"
#include "Game/Screens/Context/LobbyState.h"
#include "Game/Screens/Frame/ChatBox.h"
#include "Game/Screens/Frame/Footer.h"
#include "Game/Screens/Frame/LayoutPages.h"
#include "Game/Screens/Frame/PageBar.h"
#include "Game/Screens/Lobby/Lobby.h"
#include "Game/Screens/Lobby/MakeRoom.h"
#include "Game/Screens/Room/Room.h"
#include "Game/Session/Session.h"

namespace brn {
namespace {

// The scope number picks the prefix: 0 adds none, 1 adds "/w " and 4 adds "/t ". A line that
// already starts with a command goes out unchanged, so "/g everyone" is not prefixed a second
// time.
TEST(ChatBox, ScopePrefixesAndWhatStaysTyped) {
    EXPECT_EQ(scoped_chat_line("hello", 0), "hello");
    EXPECT_EQ(scoped_chat_line("kim hi there", 1), "/w kim hi there");
    EXPECT_EQ(scoped_chat_line("/g everyone", 2), "/g everyone");
    EXPECT_EQ(scoped_chat_line("push", 4), "/t push");
    // After a whisper the addressee stays in the box, but only when a space ends the name: "kim "
    // is kept, while a bare "kim" clears the box. A typed command keeps its first word and the
    // space, even one that is no whisper, such as "/c ".
    const std::pair<const char*, const char*> kept_in_whisper_mode[] = {
        {"kim hi there", "kim "}, {"kim", ""}, {"kim ", "kim "}, {"/w kim hi", "/w "}, {"/c hello all", "/c "},
    };
    for (const auto& [typed, kept] : kept_in_whisper_mode)
        EXPECT_EQ(input_after_sending(typed, 1), kept) << typed;
    EXPECT_EQ(input_after_sending("kim hi", 0), "");
    EXPECT_EQ(chat_scope_labels(false).size(), 4u);
    EXPECT_EQ(chat_scope_labels(true).back(), "Team");
}

TEST(PageBar, TabsMapToChoicesAndTheStatusLine) {
    EXPECT_EQ(choice_of_tab(0), PageBarChoice::character_shop);
    EXPECT_EQ(choice_of_tab(1), PageBarChoice::weapon_shop);
    EXPECT_EQ(choice_of_tab(3), PageBarChoice::inventory);
    // Tab 4 opens nothing, just as an index below the first tab does.
    EXPECT_EQ(choice_of_tab(4), PageBarChoice::nothing);
    EXPECT_EQ(choice_of_tab(5), PageBarChoice::recordings);
    EXPECT_EQ(choice_of_tab(6), PageBarChoice::options);
    EXPECT_EQ(choice_of_tab(-1), PageBarChoice::nothing);

    // An unknown ping of -1 reads as 0 ms. The first flag governs the ping part and the second the
    // frame rate with the renderer's name; the rate is rounded, so 59.6 shows as 60.
    EXPECT_EQ(status_line(-1, true, false, 60, "OpenGL"), "Ping 0 ms");
    EXPECT_EQ(status_line(42, true, true, 59.6f, "OpenGL"), "Ping 42 ms   60 FPS  OpenGL");
    EXPECT_EQ(status_line(42, false, true, 30, "OpenGL"), "30 FPS  OpenGL");
}

TEST(Ticker, BannersOfRunningEventsThenTheMarquee) {
    Session session;
    ShopConfig shop;
    shop.marquee = "M";
    session.shop.server_shop = shop;
    EXPECT_EQ(ticker_text(session), "M");
    proto::Rewards rewards;
    // Only the banner of a running event reaches the ticker, ahead of the marquee and parted from
    // it by a run of spaces.
    rewards.events.push_back({.id = 1, .banner = "A", .running = true});
    rewards.events.push_back({.id = 2, .banner = "Later", .running = false});
    session.rewards.rewards = rewards;
    EXPECT_EQ(ticker_text(session), "A          M");
}

TEST(Footer, NamesTheServerOnlyWhileThePlayerIsOnIt) {
    Session session;
    EXPECT_EQ(footer_title(session, "New soldier"), "Brannoch  \u00b7  New soldier");
    session.joined.server_name = "Ploverkin 1";
    session.link.conn_state = ConnState::in_lobby;
    EXPECT_EQ(footer_title(session, "New soldier"), "Ploverkin 1  \u00b7  New soldier");
    EXPECT_EQ(footer_title(session, ""), "Ploverkin 1");
    session.disconnect("left");
    // The server's name outlives the disconnect, so the footer has to go by the connection state
    // and not by whether a name is present. The assertion holds that condition in place; without
    // it the next check would prove nothing. A null title counts as an empty one and leaves no
    // separator behind.
    ASSERT_EQ(session.joined.server_name, "Ploverkin 1");
    EXPECT_EQ(footer_title(session, nullptr), "Brannoch");
}

TEST(Lobby, SearchesIgnoreCaseAndFindRoomsByNumber) {
    proto::ChannelEntry war{.number = 1, .name = "Clan War 1"};
    proto::ChannelEntry free{.number = 2, .name = "Free"};
    EXPECT_TRUE(channel_matches(war, "war"));
    EXPECT_FALSE(channel_matches(free, "war"));
    EXPECT_TRUE(channel_matches(free, ""));

    // A search for "12" finds one room by its number and another by its title, while room 4 has it
    // in neither.
    proto::RoomSummary twelve{.number = 12, .title = "Snipers only"};
    proto::RoomSummary titled{.number = 3, .title = "Room 12 here"};
    proto::RoomSummary other{.number = 4, .title = "Fun"};
    EXPECT_TRUE(room_matches(twelve, "12"));
    EXPECT_TRUE(room_matches(titled, "12"));
    EXPECT_FALSE(room_matches(other, "12"));
    EXPECT_TRUE(room_matches(twelve, "SNIPER"));
}

TEST(Lobby, RowsOfChannelsAndRooms) {
    // A capacity of 0 must still give a load text. The channel is named Nobody and the cell says
    // Smooth, which shows that the first cell holds the load and not the name; in the next channel
    // both happen to read Busy.
    const proto::ChannelEntry empty{.number = 1, .name = "Nobody", .capacity = 0};
    EXPECT_EQ(channel_row(empty, 0).cells[0].text, "Smooth");
    proto::ChannelEntry busy{.number = 2, .name = "Busy", .players = 9, .capacity = 10};
    EXPECT_EQ(channel_row(busy, 1).cells[0].text, "Busy");
    EXPECT_EQ(channel_row(busy, 1).cells[2].text, "9 / 10");

    proto::RoomSummary clan{.number = 5, .title = "x", .host = "kim", .players = 3, .max_players = 16};
    // Only one clan has taken its side, so the other side of the title reads "any clan".
    clan.clan_battle = true;
    clan.red_clan = "Hawks";
    const ui::ListRow row = room_row(clan);
    EXPECT_EQ(row.key, 5);
    EXPECT_EQ(row.cells[2].text, "Hawks vs any clan");
    EXPECT_EQ(row.cells[4].text, "3/16");
    EXPECT_EQ(row.cells[6].text, "WAITING");
}

TEST(MakeRoom, SelectorsStayInTheirRanges) {
    // With the flag set, the player count moves in twos, 16 to 14; without it in ones, 5 to 6.
    // Both stop at 2 instead of wrapping, and the goal stops at its upper limit of 10 in the same
    // way.
    EXPECT_EQ(stepped_players(16, 1, true), 16);
    EXPECT_EQ(stepped_players(16, -1, true), 14);
    EXPECT_EQ(stepped_players(2, -1, true), 2);
    EXPECT_EQ(stepped_players(5, 1, false), 6);
    EXPECT_EQ(stepped_players(2, -1, false), 2);
    EXPECT_EQ(stepped_goal(5, 1, 1, 10, 0), 6);
    EXPECT_EQ(stepped_goal(10, 1, 1, 10, 5), 10);
    EXPECT_EQ(goal_label(GameMode::training, 5), "-");
}

TEST(MakeRoom, DefaultMapSkipsTheRandomOnes) {
    // The result is an index into the list. When every map is a random one the last index comes
    // back, here 1, and an empty list gives -1, so a caller has to check before using it.
    EXPECT_EQ(first_real_map({"allrandom", "hotrandom", "missile"}), 2);
    EXPECT_EQ(first_real_map({"allrandom", "hotrandom"}), 1);
    EXPECT_EQ(first_real_map({}), -1);
}

TEST(MakeRoom, HorrorMapsBringTheNightUntilThePlayerChooses) {
    const std::string horror = "villagehorror";
    ASSERT_TRUE(is_horror_map(horror));
    const std::vector<std::string> maps = {"missile", horror};
    int index = -1;
    proto::RoomSettings settings;
    LobbyScreensState state;
    // The chooser works on the caller's index, settings and state, which is why later changes to
    // them here are seen by it and its own changes are seen by the checks.
    MapChooser chooser{maps, index, settings, state};
    chooser.select(1);
    EXPECT_EQ(settings.map, horror);
    EXPECT_EQ(settings.time_of_day, TimeOfDay::night);
    // Index 2 is one past the end and lands on 0. Leaving the horror map brings back the day,
    // because the night came from the map and not from the player.
    chooser.select(2);  // wraps
    EXPECT_EQ(index, 0);
    EXPECT_EQ(settings.time_of_day, TimeOfDay::day);
    // Once the player has picked a time, choosing a horror map leaves it alone.
    state.time_chosen = true;
    settings.time_of_day = TimeOfDay::day;
    chooser.select(1);
    EXPECT_EQ(settings.time_of_day, TimeOfDay::day);
}

TEST(Room, SeatsReadinessFlagsAndMaps) {
    proto::RoomState room;
    room.members.push_back({.id = 1, .side = Side::red, .seat = 2, .host = true});
    // Two members claim red seat 2, and the second one is found. That one is both later in the
    // list and not the host; this data does not tell which of the two decides.
    room.members.push_back({.id = 2, .side = Side::red, .seat = 2});
    room.members.push_back({.id = 3, .side = Side::none, .seat = 9});
    EXPECT_EQ(seat_member(room, 0, 2, true)->id, 2u);
    EXPECT_EQ(seat_member(room, 1, 2, true), nullptr);
    EXPECT_EQ(seat_member(room, 2, 9, false)->id, 3u);
    EXPECT_FALSE(all_ready(room));
    // The room counts as ready although nobody marked the host ready and the third member, now a
    // spectator, is not ready either.
    room.members[1].ready = proto::MemberState::ready;
    room.members[2].side = Side::spectator;
    EXPECT_TRUE(all_ready(room));

    EXPECT_EQ(flag_sprite("USA"), "US");
    EXPECT_EQ(flag_sprite("Hong Kong"), "Hongkong");
    EXPECT_EQ(flag_sprite("Korea"), "Korea");

    EXPECT_EQ(stepped_map({"a", "b", "c"}, "a", -1), "c");
    // A name that is not in the list steps forward to the first map.
    EXPECT_EQ(stepped_map({"a", "b", "c"}, "zzz", 1), "a");
}

}  // namespace
}  // namespace brn
