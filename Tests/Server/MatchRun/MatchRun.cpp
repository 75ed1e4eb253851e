/*
 * Runs a match on a clock of its own and plays both its clients and its host, so that tests need
 * neither network nor waiting. A match is made by the constructor that takes RunOptions, or by
 * start() after the settings have been filled in. Client messages then go in through send(), time
 * passes only through tick(), on which the longer runs are built, and what the match sends is
 * gathered in the host for the tests to read. Built maps are shared by all runs in the process.
 */
#include "Tests/Server/MatchRun/MatchRun.h"

#include <mutex>

#include "Common/Rules/Loadout.h"
#include "Data/Archives/AssetManager.h"
#include "Data/Movement/Stance.h"

namespace test {

namespace proto = brn::proto;

// Builds a map on first use and keeps it. The lock is held during the build too, so threads asking
// for the same map wait for one build. A failed build leaves a null entry, and the next call tries
// again.
std::shared_ptr<const brns::ServerMap> sample_map(const std::string& name) {
    static std::mutex lock;
    static qv1::data::AssetManager assets;
    static bool opened = assets.set_client_folder(BRANNOCH_SAMPLE_DATA);
    static std::map<std::string, std::shared_ptr<const brns::ServerMap>> built;
    const std::scoped_lock held(lock);
    if (!opened) return nullptr;
    auto& map = built[name];
    if (!map) map = brns::build_server_map(assets, name);
    return map;
}

std::shared_ptr<const brns::ServerMap> crossroad() {
    std::shared_ptr<const brns::ServerMap> map = sample_map("crossroad");
    EXPECT_TRUE(map);
    return map;
}

// Each message is copied, so it can be read after the sender's buffer is gone. Those to the
// watcher are also decoded into lists; a watcher of 0 means nobody.
void TestHost::send(uint32_t peer, eng::ByteSpan message, bool reliable) {
    sent.push_back({peer, {message.begin(), message.end()}, reliable});
    if (watcher == 0 || peer != watcher) return;
    proto::ModeEvent event;
    proto::Thrown thrown;
    proto::RoundEnd end;
    if (proto::decode_mode_event(message, event)) events.push_back(event);
    if (proto::decode_thrown(message, thrown) && thrown.exploded) bursts.push_back(thrown);
    if (proto::decode_round_end(message, end)) ++round_ends;
}

std::shared_ptr<const brns::ServerMap> TestHost::find_map(const std::string& name) {
    return map_ready ? sample_map(name) : nullptr;
}

// Gives the number left after taking one. With a stock of 2 the calls return 1, then 0, then
// nothing, so a result of 0 is still a success.
std::optional<uint16_t> TestHost::take_horror_item(uint32_t peer, brn::HorrorItemType item) {
    const auto found = horror_items.find({peer, item});
    if (found == horror_items.end() || found->second == 0) return std::nullopt;
    return --found->second;
}

uint64_t TestHost::clan_id(uint64_t account, const std::string&) {
    const auto found = clans.find(account);
    return found == clans.end() ? 0 : found->second;
}

// Counts only the events sent to the watcher, and stays at zero if none is set.
int TestHost::count(brn::ModeEventType type) const {
    return static_cast<int>(std::ranges::count(events, type, &proto::ModeEvent::type));
}

uint16_t weapon_id(const char* name) {
    const brn::WeaponDef* weapon = brn::weapon_by_name(name);
    EXPECT_NE(weapon, nullptr) << name;
    return weapon ? weapon->id : brn::no_weapon;
}

// Seats repeat after eight ids: 8 and 16 both get seat 0. The last two slots of the loadout stay
// empty.
brns::Entrant player(uint32_t id, Side side) {
    return {
        .id = id,
        .account = 5000 + id,
        .name = "player" + std::to_string(id),
        .side = side,
        .seat = static_cast<uint8_t>(id % 8),
        .loadout = {weapon_id("ak74"), weapon_id("glock23"), weapon_id("m9"), weapon_id("m67"), brn::no_weapon,
                    brn::no_weapon},
    };
}

// No match is made yet, so a test can still change the settings. start() copies them, and later
// changes do not reach the match.
MatchRun::MatchRun(brn::GameMode mode) {
    settings.mode = mode;
    settings.map = "crossroad";
    settings.goal = 0;
    settings.minutes = 10;
    settings.bots = 0;
}

// Goes as far as every client's loaded message but runs no tick; the caller does that.
MatchRun::MatchRun(const RunOptions& options) {
    now = 1;
    settings.mode = options.mode;
    settings.map = options.map;
    settings.players = brn::max_room_players;
    settings.bots = static_cast<uint8_t>(options.bots);
    settings.bot_skill = options.skill;
    settings.minutes = static_cast<uint8_t>(options.minutes);
    settings.goal = static_cast<uint8_t>(options.goal);
    brns::MatchSetup setup;
    setup.match_id = 5;
    setup.room = 1;
    setup.settings = settings;
    setup.seed = options.seed;
    // Both seeds come from the options, so runs with equal options start alike, as a test that
    // compares two matches needs. A seed of 7 gives 218 here.
    setup.secret_seed = options.seed * 31 + 1;
    if (options.recorded) {
        // The object's address keeps the files of two runs that exist at the same time apart.
        recording_path = std::filesystem::temp_directory_path() /
                         ("modes-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                          std::to_string(reinterpret_cast<uintptr_t>(this)) + ".replay");
        setup.recording_path = recording_path;
    }

    std::vector<brns::Entrant> entrants;
    for (size_t i = 0; i < options.players.size(); ++i) {
        brns::Entrant entrant;
        // Ids start at 1, as 0 stands for no watcher.
        entrant.id = static_cast<uint32_t>(i + 1);
        entrant.account = 1001 + i;
        entrant.name = "player" + std::to_string(i + 1);
        entrant.side = options.players[i];
        entrant.seat = static_cast<uint8_t>(i);
        entrant.loadout = brn::default_loadout();
        entrants.push_back(entrant);
        players.push_back(entrant.id);
    }
    // The host is set up before the match is made, so that nothing sent to player 1 from then on
    // escapes the watcher.
    host.watcher = 1;
    host.map_ready = !options.map_late;
    match = std::make_unique<brns::Match>(host, setup, entrants);
    match->begin(now);
    for (const brns::Entrant& entrant : entrants) {
        send(entrant.id, proto::encode_loaded());
    }
}

void MatchRun::start(std::vector<brns::Entrant> entrants, bool with_map) {
    host.map_data = with_map;
    host.map_ready = with_map;
    brns::MatchSetup setup{
        .match_id = 7,
        .room = 3,
        .settings = settings,
        .no_progress = no_progress,
        .recording_path = recording_path,
        .server_name = "Test server",
        .seed = 1234,
        .secret_seed = 99,
    };
    for (const brns::Entrant& entrant : entrants) {
        players.push_back(entrant.id);
    }
    match = std::make_unique<brns::Match>(host, std::move(setup), entrants);
    match->begin(now);
}

void MatchRun::load_all() {
    for (const uint32_t id : players) {
        send(id, proto::encode_loaded());
    }
    tick();
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(match->phase(), brns::MatchPhase::playing);
}

void MatchRun::tick(double seconds) {
    now += seconds;
    // Reports go in ahead of the match's tick, so that it works with this tick's positions.
    // Clients whose soldiers are dead or unknown stay silent.
    for (const auto& [id, client] : clients_) {
        const brns::Soldier* soldier = state().find_soldier(id);
        if (!soldier || !soldier->alive) continue;
        proto::SoldierState report;
        report.position = client.position;
        report.flags = brn::SnapshotFlags::alive | brn::SnapshotFlags::on_ground;
        report.buttons = client.use ? brn::InputBits::use : uint16_t{0};
        send(id, proto::encode_soldier_state(report));
    }
    match->tick(now);
    host.files.deliver();
}

void MatchRun::run(double seconds) {
    // Half a tick is taken off so that rounding in the summed clock cannot add a tick. With ticks
    // of 1/60 s, run(0.1) stops after 6.
    const double until = now + seconds - tick_seconds / 2;
    while (now < until) {
        tick();
    }
    host.files.finish();
}

// The condition is asked before each tick, so none is run if it already holds. It is asked again
// after the file work, and that answer is returned.
bool MatchRun::run_until(const std::function<bool()>& done, double most_seconds) {
    const double until = now + most_seconds;
    while (now < until && !done()) {
        tick();
    }
    host.files.finish();
    return done();
}

bool MatchRun::run_until_over(double most_seconds) {
    return run_until([&] { return match->phase() == brns::MatchPhase::over; }, most_seconds);
}

// Sends a single report, which nothing repeats. For a soldier held by keep_at(), the next tick
// reports the kept position again.
void MatchRun::place(uint32_t soldier, const Vec3& feet, float yaw, float pitch, const Vec3& velocity) {
    send(soldier, proto::encode_soldier_state({
                      .position = feet,
                      .velocity = velocity,
                      .yaw = yaw,
                      .pitch = pitch,
                      .flags = brn::SnapshotFlags::on_ground,
                  }));
}

// Sends nothing itself: each tick() repeats the report while the soldier lives. A second call
// replaces the first.
void MatchRun::keep_at(uint32_t soldier, const Vec3& at, bool use) {
    clients_[soldier] = {at, use};
}

// Each point becomes a claim on the same target, while the first alone sets direction and end.
// Without points there are no claims.
proto::Shoot MatchRun::shot_at(uint32_t shooter, uint16_t weapon, uint32_t target, const std::vector<Vec3>& points,
                               brn::HitZone zone) const {
    const Vec3 eye = eye_of(shooter);
    proto::Shoot shoot{.weapon = weapon, .origin = eye};
    if (!points.empty()) {
        shoot.direction = normalize(points.front() - eye);
        shoot.end = points.front();
    }
    for (const Vec3& point : points) {
        shoot.claims.push_back({.soldier = target, .zone = zone, .point = point, .tick = state().tick_count});
    }
    return shoot;
}

proto::Shoot MatchRun::shot_into_the_air(uint32_t shooter, uint16_t weapon) const {
    const Vec3 eye = eye_of(shooter);
    return {.weapon = weapon, .origin = eye, .direction = {0, 1, 0}, .end = eye + Vec3{0, 5000, 0}};
}

// The offsets run along the map's axes and ignore yaw. For feet at {-830, 5, 0} the head is at
// {-825, 174, 29}.
Vec3 on_body(const Vec3& feet, brn::HitZone zone) {
    switch (zone) {
        case brn::HitZone::head: return feet + Vec3{5, 169, 29};
        case brn::HitZone::stomach: return feet + Vec3{0, 98, 0};
        case brn::HitZone::leg: return feet + Vec3{6, 53, 6};
        case brn::HitZone::arm: return feet + Vec3{30, 142, 60};
        default: return feet + Vec3{2, 135, 12};
    }
}

}  // namespace test
