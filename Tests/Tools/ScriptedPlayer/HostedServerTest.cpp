// The server that a player hosts runs on a thread of its own beside his client, in one process: the client signs in,
// plays a match with bots and sends the host's test commands while the server ticks on. Run under ThreadSanitizer,
// this is where the two sides would show a race.
#include <gtest/gtest.h>

#include <algorithm>

#include "Common/Protocol/RoomMessages.h"
#include "Common/Rules/PackRegistry.h"
#include "Engine/Core/Clock.h"
#include "Server/Core/Server.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Support/WaitUntil.h"
#include "Tools/ScriptedPlayer/Player/ScriptedPlayer.h"
#include "Tools/ScriptedPlayer/Stage/Stage.h"

namespace {

using brn::scripted::ScriptedPlayer;

constexpr float bots_ahead_cm = 600;
constexpr int bots = 4;

int bots_near(const ScriptedPlayer& player, float within_cm) {
    const auto& snapshot = player.last_snapshot();
    if (!snapshot) return 0;
    return static_cast<int>(std::ranges::count_if(snapshot->soldiers, [&](const brn::proto::SoldierSnapshot& entry) {
        return brn::proto::is_bot_id(entry.soldier) && (entry.flags & brn::SnapshotFlags::hidden) == 0 &&
               eng::length(entry.position - player.position()) < within_cm;
    }));
}

TEST(HostedServer, TicksOnItsThreadWhileItsPlayerPlaysAndCommandsTheBots) {
    const test::TempFolder folder;
    brn::scripted::Stage stage;
    std::string error;
    ASSERT_TRUE(stage.open(folder.path(), BRANNOCH_SAMPLE_DATA, false, error)) << error;

    brn::scripted::Script script;
    script.make_room = true;
    script.start_with = 1;
    script.room.title = "Hosted";
    script.room.map = "crossroad";
    script.room.mode = brn::GameMode::team_deathmatch;
    script.room.goal = 0;
    script.room.minutes = 30;
    script.room.bots = bots;
    script.room.bot_skill = brn::BotSkill::target;  // they never fire, so he stays where he stands
    script.move = false;
    brn::scripted::MapShelf maps{BRANNOCH_SAMPLE_DATA};
    ScriptedPlayer host(stage.plas_url(), {"kestrel", "password-kestrel", "kestrel"}, script, &maps);
    ASSERT_TRUE(host.join(stage.port(), eng::now_seconds())) << host.error();
    const auto playing_until = [&](auto done) {
        return test::wait_until([&] {
            host.update(eng::now_seconds());
            return done();
        });
    };
    ASSERT_TRUE(playing_until([&] { return host.alive() && host.snapshots() > 20; })) << host.error();

    // The client mounts the packs of another server meanwhile, as a player who looks elsewhere would; the server's
    // lookups keep to its own.
    brn::pack::Mounted elsewhere;
    elsewhere.weapons.push_back(*brn::weapon_by_name("ak74"));
    elsewhere.weapons.back().id = 0x8000;
    elsewhere.weapons.back().code = "x:elsewhere:rifle";
    elsewhere.manifest = "elsewhere";
    brn::pack::mount(elsewhere);

    // What the host's test tools send, from the client's thread.
    stage.server().dev_shop_roll.store(7);
    stage.server().queue_bot_mode(host.soldier(), 0x80);  // kept alive, standing still
    stage.server().queue_bots_ahead(host.soldier(), bots_ahead_cm);
    EXPECT_TRUE(playing_until([&] { return bots_near(host, bots_ahead_cm + bots * 100.0f) == bots; }))
        << bots_near(host, bots_ahead_cm + bots * 100.0f) << " bots came";
    host.quit();
    stage.close();
    brn::pack::unmount_all();
}

}  // namespace
