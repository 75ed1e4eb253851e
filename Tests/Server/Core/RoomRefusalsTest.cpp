// What a room refuses when the server's staff switch a game type off or close its channel, seen by one real client.
#include "Common/Protocol/LobbyMessages.h"
#include "Common/Protocol/RoomMessages.h"
#include "Server/Accounts/Account.h"
#include "Tests/Server/Core/MembersWithClient.h"

namespace brns {
namespace {

using brn::GameMode;

// Rooms are built by direct calls on the lobby, then changed by requests dispatched as if Ann had
// sent them, and each test compares the room left behind with the text that came back. Ann's peer
// has the id of the one real connection, so her refusals arrive as notices at the client and are
// read with next_notice. The other soldiers are only peers of the table, so a refusal to one of
// them is read from the reason that join_room fills in. Request handling runs inside the dispatch
// call, which is why room state can be checked right after send returns.
class RoomRefusals : public MembersWithClient {
protected:
    void SetUp() override {
        MembersWithClient::SetUp();
        // Cleared before load_channels, so that the load finds no file to read and falls back to
        // the defaults.
        members.options.channels_file.clear();
        members.lobby.load_channels();  // the thirteen defaults, kept in memory only
        // The tests below delete channel 1 or narrow its maps, so a missing one stops them here
        // instead of at a null dereference later.
        ASSERT_NE(members.lobby.channels.find_channel(1), nullptr);
        ann = &add(connection, "Ann");
    }

    // A plain room that the tests then vary. Its eight players matter to the counts below: they
    // make a full room of eight, or four a side in a clan battle.
    static brn::proto::RoomSettings settings_of(GameMode mode) {
        brn::proto::RoomSettings settings;
        settings.mode = mode;
        settings.map = "crossroad";
        settings.players = 8;
        return settings;
    }

    // The flush pushes out what the handler queued for the client; without it, a test that waits
    // for the answer could wait in vain.
    void send(const eng::Bytes& message) {
        members.dispatch.dispatch(connection, message);
        members.outbox.flush();
    }

    Peer* ann = nullptr;
};

TEST_F(RoomRefusals, ASwitchedOffGameTypeMakesNoRoomAndStartsNoMatch) {
    members.lobby.games.modes_off = brn::mode_bit(GameMode::sniper);
    send(brn::proto::encode_create_room(settings_of(GameMode::sniper)));
    EXPECT_EQ(next_notice(), "Sniper Mode is switched off on this server.");
    EXPECT_TRUE(members.lobby.rooms.empty());
    EXPECT_EQ(ann->room, 0);

    // Made directly in the lobby while Team Battle is still on. The type is switched off only
    // afterwards, so the refusal below comes from the start of the match and not from the making
    // of the room.
    Room& room = members.lobby.make_room(*ann, settings_of(GameMode::team_battle));
    // Or-ed in, so Sniper Mode stays off as well.
    members.lobby.games.modes_off |= brn::mode_bit(GameMode::team_battle);
    send(brn::proto::encode_start_match());
    EXPECT_EQ(next_notice(), "Team Battle is switched off on this server: pick another game type.");
    EXPECT_EQ(room.state, brn::proto::RoomPhase::waiting);
}

TEST_F(RoomRefusals, ADeletedChannelEmptiesItsWaitingRoomsAndClosesThoseInPlay) {
    // Only the number is kept, because this room is gone after the edit and a reference to it
    // would dangle. The room in play survives, so the test may hold a reference to that one.
    const uint16_t waiting = members.lobby.make_room(*ann, settings_of(GameMode::team_battle)).number;
    Room& playing = members.lobby.make_room(add(9001, "Bea"), settings_of(GameMode::team_battle));
    // Set by hand: the edit is tested against the phase alone, with no match behind it.
    playing.state = brn::proto::RoomPhase::playing;

    brn::proto::ChannelEdit edit{.op = brn::proto::ChannelOp::remove, .revision = members.lobby.channels.version()};
    edit.channel.number = 1;
    const Lobby::EditResult done = members.lobby.edit_channel(*ann, edit, nullptr);
    ASSERT_TRUE(done.ok) << done.text;
    // The edit is a direct call that does not go through send, so its messages have to be flushed
    // here before the client can read them.
    members.outbox.flush();
    brn::proto::LeftRoom left;
    const auto message = client.wait_for(brn::proto::Msg::left_room);
    ASSERT_TRUE(message && brn::proto::decode_left_room(*message, left));
    EXPECT_EQ(left.reason, "The channel was closed.");
    EXPECT_EQ(next_notice(), "The channel Training Room (ch 1) was closed by the server's staff.");
    EXPECT_EQ(members.lobby.find_room(waiting), nullptr);
    EXPECT_EQ(ann->channel, 0);

    // The room in play runs on to its end, taking nobody more and starting nothing.
    ASSERT_EQ(members.lobby.find_room(playing.number), &playing);
    // The mark that keeps the room from taking anyone more: Cal is refused below though only Bea
    // sits in it.
    EXPECT_TRUE(playing.closing);
    Peer& cal = add(9002, "Cal");
    std::string reason;
    EXPECT_FALSE(members.lobby.join_room(cal, playing, false, reason));
    EXPECT_EQ(reason, "That room is closing.");
}

}  // namespace
}  // namespace brns

namespace brns {
namespace {

// A clan battle seats each clan on its own side, the first other clan to come claiming blue, up to half the players a
// side; clan names match whatever their case.
TEST_F(RoomRefusals, AClanBattleSeatsEachClanOnItsSideUpToHalfTheRoom) {
    brn::proto::RoomSettings settings = settings_of(GameMode::team_battle);
    // Six players give three seats a side. The host takes one red seat and two Hawks fill the
    // rest, so the next one is refused while only four of the six places are taken.
    settings.players = 6;
    settings.clan_battle = true;
    settings.red_clan = "Hawks";
    Peer& host = add(9000, "Host");
    host.account->clan_name = "Hawks";
    Room& room = members.lobby.make_room(host, settings);
    ASSERT_EQ(room.find_member(host.id)->side, brn::Side::red);

    struct Joiner {
        const char* clan;
        const char* refusal;  // empty where he is seated
        brn::Side side;
        const char* blue_clan;  // the room's, after him
    };
    // The rows build on each other in one room, so their order matters. Owls claims blue, which is
    // why Crows is turned away after it, and a refused joiner leaves the blue clan as it was. The
    // last row joins as "owls", yet the room keeps the spelling of the first to come.
    const Joiner joiners[] = {
        {"", "You are not a member of a clan.", {}, ""},
        {"hawks", "", brn::Side::red, ""},
        {"Owls", "", brn::Side::blue, "Owls"},
        {"Crows", "That room is Hawks against Owls.", {}, "Owls"},
        {"HAWKS", "", brn::Side::red, "Owls"},
        {"Hawks", "Your clan's side of that room is full.", {}, "Owls"},
        {"owls", "", brn::Side::blue, "Owls"},
    };
    uint32_t id = 9001;
    for (const Joiner& joiner : joiners) {
        SCOPED_TRACE(joiner.clan);
        Peer& peer = add(id++, "Joiner");
        peer.account->clan_name = joiner.clan;
        // Fresh for each joiner, because the check below takes an empty reason to mean that he was
        // seated.
        std::string reason;
        const bool joined = members.lobby.join_room(peer, room, false, reason);
        EXPECT_EQ(reason, joiner.refusal);
        ASSERT_EQ(joined, reason.empty());
        if (joined) {
            EXPECT_EQ(room.find_member(peer.id)->side, joiner.side);
        }
        EXPECT_EQ(room.settings.blue_clan, joiner.blue_clan);
    }
}

TEST_F(RoomRefusals, AWatcherTakesASideOnlyWhileThePlayersLeaveAPlace) {
    brn::proto::RoomSettings settings = settings_of(GameMode::team_battle);
    settings.observer_seats = true;
    Room& room = members.lobby.make_room(add(9000, "Host"), settings);
    std::string reason;
    // Seven joiners, 9001 to 9007, and the host make the eight players. Ann then comes in as a
    // ninth member, since a watcher does not count against the players.
    for (uint32_t id = 9001; id < 9008; ++id)
        ASSERT_TRUE(members.lobby.join_room(add(id, "P" + std::to_string(id)), room, false, reason)) << reason;
    ASSERT_TRUE(members.lobby.join_room(*ann, room, true, reason)) << reason;
    ASSERT_EQ(room.find_member(connection)->side, brn::Side::spectator);

    send(brn::proto::encode_change_team({.side = brn::Side::blue}));
    EXPECT_EQ(next_notice(), "That room is full.");
    EXPECT_EQ(room.find_member(connection)->side, brn::Side::spectator);

    // One player leaves and seven remain, so Ann's second request, the same as the first, now
    // succeeds and brings the players back to eight.
    members.lobby.leave_room(*members.peers.find_peer(9007), "");
    send(brn::proto::encode_change_team({.side = brn::Side::blue}));
    EXPECT_EQ(room.find_member(connection)->side, brn::Side::blue);
    // Watchers are taken off the member count, because the limit holds for players only.
    EXPECT_EQ(room.members.size() - room.count_on_side(brn::Side::spectator), 8u);
}

TEST_F(RoomRefusals, AWatcherOfAClanBattleTakesNoSeatBeyondHisClansHalf) {
    brn::proto::RoomSettings settings = settings_of(GameMode::team_battle);
    settings.observer_seats = true;
    settings.clan_battle = true;
    settings.red_clan = "Reds";
    // Sets the clan before the peer is handed to the lobby, which compares it with the room's
    // clans on joining. Ann is already in the table, so her own peer is used instead of a new one.
    const auto clansman = [this](uint32_t id) -> Peer& {
        Peer& peer = id == connection ? *ann : add(id, "P" + std::to_string(id));
        peer.account->clan_name = "Reds";
        return peer;
    };
    Room& room = members.lobby.make_room(clansman(9000), settings);
    std::string reason;
    for (uint32_t id = 9001; id < 9004; ++id)
        ASSERT_TRUE(members.lobby.join_room(clansman(id), room, false, reason)) << reason;
    // Four Reds are half of eight. The room still has four places free, so the refusal below can
    // only come from the clan's half and not from a full room.
    ASSERT_EQ(room.count_on_side(brn::Side::red), 4u);
    ASSERT_TRUE(members.lobby.join_room(clansman(connection), room, true, reason)) << reason;

    send(brn::proto::encode_change_team({.side = brn::Side::red}));
    EXPECT_EQ(next_notice(), "Your clan's side of that room is full.");
    EXPECT_EQ(room.find_member(connection)->side, brn::Side::spectator);
}

TEST_F(RoomRefusals, ASettingsChangeKeepsToTheChannelsMapsAndClosesTheObserverSeatsToNewWatchers) {
    // A copy is changed and put back, so the narrowed map list goes through the channel list's own
    // put.
    brn::ChannelConfig channel = *members.lobby.channels.find_channel(1);
    channel.maps = {"crossroad", "harbor"};
    ASSERT_TRUE(members.lobby.channels.put(channel));
    brn::proto::RoomSettings settings = settings_of(GameMode::team_battle);
    settings.observer_seats = true;
    Room& room = members.lobby.make_room(*ann, settings);
    std::string reason;
    ASSERT_TRUE(members.lobby.join_room(add(9001, "Bea"), room, true, reason)) << reason;
    ASSERT_EQ(room.find_member(9001)->side, brn::Side::spectator);

    settings.map = "sandstorm";  // not played in this channel
    // Sent in the same update as the map that is turned down. The map stays as it was while this
    // change is taken, so one bad field does not void the rest of the request.
    settings.observer_seats = false;
    send(brn::proto::encode_room_update(settings));
    EXPECT_EQ(room.settings.map, "crossroad");
    EXPECT_FALSE(room.settings.observer_seats) << "as the host asked, though a watcher sits in them";
    EXPECT_EQ(room.find_member(9001)->side, brn::Side::spectator) << "he watches on";
    // One who comes to watch now is seated to play.
    ASSERT_TRUE(members.lobby.join_room(add(9002, "Cal"), room, true, reason)) << reason;
    // Cal asked to watch, as Bea did, but with the observer seats closed join_room succeeds and
    // gives him a player's place instead of refusing him.
    EXPECT_NE(room.find_member(9002)->side, brn::Side::spectator);
    settings.map = "harbor";
    send(brn::proto::encode_room_update(settings));
    EXPECT_EQ(room.settings.map, "harbor");
}

TEST_F(RoomRefusals, SixteenSoldiersWithoutSidesFillBothTeamsWhenTheHostPicksATeamGame) {
    brn::proto::RoomSettings settings = settings_of(GameMode::single_battle);
    settings.players = 16;
    Room& room = members.lobby.make_room(*ann, settings);
    std::string reason;
    // Fifteen joiners and Ann make sixteen, which fills the room while nobody has a side.
    for (uint32_t id = 9001; id < 9016; ++id)
        ASSERT_TRUE(members.lobby.join_room(add(id, "P" + std::to_string(id)), room, false, reason)) << reason;
    ASSERT_EQ(room.count_on_side(brn::Side::none), 16u);

    settings.mode = GameMode::team_battle;
    send(brn::proto::encode_room_update(settings));
    ASSERT_EQ(room.settings.mode, GameMode::team_battle);
    // The change of game type must deal out the sides itself: anyone left on none would belong to
    // neither team.
    EXPECT_EQ(room.count_on_side(brn::Side::red), 8u);
    EXPECT_EQ(room.count_on_side(brn::Side::blue), 8u);
    EXPECT_EQ(room.count_on_side(brn::Side::none), 0u);
}

TEST_F(RoomRefusals, AGameWithoutSidesSeatsEveryMemberWatchersIncluded) {
    brn::proto::RoomSettings settings = settings_of(GameMode::team_battle);
    // Ann and Bea fill both places, so Cal fits in only as a watcher. When sides go away he needs
    // a place too, and the limit has to rise from two to three.
    settings.players = 2;
    settings.observer_seats = true;
    Room& room = members.lobby.make_room(*ann, settings);
    std::string reason;
    ASSERT_TRUE(members.lobby.join_room(add(9001, "Bea"), room, false, reason)) << reason;
    ASSERT_TRUE(members.lobby.join_room(add(9002, "Cal"), room, true, reason)) << reason;
    ASSERT_EQ(room.find_member(9002)->side, brn::Side::spectator);

    settings.mode = GameMode::single_battle;
    send(brn::proto::encode_room_update(settings));
    ASSERT_EQ(room.settings.mode, GameMode::single_battle);
    EXPECT_EQ(room.count_on_side(brn::Side::none), 3u);
    EXPECT_EQ(room.settings.players, 3u) << "raised to the members, so that the watcher has a place";
    EXPECT_TRUE(room.settings.observer_seats) << "as the host asked";
    // The seats can be closed later, by an update of their own, once no one is watching from them.
    settings.observer_seats = false;
    send(brn::proto::encode_room_update(settings));
    EXPECT_FALSE(room.settings.observer_seats);
}

// Each case: Ann hosts, the others sit where the side list says, everyone ready.
TEST_F(RoomRefusals, AMatchStartsOnlyWithSidesThatCanPlayIt) {
    using brn::Side;
    struct Case {
        GameMode mode;
        bool clan_battle;
        std::string blue_clan;
        // Matched by position with the room's members, so the list also says how many soldiers the
        // case needs.
        std::vector<Side> sides;  // the host's first
        std::string refusal;      // empty when the match starts
    };
    // Some cases break more than one rule and so fix which refusal comes first. Two against one is
    // both uneven and short of three a side, and is called unbalanced; three against nobody is
    // told that a blue clan is missing. A host alone may start a Team Battle, but two on the same
    // side may not, while Horror takes all on one side.
    const std::vector<Case> cases = {
        {GameMode::team_battle, false, "", {Side::red, Side::red}, "Both teams need at least one soldier."},
        {GameMode::team_battle, false, "", {Side::red}, ""},
        {GameMode::team_battle, false, "", {Side::red, Side::blue}, ""},
        {GameMode::horror, false, "", {Side::red, Side::red, Side::red}, ""},
        {GameMode::team_battle,
         true,
         "",
         {Side::red, Side::red, Side::red},
         "A Clan Battle needs another clan on the blue side."},
        {GameMode::team_battle, true, "Blues", {Side::red, Side::red, Side::blue}, "Unbalanced clan."},
        {GameMode::team_battle,
         true,
         "Blues",
         {Side::red, Side::red, Side::blue, Side::blue},
         "3 members per each teams are required for the team battle or the clan battle."},
        {GameMode::team_battle,
         true,
         "Blues",
         {Side::red, Side::red, Side::red, Side::blue, Side::blue, Side::blue},
         ""},
    };
    // The start request reaches the matches through this hook, so an accepted start really moves
    // the room out of its waiting phase.
    members.room_desk.start_match = [this](Room& room) { return members.matches.start_on_chosen_map(room); };
    // Runs on across the cases, so no soldier of an earlier case is used again with his old clan.
    uint32_t next_id = 9100;
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << brn::mode_info(test.mode).name << " with " << test.sides.size());
        brn::proto::RoomSettings settings = settings_of(test.mode);
        settings.clan_battle = test.clan_battle;
        settings.red_clan = test.clan_battle ? "Reds" : "";
        settings.blue_clan = test.blue_clan;
        const auto clan_of = [&](Side side) { return !test.clan_battle ? "" : side == Side::red ? "Reds" : "Blues"; };
        // Clans are set before the room is made or joined, since a clan battle turns away a
        // soldier whose clan does not fit.
        ann->account->clan_name = clan_of(test.sides[0]);
        Room& room = members.lobby.make_room(*ann, settings);
        // Copied because the room no longer exists when the end of the case looks it up.
        const uint16_t number = room.number;
        std::string reason;
        for (size_t other = 1; other < test.sides.size(); ++other) {
            const uint32_t id = next_id++;
            Peer& peer = add(id, "P" + std::to_string(id));
            peer.account->clan_name = clan_of(test.sides[other]);
            ASSERT_TRUE(members.lobby.join_room(peer, room, false, reason)) << reason;
        }
        uint8_t seat = 0;
        for (Room::Member& member : room.members) {
            // The distance from the first element is the member's index, which relies on members
            // lying in one block in the order they joined, host first. It overwrites the side the
            // lobby chose, so the case alone decides who sits where.
            member.side = test.sides[&member - room.members.data()];
            member.seat = seat++;
            member.state = brn::proto::MemberState::ready;
        }
        send(brn::proto::encode_start_match());
        if (test.refusal.empty()) {
            EXPECT_NE(room.state, brn::proto::RoomPhase::waiting);
        } else {
            EXPECT_EQ(next_notice(), test.refusal);
            EXPECT_EQ(room.state, brn::proto::RoomPhase::waiting);
        }
        // Ends the match, if one started, before its soldiers are taken out of the room.
        members.matches.end(number);
        // Loops over a copy, because leave_room takes members out of the room's own list, and the
        // room itself is gone after the last one.
        for (Room::Member member : std::vector<Room::Member>(room.members)) {
            if (Peer* peer = members.peers.find_peer(member.peer)) members.lobby.leave_room(*peer, "");
        }
        // Ann hosts every case, so she must be out of this room before the next one is made.
        ASSERT_EQ(members.lobby.find_room(number), nullptr);
    }
}

}  // namespace
}  // namespace brns
