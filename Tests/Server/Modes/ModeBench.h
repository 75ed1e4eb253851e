// A match's mode rules and the members that they call, put together as the match puts them, with no tick around
// them: a test places the soldiers, starts a round and asks the rules directly.
#pragma once

#include <memory>
#include <string>

#include "Server/Match/Announcer.h"
#include "Server/Match/Bots/BotBrain.h"
#include "Server/Match/Combat.h"
#include "Server/Match/GroundWeapons.h"
#include "Server/Match/Kills.h"
#include "Server/Match/Modes/ModeDriver.h"
#include "Server/Match/Modes/ModeRules.h"
#include "Server/Match/Recorder.h"
#include "Server/Match/Rounds.h"
#include "Server/Match/Spawner.h"
#include "Tests/Server/MatchRun/MatchRun.h"

namespace test {

inline brns::MatchSetup bench_setup(brn::GameMode mode, const std::string& map) {
    brns::MatchSetup setup;
    setup.match_id = 9;
    setup.settings.mode = mode;
    setup.settings.map = map;
    setup.settings.minutes = 5;
    setup.settings.goal = 3;
    setup.seed = 11;
    setup.secret_seed = 12;
    return setup;
}

struct ModeBench {
    // Without a map name the match has none.
    explicit ModeBench(brn::GameMode mode, const std::string& map = {}) : match(bench_setup(mode, map)) {
        match.now = 100;
        if (!map.empty()) match.server_map = sample_map(map);
    }

    // Loaded, on his side at his seat, standing at `feet`; alive once a round starts.
    brns::Soldier& add(uint32_t id, brn::Side side, const eng::Vec3& feet = {}, bool bot = false) {
        brns::Soldier& soldier = match.soldiers[id];
        soldier.id = id;
        soldier.account = bot ? 0 : 7000 + id;
        soldier.name = "soldier" + std::to_string(id);
        soldier.side = side;
        soldier.seat = static_cast<uint8_t>(id);
        soldier.loaded = true;
        soldier.position = feet;
        if (bot) soldier.bot = std::make_shared<brns::BotBrain>();
        // The first player watches the events.
        if (!bot && host.watcher == 0) host.watcher = id;
        return soldier;
    }
    brns::Soldier& bot(uint32_t number, brn::Side side, const eng::Vec3& feet = {}) {
        return add(brn::proto::bot_id_base | number, side, feet, true);
    }
    brns::Soldier& operator[](uint32_t id) { return match.soldiers.at(id); }

    void start_round() { rounds.round_start(); }
    void tick_mode(double seconds) {
        match.now += seconds;
        mode.tick_mode();
    }
    void kill(uint32_t killer, uint32_t victim, uint16_t flags = 0) {
        brns::Soldier& dead = match.soldiers.at(victim);
        dead.alive = false;
        dead.death_position = dead.position;
        rules->on_mode_kill({match.soldiers.at(killer), dead, flags});
    }
    TestHost host;
    brns::MatchState match;
    brns::Recorder recorder{match, host};
    brns::Announcer announcer{match, host, recorder};
    brns::GroundWeapons ground_weapons{match, announcer};
    // As in the match: the rules and the members below reach each other.
    std::unique_ptr<brns::ModeRules> rules = brns::make_mode_rules({match, host, announcer, combat, spawner, rounds});
    brns::ModeDriver mode{match, announcer, *rules};
    brns::Spawner spawner{match, announcer, *rules};
    brns::Kills kills{match, announcer, *rules, ground_weapons};
    brns::Combat combat{match, announcer, *rules, kills};
    brns::Rounds rounds{match, announcer, recorder, spawner, mode};
};

}  // namespace test
