// Scripted players in a match over real UDP, signed in with the real local account service.
#include <gtest/gtest.h>

#include <memory>

#include "Engine/Core/Clock.h"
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

    test::TempFolder folder;
    brn::scripted::Stage stage;
    brn::scripted::MapShelf maps{BRANNOCH_SAMPLE_DATA};
    std::vector<std::unique_ptr<ScriptedPlayer>> players;
};

TEST_F(ScriptedMatch, TwoPlayersSignInJoinAndPlay) {
    ScriptedPlayer& host = add("kestrel", script(true));
    ScriptedPlayer& guest = add("plover", script(false));
    ASSERT_TRUE(until([&] { return host.phase() == Phase::playing && guest.phase() == Phase::playing && host.alive() && guest.alive(); }))
        << host.error() << " / " << guest.error();
    ASSERT_TRUE(until([&] { return host.seen(guest.soldier()) && guest.seen(host.soldier()); }));
    const auto entry = host.seen(guest.soldier());
    std::printf("host at %f %f %f, guest at %f %f %f; guest flags %x pos %f %f %f\n", host.position().x, host.position().y,
                host.position().z, guest.position().x, guest.position().y, guest.position().z, entry->flags,
                entry->position.x, entry->position.y, entry->position.z);
}

}  // namespace
