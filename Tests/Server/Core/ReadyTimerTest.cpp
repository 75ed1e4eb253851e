// The host's start timer, run by the tick once everyone in a waiting room is ready, as its host and the next host hear
// it over loopback: the server's members without the server, on the test's clock.
#include <optional>
#include <string>
#include <vector>

#include "Common/Protocol/LobbyMessages.h"
#include "Common/Protocol/RoomMessages.h"
#include "Engine/Core/Text.h"
#include "Tests/Server/Core/MembersWithClient.h"

namespace brns {
namespace {

using brn::Side;
using brn::proto::MemberState;
using brn::proto::Msg;

constexpr uint32_t cal = 9003;  // a member with no connection, whom nobody needs to hear
constexpr const char* warned = "Ten seconds to start the game, or the room is handed on.";
constexpr const char* handed_on = "You are the room's host now.";
constexpr const char* marker = "-- end of tick --";

std::string told(double window) {
    return eng::stringf("Everyone is ready: start the game within %.0f seconds.", window);
}

std::string kicked(double window) {
    return eng::stringf(
        "You have been kicked for failing to start the game within %.0f seconds after all Users were "
        "ready.",
        window);
}

// Who is in the room besides Ann, its host.
enum class Others { bob_and_cal, bob, bob_watching, none };
// What a step changes before the tick.
enum class Change { none, bob_not_ready, bob_ready };

struct Step {
    double at;  // seconds after everyone was first ready
    Change change;
    std::vector<std::string> ann_hears;  // notices, and the reason she is put out of the room
    std::vector<std::string> bob_hears;
};

struct Timeline {
    const char* what;
    float window;
    Others others;
    std::vector<Step> steps;
};

class ReadyTimer : public MembersWithClient {
protected:
    void SetUp() override {
        MembersWithClient::SetUp();
        members.options.channels_file.clear();
        members.lobby.load_channels();
        ann = connection;
        add(ann, "Ann");
        ASSERT_TRUE(bob_client.connect(members.host.port()));
        ASSERT_TRUE(test::wait_until([&] {
            poll_host();
            return connection != ann;
        }));
        bob = connection;
        add(bob, "Bob");
        add(cal, "Cal");
        members.clock.now = 1000;  // a timer that runs is one that started at a time other than 0
    }

    // What the client of `peer` hears up to the end of this tick: a marker sent after it says when that is.
    std::vector<std::string> heard(test::TestClient& by, uint32_t peer) {
        members.outbox.send_notice(peer, brn::proto::NoticeKind::info, marker);
        members.outbox.flush();
        std::vector<std::string> texts;
        while (true) {
            const std::optional<eng::Bytes> message = by.wait_for_any();
            if (!message) {
                ADD_FAILURE() << "the connection of " << peer << " ended";
                return texts;
            }
            brn::proto::Notice notice;
            brn::proto::LeftRoom left;
            if (brn::proto::decode_notice(*message, notice)) {
                if (notice.text == marker) return texts;
                texts.push_back(notice.text);
            } else if (brn::proto::decode_left_room(*message, left)) {
                texts.push_back(left.reason);
            }
        }
    }

    void enter(Room& room, uint32_t peer, Side side) {
        std::string reason;
        ASSERT_TRUE(members.lobby.join_room(*members.peers.find_peer(peer), room, false, reason)) << reason;
        Room::Member& member = *room.find_member(peer);
        member.side = side;
        member.state = MemberState::ready;
    }

    void play(const Timeline& timeline) {
        SCOPED_TRACE(timeline.what);
        members.options.ready_start_seconds = timeline.window;
        brn::proto::RoomSettings settings;
        settings.map = "crossroad";
        settings.players = 8;
        const uint16_t number = members.lobby.make_room(*members.peers.find_peer(ann), settings).number;
        Room& room = *members.lobby.find_room(number);
        if (timeline.others != Others::none) {
            enter(room, bob, timeline.others == Others::bob_watching ? Side::spectator : Side::red);
        }
        if (timeline.others == Others::bob_and_cal) enter(room, cal, Side::blue);
        heard(client, ann);
        heard(bob_client, bob);
        const double start = members.clock.now;
        for (const Step& step : timeline.steps) {
            SCOPED_TRACE(step.at);
            members.clock.now = start + step.at;
            if (Room* still = members.lobby.find_room(number); still && step.change != Change::none) {
                still->find_member(bob)->state =
                    step.change == Change::bob_ready ? MemberState::ready : MemberState::not_ready;
            }
            members.lobby.check_ready_rooms();
            EXPECT_EQ(heard(client, ann), step.ann_hears);
            EXPECT_EQ(heard(bob_client, bob), step.bob_hears);
        }
        // Everyone out, and what that tells them heard, for the next timeline.
        members.clock.now += 1000;
        for (const uint32_t peer : {ann, bob, cal}) {
            if (members.peers.find_peer(peer)->room != 0) members.lobby.leave_room(*members.peers.find_peer(peer), "");
        }
        heard(client, ann);
        heard(bob_client, bob);
    }

    uint32_t ann = 0;
    uint32_t bob = 0;
    test::TestClient bob_client{[this] { poll_host(); }};
};

TEST_F(ReadyTimer, TellsWarnsAndHandsTheRoomOnOnlyWhileEveryPlayerIsReady) {
    const Timeline timelines[] = {
        {"the default window",
         30,
         Others::bob_and_cal,
         {{0, Change::none, {told(30)}, {}},
          {19.9, Change::none, {}, {}},
          {20, Change::none, {warned}, {}},
          {25, Change::none, {}, {}},
          {29.9, Change::none, {}, {}},
          {30, Change::none, {kicked(30)}, {handed_on}},
          // The new host's timer starts afresh, and hands the room on in its turn.
          {30.5, Change::none, {}, {told(30)}},
          {50.5, Change::none, {}, {warned}},
          {60.5, Change::none, {}, {kicked(30)}}}},
        {"a window just above the warning's",
         13,
         Others::bob,
         {{0, Change::none, {told(13)}, {}}, {2.9, Change::none, {}, {}}, {3, Change::none, {warned}, {}}}},
        {"a window of twelve seconds",
         12,
         Others::bob,
         {{0, Change::none, {told(12)}, {}},
          {2, Change::none, {}, {}},
          {11.9, Change::none, {}, {}},
          {12, Change::none, {kicked(12)}, {handed_on}}}},
        {"only a spectator besides the host",
         30,
         Others::bob_watching,
         {{0, Change::none, {}, {}}, {60, Change::none, {}, {}}}},
        {"the host alone", 30, Others::none, {{0, Change::none, {}, {}}, {60, Change::none, {}, {}}}},
        {"a player who is ready no more",
         30,
         Others::bob,
         {{0, Change::none, {told(30)}, {}},
          {15, Change::bob_not_ready, {}, {}},
          {25, Change::bob_ready, {told(30)}, {}},
          {44.9, Change::none, {}, {}},
          {45, Change::none, {warned}, {}},
          {54.9, Change::none, {}, {}},
          {55, Change::none, {kicked(30)}, {handed_on}}}},
    };
    for (const Timeline& timeline : timelines)
        play(timeline);
}

}  // namespace
}  // namespace brns
