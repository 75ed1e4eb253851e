/*
 * Drives a match from a test, with the clock moving only when the test steps it. The constructor
 * turns the options into a setup and a list of entrants, begins the match and reports each player
 * as loaded. After that a step moves the clock, sends a state for each placed and living player,
 * and ticks the match; the run functions repeat steps until a condition holds. The host keeps what
 * the watched player is sent, and the tests read it there. Finished maps are shared between runs
 * through one cache.
 */
#include "Tests/Server/Modes/MatchRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>

#include "Common/Protocol/MatchEvents.h"
#include "Common/Protocol/MatchFlow.h"
#include "Common/Rules/Loadout.h"
#include "Data/Archives/AssetManager.h"

namespace test {

std::shared_ptr<const brns::ServerMap> sample_map(const std::string& name) {
    static std::mutex lock;
    static qv1::data::AssetManager assets;
    static bool opened = assets.set_client_folder(BRANNOCH_SAMPLE_DATA);
    static std::map<std::string, std::shared_ptr<const brns::ServerMap>> built;
    // Held while a map is built, so that a second thread asking for the same map waits for it
    // instead of building it again.
    const std::scoped_lock held(lock);
    if (!opened) return nullptr;
    // The first request leaves an empty entry, and a build that gives nothing leaves it empty, so
    // the next request tries again.
    auto& map = built[name];
    if (!map) map = brns::build_server_map(assets, name);
    return map;
}

void TestHost::send(uint32_t peer, eng::ByteSpan message, bool) {
    // An event sent to several players is thus counted once, by the watcher's copy.
    if (peer != watcher) return;
    brn::proto::ModeEvent event;
    brn::proto::Thrown thrown;
    brn::proto::RoundEnd end;
    if (brn::proto::decode_mode_event(message, event)) events.push_back(event);
    if (brn::proto::decode_thrown(message, thrown) && thrown.exploded) bursts.push_back(thrown);
    if (brn::proto::decode_round_end(message, end)) ++round_ends;
}

std::shared_ptr<const brns::ServerMap> TestHost::find_map(const std::string& name) {
    return map_ready ? sample_map(name) : nullptr;
}

std::optional<uint16_t> TestHost::take_horror_item(uint32_t peer, brn::HorrorItemType item) {
    const auto found = horror_items.find({peer, item});
    // An item that was never stocked and one used up are answered alike. Otherwise the answer is
    // what remains: of a stock of one it is 0, which still means that the item was taken.
    if (found == horror_items.end() || found->second == 0) return std::nullopt;
    return --found->second;
}

uint64_t TestHost::clan_id(uint64_t account, const std::string&) {
    const auto found = clans.find(account);
    return found == clans.end() ? 0 : found->second;
}

int TestHost::count(brn::ModeEventType type) const {
    return static_cast<int>(std::ranges::count(events, type, &brn::proto::ModeEvent::type));
}

MatchRun::MatchRun(const RunOptions& options) {
    brns::MatchSetup setup;
    setup.match_id = 5;
    setup.room = 1;
    setup.settings.mode = options.mode;
    setup.settings.map = options.map;
    setup.settings.players = brn::max_room_players;
    // Bots, minutes and goal are narrowed to a byte, so options must stay within 255.
    setup.settings.bots = static_cast<uint8_t>(options.bots);
    setup.settings.bot_skill = options.skill;
    setup.settings.minutes = static_cast<uint8_t>(options.minutes);
    setup.settings.goal = static_cast<uint8_t>(options.goal);
    setup.seed = options.seed;
    // Derived from the same option, so that one number repeats the whole setup: seed 7 gives 218.
    setup.secret_seed = options.seed * 31 + 1;
    if (options.recorded) {
        recording = std::filesystem::temp_directory_path() /
                    ("modes-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                     std::to_string(reinterpret_cast<uintptr_t>(this)) + ".replay");
        setup.recording_path = recording;
    }

    std::vector<brns::Entrant> entrants;
    for (size_t i = 0; i < options.players.size(); ++i) {
        brns::Entrant entrant;
        // Ids count from 1 and seats from 0: the second player has id 2, account 1002 and seat 1.
        entrant.id = static_cast<uint32_t>(i + 1);
        entrant.account = 1001 + i;
        entrant.name = "player" + std::to_string(i + 1);
        entrant.side = options.players[i];
        entrant.seat = static_cast<uint8_t>(i);
        entrant.loadout = brn::default_loadout();
        entrants.push_back(entrant);
    }
    // Set before the match exists, so that nothing sent to the first player while it begins is
    // missed.
    host.watcher = 1;
    host.map_ready = !options.map_late;
    match = std::make_unique<brns::Match>(host, setup, entrants);
    match->begin(now);
    for (const brns::Entrant& entrant : entrants) {
        message(entrant.id, brn::proto::encode_loaded());
    }
}

void MatchRun::place(uint32_t id, const eng::Vec3& at, bool use) {
    clients[id] = {at, use, true};
}

void MatchRun::step(double seconds) {
    // The clock moves first, so that the reports and the tick carry the same time.
    now += seconds;
    for (auto& [id, client] : clients) {
        const brns::Soldier* soldier = state().find_soldier(id);
        // A fallen player sends nothing, but his place is kept and reported again once he lives.
        if (!client.sends || !soldier || !soldier->alive) continue;
        brn::proto::SoldierState report;
        report.position = client.position;
        report.flags = brn::SnapshotFlags::alive | brn::SnapshotFlags::on_ground;
        report.input = client.use ? brn::InputBits::use : uint16_t{0};
        message(id, brn::proto::encode_soldier_state(report));
    }
    match->tick(now);
}

bool MatchRun::run_until(const std::function<bool()>& done, double most_seconds) {
    const double until = now + most_seconds;
    while (now < until) {
        if (done()) return true;
        step();
    }
    // Asked once more, so that a condition met by the last step still counts.
    return done();
}

bool MatchRun::run_until_over(double most_seconds) {
    return run_until([&] { return match->phase() == brns::MatchPhase::over; }, most_seconds);
}

}  // namespace test
