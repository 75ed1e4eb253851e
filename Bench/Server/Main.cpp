// The game server's tick under load: scripted players over loopback UDP, signed in with the local account service,
// moving and firing in matches of 16 on the sample map. The server is ticked here, at its own rate, and every tick is
// timed; the rows give the 99th percentile for 64, 128, 256 and 512 players, and the memory of the whole process
// (server, service and players together, so more than the server alone) with 512.
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Bench/Server/ResidentMemory.h"
#include "Bench/Support/Measure.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Encoding.h"
#include "Engine/Core/Hash.h"
#include "Server/Core/Server.h"
#include "Tools/ScriptedPlayer/Player/ScriptedPlayer.h"
#include "Tools/ScriptedPlayer/Stage/Stage.h"

namespace {

using brn::scripted::Phase;
using brn::scripted::ScriptedPlayer;

constexpr double tick_seconds = 1.0 / 120;  // as the server's own thread runs it
constexpr double frame_seconds = 0.004;     // how often the players look at their sockets
constexpr int player_threads = 3;
constexpr size_t room_size = 16;
constexpr size_t rooms_a_channel = 8;
constexpr double settle_seconds = 3;
constexpr double measure_seconds = 10;
constexpr double join_limit_seconds = 600;
struct Load {
    size_t players;
    const char* row;
};
constexpr Load loads[] = {
    {64, "server64_p99_ms"}, {128, "server128_p99_ms"}, {256, "server256_p99_ms"}, {512, "server512_p99_ms"}};

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "bench_server: %s\n", what.c_str());
    std::exit(EXIT_FAILURE);
}

brn::scripted::Script script_for(size_t index) {
    const size_t room = index / room_size;
    brn::scripted::Script script;
    script.channel = static_cast<uint8_t>(10 + room / rooms_a_channel);
    script.make_room = index % room_size == 0;
    script.room.title = "Bench " + std::to_string(room + 1);
    script.room.map = "crossroad";
    script.room.mode = brn::GameMode::team_deathmatch;
    script.room.goal = 0;
    script.room.minutes = 60;
    script.start_with = room_size;
    return script;
}

class Crowd {
public:
    explicit Crowd(brn::scripted::Stage& stage) : stage_(stage), maps_(BRANNOCH_SAMPLE_DATA) {}
    ~Crowd() { stop(); }

    // Adds players up to `count`; each thread signs its own in and then keeps them all going.
    void grow(size_t count) {
        stop();
        const size_t first = players_.size();
        for (size_t index = first; index < count; ++index) {
            const std::string name = "bench" + std::to_string(index + 1);
            players_.push_back(std::make_unique<ScriptedPlayer>(
                stage_.plas_url(), brn::scripted::Credentials{name, "password-" + name, name}, script_for(index),
                &maps_));
        }
        running_ = true;
        for (int thread = 0; thread < player_threads; ++thread) {
            threads_.emplace_back([this, thread, first] { run(static_cast<size_t>(thread), first); });
        }
    }

    size_t playing() const {
        return static_cast<size_t>(std::count_if(players_.begin(), players_.end(), [](const auto& player) {
            return player->phase() == Phase::playing && player->snapshots() > 0;
        }));
    }

    void stop() {
        running_ = false;
        for (std::thread& thread : threads_)
            thread.join();
        threads_.clear();
    }

    void quit_all() {
        stop();
        for (auto& player : players_)
            player->quit();
    }

private:
    void run(size_t thread, size_t first) {
        std::vector<ScriptedPlayer*> mine;
        for (size_t index = thread; index < players_.size(); index += player_threads)
            mine.push_back(players_[index].get());
        for (ScriptedPlayer* player : mine) {
            if (player->phase() != Phase::idle) continue;
            if (!player->join(stage_.port(), eng::now_seconds())) fail("a player could not join: " + player->error());
            for (ScriptedPlayer* other : mine)
                other->update(eng::now_seconds());
        }
        (void)first;
        while (running_) {
            for (ScriptedPlayer* player : mine)
                player->update(eng::now_seconds());
            eng::sleep_precise(frame_seconds);
        }
    }

    brn::scripted::Stage& stage_;
    brn::scripted::MapShelf maps_;
    std::vector<std::unique_ptr<ScriptedPlayer>> players_;
    std::vector<std::thread> threads_;
    std::atomic<bool> running_ = false;
};

// Ticks the server at its rate until `done`, and returns how long each tick took, in seconds.
template <class Done>
std::vector<double> tick_until(brns::Server& server, Done done) {
    std::vector<double> took;
    double next = eng::now_seconds();
    while (!done()) {
        const double start = eng::now_seconds();
        server.tick(start);
        took.push_back(eng::now_seconds() - start);
        next = std::max(next + tick_seconds, eng::now_seconds());
        eng::sleep_precise(next - eng::now_seconds());
    }
    return took;
}

double percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())))];
}

// A fresh folder for the service's and the server's files, gone when the run ends.
class Scratch {
public:
    Scratch() {
        std::array<uint8_t, 8> name{};
        if (eng::random_bytes(name) != 0) fail("no random name");
        path = std::filesystem::temp_directory_path() / ("brannoch-bench-server-" + eng::to_hex(name));
        std::filesystem::create_directories(path);
    }
    ~Scratch() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

}  // namespace

int main(int argument_count, char** arguments) {
    // With a number, only the rows up to that many players.
    const size_t most = argument_count > 1 ? std::strtoul(arguments[1], nullptr, 10) : 512;
    const Scratch folder;
    brn::scripted::Stage stage;
    std::string error;
    if (!stage.open(folder.path, BRANNOCH_SAMPLE_DATA, true, error)) fail(error);
    Crowd crowd(stage);

    for (const auto& [count, row] : loads) {
        if (count > most) break;
        crowd.grow(count);
        const double join_started = eng::now_seconds();
        tick_until(stage.server(), [&] {
            if (eng::now_seconds() - join_started > join_limit_seconds) fail("the players did not all get to play");
            return crowd.playing() == count;
        });
        const double settled = eng::now_seconds() + settle_seconds;
        tick_until(stage.server(), [&] { return eng::now_seconds() > settled; });
        const double end = eng::now_seconds() + measure_seconds;
        const std::vector<double> took = tick_until(stage.server(), [&] { return eng::now_seconds() > end; });
        bench::print_row(row, percentile(took, 0.99) * 1000, "ms");
        // On a busy machine the tail is mostly the system's; the middle shows what the server itself costs.
        std::fprintf(stderr, "%zu players: median tick %.3f ms over %zu ticks\n", count, percentile(took, 0.5) * 1000,
                     took.size());
        if (count == 512) {
            const double megabytes = bench::resident_megabytes();
            if (megabytes >= 0) bench::print_row("server512_rss_mb", megabytes, "MB");
        }
        std::fflush(stdout);
    }
    crowd.quit_all();
    stage.close();
    return EXIT_SUCCESS;
}
