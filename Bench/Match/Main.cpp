// The cost of a match's tick on a sample map, ticked as often as the server ticks: sixteen bots fighting with one
// player watching so that the match goes on; and sixteen players walking about, each sent the snapshots that his own
// sight lets him have.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "Bench/Support/MapOnlyHost.h"
#include "Bench/Support/Measure.h"
#include "Common/Protocol/MatchActions.h"
#include "Common/Protocol/MatchEvents.h"
#include "Common/Protocol/MatchFlags.h"
#include "Common/Protocol/Msg.h"
#include "Data/Archives/AssetManager.h"
#include "Data/Movement/Movement.h"
#include "Server/Maps/ServerMap.h"
#include "Server/Match/Match.h"
#include "Server/Match/MatchState.h"

namespace {

// Keeps the snapshots that the match sends, as an outbox would, and reads them only when asked: reading them is the
// client's work, so it is left out of the time of the match's tick.
class BenchHost final : public bench::MapOnlyHost {
public:
    using MapOnlyHost::MapOnlyHost;

    void send(uint32_t, eng::ByteSpan message, bool) override {
        bytes_sent += message.size();
        if (message.empty() || message[0] != static_cast<uint8_t>(brn::proto::Msg::snapshot)) return;
        kept_.insert(kept_.end(), message.begin(), message.end());
        kept_ends_.push_back(kept_.size());
    }

    // Counts the entries of the snapshots sent since the last call, and those that sight hid.
    void read_snapshots() {
        size_t begin = 0;
        for (const size_t end : kept_ends_) {
            ++snapshots;
            brn::proto::Snapshot snapshot;
            const eng::ByteSpan message(kept_.data() + begin, end - begin);
            begin = end;
            if (!brn::proto::decode_snapshot(message, snapshot)) continue;
            for (const brn::proto::SoldierSnapshot& entry : snapshot.soldiers)
                hidden_entries += (entry.flags & brn::SnapshotFlags::hidden) != 0;
            entries += snapshot.soldiers.size();
        }
        kept_.clear();
        kept_ends_.clear();
    }

    size_t bytes_sent = 0;
    size_t snapshots = 0;
    size_t entries = 0;
    size_t hidden_entries = 0;

private:
    std::vector<uint8_t> kept_;
    std::vector<size_t> kept_ends_;
};

constexpr double tick_seconds = 1.0 / 120;
constexpr int bots = 16;

// A Team Deathmatch on crossroad of ten minutes, which no score ends first.
brns::MatchSetup crossroad_deathmatch(uint32_t match_id, uint8_t players, uint32_t seed, uint32_t secret_seed) {
    brns::MatchSetup setup;
    setup.match_id = match_id;
    setup.settings.mode = brn::GameMode::team_deathmatch;
    setup.settings.map = "crossroad";
    setup.settings.players = players;
    setup.settings.minutes = 10;
    setup.settings.goal = 255;
    setup.seed = seed;
    setup.secret_seed = secret_seed;
    return setup;
}

// The mean over a minute of play, after the first seconds in which everyone spawns; the tick alone is timed.
double match16_tick_us(const qv1::data::AssetManager& assets, int& ticks) {
    const auto map = brns::build_server_map(assets, "crossroad");
    if (!map) return -1;
    BenchHost host(map);
    brns::MatchSetup setup = crossroad_deathmatch(1, bots + 1, 3, 4);
    setup.settings.bots = bots;
    setup.settings.bot_skill = brn::BotSkill::normal;
    brns::Entrant watcher{.id = 1, .account = 1, .name = "watcher", .side = brn::Side::spectator};
    brns::Match match(host, setup, {&watcher, 1});

    double now = 1;
    match.begin(now);
    match.on_message(1, brn::proto::encode_loaded(), now);
    for (int warm = 0; warm < 5 * 120; ++warm) {
        match.tick(now += tick_seconds);
    }
    host.read_snapshots();
    ticks = 0;
    std::chrono::steady_clock::duration spent{};
    for (; ticks < 60 * 120 && match.phase() == brns::MatchPhase::playing; ++ticks) {
        const auto start = std::chrono::steady_clock::now();
        match.tick(now += tick_seconds);
        spent += std::chrono::steady_clock::now() - start;
        host.read_snapshots();
    }
    const double seconds = std::chrono::duration<double>(spent).count();
    return ticks > 0 ? seconds / ticks * 1e6 : -1;
}

// A player who walks where he faces and turns away from what stops him, sending his state every movement step as the
// game does. He starts from wherever the match put him, and again after each spawn. His own movement is the client's
// work, so the step only writes his message; the match is handed it with the time.
class Walker {
public:
    Walker(uint32_t id, float turn) : id_(id), turn_(turn) {}

    uint32_t id() const { return id_; }

    // Nothing while he is dead.
    std::optional<eng::Bytes> step(const brns::Match& match, const brns::ServerMap& map) {
        const brns::Soldier* soldier = match.state().find_soldier(id_);
        if (!soldier || !soldier->alive) {
            alive_ = false;
            return std::nullopt;
        }
        if (!alive_) {
            move_ = brn::MoveState{};
            move_.position = soldier->position;
            yaw_ = soldier->yaw;
            alive_ = true;
        }
        const eng::Vec3 before = move_.position;
        brn::move_soldier(move_, {.yaw = yaw_, .forward = 1}, static_cast<float>(step_seconds), params_, map.solid);
        yaw_ = std::fmod(yaw_ + (length(move_.position - before) < 1 ? 120 : turn_ * step_seconds), 360.0f);
        uint16_t flags = brn::SnapshotFlags::alive;
        if (move_.on_ground) flags |= brn::SnapshotFlags::on_ground;
        return brn::proto::encode_soldier_state(
            {.step = ++steps_, .position = move_.position, .velocity = move_.velocity, .yaw = yaw_, .flags = flags});
    }

    static constexpr float step_seconds = 1.0f / 64;

private:
    uint32_t id_;
    float turn_;  // degrees a second
    brn::MoveParams params_;
    brn::MoveState move_;
    float yaw_ = 0;
    bool alive_ = false;
    uint32_t steps_ = 0;
};

constexpr int watchers = 16;

struct Sent {
    size_t snapshots = 0;
    size_t entries = 0;
    size_t hidden_entries = 0;
};

// The mean over a minute of play, with every player sent his own view of it: the match's handling of the players'
// messages and its tick, timed together; the players' walking and the reading of what they were sent are not.
double match16_watched_tick_us(const qv1::data::AssetManager& assets, int& ticks, Sent& sent) {
    const auto map = brns::build_server_map(assets, "crossroad");
    if (!map) return -1;
    BenchHost host(map);
    const brns::MatchSetup setup = crossroad_deathmatch(2, watchers, 5, 6);
    std::vector<brns::Entrant> entrants;
    std::vector<Walker> walkers;
    for (uint32_t id = 1; id <= watchers; ++id) {
        entrants.push_back({.id = id,
                            .account = id,
                            .name = "watcher" + std::to_string(id),
                            .side = id % 2 ? brn::Side::red : brn::Side::blue,
                            .seat = static_cast<uint8_t>(id / 2)});
        walkers.emplace_back(id, 10.0f + 5.0f * static_cast<float>(id));
    }
    brns::Match match(host, setup, entrants);

    double now = 1;
    double next_step = now;
    match.begin(now);
    for (const brns::Entrant& entrant : entrants)
        match.on_message(entrant.id, brn::proto::encode_loaded(), now);
    std::vector<std::pair<uint32_t, eng::Bytes>> arrived;
    std::chrono::steady_clock::duration spent{};
    const auto tick = [&] {
        now += tick_seconds;
        arrived.clear();
        for (; next_step <= now; next_step += Walker::step_seconds) {
            for (Walker& walker : walkers) {
                if (std::optional<eng::Bytes> message = walker.step(match, *map))
                    arrived.emplace_back(walker.id(), std::move(*message));
            }
        }
        const auto start = std::chrono::steady_clock::now();
        for (const auto& [id, message] : arrived)
            match.on_message(id, message, now);
        match.tick(now);
        spent += std::chrono::steady_clock::now() - start;
        host.read_snapshots();
    };
    for (int warm = 0; warm < 5 * 120; ++warm)
        tick();
    host.snapshots = host.entries = host.hidden_entries = 0;
    spent = {};
    ticks = 0;
    for (; ticks < 60 * 120 && match.phase() == brns::MatchPhase::playing; ++ticks)
        tick();
    const double seconds = std::chrono::duration<double>(spent).count();
    sent = {host.snapshots, host.entries, host.hidden_entries};
    return ticks > 0 && sent.snapshots > 0 ? seconds / ticks * 1e6 : -1;
}

}  // namespace

int main(int argc, char** argv) {
    qv1::data::AssetManager assets;
    if (!assets.set_client_folder(argc > 1 ? argv[1] : BRANNOCH_SAMPLE_DATA)) return 1;
    int ticks = 0;
    const double mean = match16_tick_us(assets, ticks);
    std::printf("# %d ticks of a %d-bot Team Deathmatch on crossroad\n", ticks, bots);
    bench::print_row("match16_tick_us", mean, "us", bench::at_most(250));

    Sent sent;
    const double watched = match16_watched_tick_us(assets, ticks, sent);
    const double hidden_share =
        sent.entries ? static_cast<double>(sent.hidden_entries) / static_cast<double>(sent.entries) : 0.0;
    std::printf(
        "# %d ticks of a %d-player Team Deathmatch on crossroad: %zu snapshots sent, %.1f %% of their "
        "entries hidden by sight\n",
        ticks, watchers, sent.snapshots, 100 * hidden_share);
    bench::print_row("match16_watched_tick_us", watched, "us", bench::at_most(250));
    return mean < 0 || watched < 0 ? 1 : 0;
}
