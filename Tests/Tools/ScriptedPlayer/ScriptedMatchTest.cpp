// Scripted players in a match over real UDP, signed in with the real local account service.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "Common/Protocol/Recording.h"
#include "Common/Protocol/SocialMessages.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Files.h"
#include "Server/Core/Server.h"
#include "Server/Maps/ServerMap.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Support/WaitUntil.h"
#include "Tools/ScriptedPlayer/Player/ScriptedPlayer.h"
#include "Tools/ScriptedPlayer/Stage/Stage.h"

namespace {

using brn::scripted::Phase;
using brn::scripted::ScriptedPlayer;

class ScriptedMatch : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(stage.open(folder.path(), BRANNOCH_SAMPLE_DATA, true, error)) << error;
    }

    brn::scripted::Script script(bool host) const {
        brn::scripted::Script script;
        script.make_room = host;
        script.room.title = "Scripted";
        script.room.map = "crossroad";
        script.room.mode = brn::GameMode::team_deathmatch;
        script.room.goal = 0;
        script.room.minutes = 30;
        script.move = false;
        script.fire = false;
        return script;
    }

    ScriptedPlayer& add(const std::string& name, const brn::scripted::Script& script) {
        players.push_back(std::make_unique<ScriptedPlayer>(
            stage.plas_url(), brn::scripted::Credentials{name, "password-" + name, name}, script, &maps));
        EXPECT_TRUE(players.back()->join(stage.port(), eng::now_seconds())) << players.back()->error();
        return *players.back();
    }

    // Ticks the server and lets every player act until the condition holds.
    template <class Condition>
    bool until(Condition done) {
        return test::wait_until([&] {
            const double now = eng::now_seconds();
            stage.server().tick(now);
            for (auto& player : players)
                player->update(now);
            return done();
        });
    }

    // Both in the match, alive, each in the other's snapshots.
    void start_match(ScriptedPlayer& host, ScriptedPlayer& guest) {
        ASSERT_TRUE(until([&] {
            return host.alive() && guest.alive() && host.seen(guest.soldier()) && guest.seen(host.soldier());
        })) << host.error()
            << " / " << guest.error();
    }

    bool hidden_from(const ScriptedPlayer& viewer, const ScriptedPlayer& soldier) const {
        const auto entry = viewer.seen(soldier.soldier());
        return entry && (entry->flags & brn::SnapshotFlags::hidden) != 0;
    }

    // The viewer was told where he truly is, give or take his last few steps.
    bool truly_seen(const ScriptedPlayer& viewer, const ScriptedPlayer& soldier) const {
        const auto entry = viewer.seen(soldier.soldier());
        return entry && (entry->flags & brn::SnapshotFlags::hidden) == 0 &&
               eng::length(entry->position - soldier.position()) < 30;
    }

    bool sight_blocked(const eng::Vec3& viewer, const eng::Vec3& soldier) {
        return maps.get("crossroad")->opaque.raycast(viewer + eye, soldier + chest).blocked();
    }

    // Whether the viewer can see nothing of him, not even leaning out, and he is too far to be sensed; with a margin
    // over what the server asks of a wall.
    bool wholly_hidden(const eng::Vec3& viewer, const eng::Vec3& soldier) {
        constexpr float near_cm = 800;
        constexpr float graze_cm = 30;
        if (eng::length(soldier - viewer) < near_cm) return false;
        const auto map = maps.get("crossroad");
        const eng::Vec3 towards = eng::normalize(eng::Vec3{soldier.x - viewer.x, 0, soldier.z - viewer.z});
        const eng::Vec3 side{-towards.z, 0, towards.x};
        for (const float lean : {-60.0f, -30.0f, 0.0f, 30.0f, 60.0f}) {
            const eng::Vec3 from = viewer + eye + side * lean;
            for (const float height : {20.0f, 90.0f, 115.0f, 125.0f, 166.0f, 175.0f}) {
                for (const float across : {-45.0f, -24.0f, 0.0f, 24.0f, 45.0f}) {
                    const eng::Vec3 point = soldier + eng::Vec3{0, height, 0} + side * across;
                    const eng::CollisionHit hit = map->opaque.raycast(from, point);
                    if (!hit.blocked() || eng::length(hit.point - point) <= graze_cm) return false;
                }
            }
        }
        return true;
    }

    // The nearest point that he can walk to in a straight line from where he stands, and a little past, where the
    // viewer sees him or, with `seen` false, sees nothing of him.
    std::optional<eng::Vec3> nearest_place(const eng::Vec3& viewer, const eng::Vec3& from, bool seen) {
        const auto map = maps.get("crossroad");
        constexpr float grid_cm = 50;
        constexpr float margin_cm = 100;  // so that the view does not turn on a hair's breadth
        std::optional<eng::Vec3> best;
        for (float x = map->bounds.min.x; x < map->bounds.max.x; x += grid_cm) {
            for (float z = map->bounds.min.z; z < map->bounds.max.z; z += grid_cm) {
                const eng::Vec3 point{x, from.y, z};
                if (eng::length(point - from) < 1) continue;
                const eng::Vec3 way = eng::normalize(point - from);
                const eng::Vec3 short_of = point - way * (margin_cm / 2);
                const eng::Vec3 past = point + way * margin_cm;
                const eng::Vec3 hip{0, 90, 0};
                if (map->solid.sweep_box(from + hip, past + hip, {20, 40, 20}).blocked()) continue;
                const bool fits = seen ? !sight_blocked(viewer, point) && !sight_blocked(viewer, past)
                                       : wholly_hidden(viewer, short_of) && wholly_hidden(viewer, point) &&
                                             wholly_hidden(viewer, past) &&
                                             wholly_hidden(viewer, point + eng::Vec3{-way.z, 0, way.x} * margin_cm) &&
                                             wholly_hidden(viewer, point - eng::Vec3{-way.z, 0, way.x} * margin_cm);
                if (fits && (!best || eng::length(point - from) < eng::length(*best - from))) best = point;
            }
        }
        return best;
    }

    static constexpr eng::Vec3 eye{0, 164, 0};
    static constexpr eng::Vec3 chest{0, 135, 0};

    test::TempFolder folder;
    brn::scripted::Stage stage;
    brn::scripted::MapShelf maps{BRANNOCH_SAMPLE_DATA};
    std::vector<std::unique_ptr<ScriptedPlayer>> players;
};

// The social test run's Carol: she waits in the channel, comes when asked, gets ready, and talks on global chat.
TEST_F(ScriptedMatch, ATalkerTakesAnInvitationAndIsHeardOnGlobalChat) {
    ScriptedPlayer& host = add("host", script(true));
    brn::scripted::Script talking = script(false);
    talking.room.title.clear();
    talking.accept_invites = true;
    talking.global_line = "Carol here";
    ScriptedPlayer& carol = add("carol", talking);
    int heard = 0;
    host.on_message = [&](const eng::Bytes& message) {
        brn::proto::ChatLine line;
        if (brn::proto::msg_of(message) == brn::proto::Msg::chat_line && brn::proto::decode_chat_line(message, line) &&
            line.scope == brn::proto::ChatScope::global && line.from == "carol")
            ++heard;
    };
    ASSERT_TRUE(until([&] { return host.phase() == Phase::room && carol.phase() == Phase::channel; }));
    host.invite("carol");
    ASSERT_TRUE(until([&] {
        const auto& members = host.room().members;
        return members.size() == 2 && std::ranges::any_of(members, [](const brn::proto::RoomMember& member) {
                   return !member.host && member.ready == brn::proto::MemberState::ready;
               });
    }));
    // Two lines, three seconds or more apart, as the server takes them.
    ASSERT_TRUE(until([&] { return heard >= 2; }));
}

TEST_F(ScriptedMatch, AnEnemyBehindAWallIsWithheldUntilHeFiresOrComesIntoView) {
    ScriptedPlayer& red = add("kestrel", script(true));
    ScriptedPlayer& blue = add("plover", script(false));
    start_match(red, blue);
    // Where the spawns happen to see each other, he first steps behind a wall.
    if (!wholly_hidden(red.position(), blue.position())) {
        const std::optional<eng::Vec3> cover = nearest_place(red.position(), blue.position(), false);
        ASSERT_TRUE(cover);
        blue.walk_to(*cover);
        ASSERT_TRUE(until([&] { return !blue.walking(); }));
    }
    ASSERT_TRUE(until([&] { return hidden_from(red, blue); }));
    const auto withheld = red.seen(blue.soldier());
    EXPECT_EQ(withheld->position, eng::Vec3{});
    EXPECT_EQ(withheld->health, 100);
    const eng::Vec3 hidden_at = blue.position();

    // His shot gives him away, where he truly stands, and for a while only.
    blue.fire_now();
    ASSERT_TRUE(until([&] { return blue.shots_fired() == 1 && truly_seen(red, blue); }));
    ASSERT_TRUE(until([&] { return hidden_from(red, blue); }));

    const std::optional<eng::Vec3> in_view = nearest_place(red.position(), blue.position(), true);
    ASSERT_TRUE(in_view);
    blue.walk_to(*in_view);
    ASSERT_TRUE(until([&] { return truly_seen(red, blue); }));
    ASSERT_TRUE(until([&] { return !blue.walking(); }));
    ASSERT_TRUE(until([&] { return truly_seen(red, blue) && truly_seen(blue, red); }));

    // In sight, his honest shots land.
    brn::scripted::Script firing = script(true);
    firing.fire = true;
    red.set_script(firing);
    ASSERT_TRUE(until([&] { return blue.health() < 100; }));
    EXPECT_GT(red.shots_fired(), 0u);

    // The recording, closed when both have left, was never censored: it has him where he hid.
    red.leave_match();
    blue.leave_match();
    // The server's only match so far.
    const auto read_back = [&](brn::Recording& recording) {
        std::error_code error;
        for (const auto& item : std::filesystem::directory_iterator(folder.path() / "server" / "recordings", error)) {
            if (item.path().extension() != ".replay") continue;
            const auto bytes = eng::read_file(item.path());
            std::string why;
            recording = {};
            return bytes && brn::read_recording(*bytes, recording, why) && recording.complete;
        }
        return false;
    };
    brn::Recording recording;
    ASSERT_TRUE(until([&] { return read_back(recording); }));
    int snapshots = 0;
    int withheld_entries = 0;
    int where_he_hid = 0;
    for (const brn::RecordedMessage& record : recording.records) {
        brn::proto::Snapshot snapshot;
        if (!brn::proto::decode_snapshot(record.bytes, snapshot)) continue;
        ++snapshots;
        for (const brn::proto::SoldierSnapshot& entry : snapshot.soldiers) {
            withheld_entries += (entry.flags & brn::SnapshotFlags::hidden) != 0;
            if (entry.soldier == blue.soldier() && eng::length(entry.position - hidden_at) < 30) ++where_he_hid;
        }
    }
    EXPECT_GT(snapshots, 0);
    EXPECT_EQ(withheld_entries, 0);
    EXPECT_GT(where_he_hid, 0);
}

TEST_F(ScriptedMatch, APlayerJoinsLateAndOthersLeaveOrVanish) {
    ScriptedPlayer& host = add("kestrel", script(true));
    ScriptedPlayer& guest = add("plover", script(false));
    start_match(host, guest);

    ScriptedPlayer& late = add("lapwing", script(false));
    ASSERT_TRUE(until([&] { return late.alive() && host.seen(late.soldier()) && late.seen(host.soldier()); }))
        << late.error();
    EXPECT_EQ(late.room().number, host.room().number);
    EXPECT_NE(late.soldier(), guest.soldier());

    // One who leaves the match is gone from the others' snapshots, and so is one who stops answering.
    late.leave_match();
    ASSERT_TRUE(until([&] { return !host.seen(late.soldier()) && !guest.seen(late.soldier()); }));
    EXPECT_EQ(late.phase(), Phase::room);
    guest.vanish();
    ASSERT_TRUE(until([&] { return !host.seen(guest.soldier()); }));
    EXPECT_EQ(host.phase(), Phase::playing);
    EXPECT_TRUE(host.alive());
}

}  // namespace
