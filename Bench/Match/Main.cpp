// The cost of a match's tick: sixteen bots fighting on a sample map, ticked as often as the server ticks, with one
// player watching so that the match goes on.
#include <chrono>
#include <cstdio>
#include <memory>

#include "Bench/Support/MapOnlyHost.h"
#include "Bench/Support/Measure.h"
#include "Common/Protocol/MatchActions.h"
#include "Data/Archives/AssetManager.h"
#include "Server/Maps/ServerMap.h"
#include "Server/Match/Match.h"

namespace {

class BenchHost final : public bench::MapOnlyHost {
public:
    using MapOnlyHost::MapOnlyHost;

    void send(uint32_t, eng::ByteSpan message, bool) override { bytes_sent += message.size(); }

    size_t bytes_sent = 0;
};

constexpr double tick_seconds = 1.0 / 120;
constexpr int bots = 16;

// The mean over a minute of play, after the first seconds in which everyone spawns.
double match16_tick_us(const qv1::data::AssetManager& assets, int& ticks) {
    const auto map = brns::build_server_map(assets, "crossroad");
    if (!map) return -1;
    BenchHost host(map);
    brns::MatchSetup setup;
    setup.match_id = 1;
    setup.settings.mode = brn::GameMode::team_deathmatch;
    setup.settings.map = "crossroad";
    setup.settings.players = bots + 1;
    setup.settings.bots = bots;
    setup.settings.bot_skill = brn::BotSkill::normal;
    setup.settings.minutes = 10;
    setup.settings.goal = 255;
    setup.seed = 3;
    setup.secret_seed = 4;
    brns::Entrant watcher{.id = 1, .account = 1, .name = "watcher", .side = brn::Side::spectator};
    brns::Match match(host, setup, {&watcher, 1});

    double now = 1;
    match.begin(now);
    match.on_message(1, brn::proto::encode_loaded(), now);
    for (int warm = 0; warm < 5 * 120; ++warm) {
        match.tick(now += tick_seconds);
    }
    ticks = 0;
    const auto start = std::chrono::steady_clock::now();
    for (; ticks < 60 * 120 && match.phase() == brns::MatchPhase::playing; ++ticks) {
        match.tick(now += tick_seconds);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return ticks > 0 ? seconds / ticks * 1e6 : -1;
}

}  // namespace

int main(int argc, char** argv) {
    qv1::data::AssetManager assets;
    if (!assets.set_client_folder(argc > 1 ? argv[1] : BRANNOCH_SAMPLE_DATA)) return 1;
    int ticks = 0;
    const double mean = match16_tick_us(assets, ticks);
    std::printf("# %d ticks of a %d-bot Team Deathmatch on crossroad\n", ticks, bots);
    bench::print_row("match16_tick_us", mean, "us", 250);
    return mean < 0 ? 1 : 0;
}
