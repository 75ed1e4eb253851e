/*
 * Drives a real match by hand for the tests, on a clock that moves a tick at a time. A test calls
 * start, then load_all to reach the playing phase, and after that feeds in soldier states and
 * shots as encoded client messages. The shot builders read the shooter's eye and the tick count
 * from the running match, so soldiers must be placed before a shot is built.
 */
#include "Tests/Server/Match/MatchRun.h"

#include "Data/Archives/AssetManager.h"
#include "Data/Movement/Stance.h"
#include "Server/Maps/ServerMap.h"

namespace test {

namespace proto = brn::proto;

uint16_t weapon_id(const char* name) {
    const brn::WeaponDef* weapon = brn::weapon_by_name(name);
    EXPECT_NE(weapon, nullptr) << name;
    // An unknown name fails the test but does not stop it, so the null must not be followed.
    return weapon ? weapon->id : brn::no_weapon;
}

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

std::shared_ptr<const brns::ServerMap> crossroad() {
    // Built on the first call and shared by every later one; it is const, so no test can change it
    // for the next.
    static const std::shared_ptr<const brns::ServerMap> map = [] {
        qv1::data::AssetManager assets;
        EXPECT_TRUE(assets.set_client_folder(BRANNOCH_SAMPLE_DATA));
        return brns::build_server_map(assets, "crossroad");
    }();
    EXPECT_TRUE(map);
    return map;
}

MatchRun::MatchRun(brn::GameMode mode) {
    settings.mode = mode;
    settings.map = "crossroad";
    settings.goal = 0;
    settings.minutes = 10;
    settings.bots = 0;
}

void MatchRun::start(std::vector<brns::Entrant> entrants, bool with_map) {
    host.map_data = with_map;
    if (with_map) host.map = crossroad();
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
        // Kept for load_all, which has to report each of them as loaded.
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
    // A failed assertion leaves only this function; the calling test runs on.
    ASSERT_EQ(match->phase(), brns::MatchPhase::playing);
}

void MatchRun::tick() {
    now += tick_seconds;
    match->tick(now);
}

void MatchRun::run(double seconds) {
    // Half a tick less keeps rounding from adding or losing one: with ticks of 0.05 s, 0.1 s ends
    // at 0.075 and gives exactly two.
    const double until = now + seconds - tick_seconds / 2;
    while (now < until) {
        tick();
    }
}

void MatchRun::place(uint32_t soldier, const Vec3& feet, float yaw, float pitch, const Vec3& velocity) {
    send(soldier, proto::encode_soldier_state({
                      .position = feet,
                      .velocity = velocity,
                      .yaw = yaw,
                      .pitch = pitch,
                      .flags = brn::SnapshotFlags::on_ground,
                  }));
}

// The gun points at the first point, and each point becomes one claim, seen at the current tick.
// Without points there is neither aim nor claim.
proto::Shoot MatchRun::shot_at(uint32_t shooter, uint16_t weapon, uint32_t target, const std::vector<Vec3>& points,
                               brn::HitZone zone) const {
    const Vec3 eye = eye_of(shooter);
    proto::Shoot shoot{.weapon = weapon, .origin = eye};
    if (!points.empty()) {
        shoot.direction = normalize(points.front() - eye);
        shoot.point = points.front();
    }
    for (const Vec3& point : points) {
        shoot.claims.push_back({.target = target, .zone = zone, .point = point, .seen_tick = state().tick_count});
    }
    return shoot;
}

proto::Shoot MatchRun::shot_into_the_air(uint32_t shooter, uint16_t weapon) const {
    const Vec3 eye = eye_of(shooter);
    return {.weapon = weapon, .origin = eye, .direction = {0, 1, 0}, .point = eye + Vec3{0, 5000, 0}};
}

// Offsets in centimetres from the feet. They do not turn with the soldier's yaw.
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
