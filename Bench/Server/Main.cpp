// The game server's tick under load: scripted players over loopback UDP, signed in with the local account service,
// moving and firing in matches of 16 on the sample map. The server runs in a process of its own, which times every
// tick; the rows give the 99th percentile for 64, 128, 256, 512, 1,024 and 2,048 players, the most memory that the
// server's process held by the time 512, 1,024 and 2,048 were playing, and how many times the median tick grew from
// 512 players to 1,024. One more row, at 512, is taken while a few players in the lobby change accounts beside the
// matches (staff mutes, rentals, reports), with the server's files on disk, as each answer waits for its change to be
// kept. The players and the service stay in this process.
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Bench/Server/Dealers.h"
#include "Bench/Server/Descriptors.h"
#include "Bench/Server/ServerProcess.h"
#include "Bench/Support/Measure.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Encoding.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Text.h"
#include "Engine/Platform/Process.h"
#include "Tools/ScriptedPlayer/Player/ScriptedPlayer.h"
#include "Tools/ScriptedPlayer/Stage/Stage.h"

namespace {

using brn::scripted::Phase;
using brn::scripted::ScriptedPlayer;

constexpr double frame_seconds = 0.004;  // how often the players look at their sockets
constexpr size_t players_a_thread = 171;
constexpr size_t room_size = 16;
constexpr size_t rooms_a_channel = 8;
// The first 1,024 players fill the free channels 10 to 13, 256 in each, below its 300; the next 1,024 fill 14 to 17
// (the server's process adds them to its channel list) in the same way.
constexpr size_t free_channels = 4;
constexpr size_t rooms_a_layer = 64;
constexpr double settle_seconds = 3;
constexpr double measure_seconds = 10;
constexpr double join_limit_seconds = 600;
constexpr double answer_limit_seconds = 120;  // for the server process to start, or to hand in its figures
constexpr double look_seconds = 0.05;
constexpr double p99_target_ms = 1000.0 / 120;  // one tick
// From 512 players to 1,024 the tick should grow about as the crowd does.
constexpr double growth_target = 2.2;
// This process holds a socket for each player, and for a while his connection to the account service and the
// service's end of it; the server's process serves them all on one socket. Some more for the files, the logs, the
// dealers and the sign-ins under way: at 128 players this process held 138, the server's 14.
constexpr size_t descriptors_a_player = 1;
constexpr size_t spare_descriptors = 64;
struct Load {
    size_t players;
    const char* row;
    double p99_target_ms;
    const char* memory_row = nullptr;
    double memory_target_mb = 0;        // 0 for none
    const char* dealing_row = nullptr;  // measured again at this load while the dealers change accounts
};
constexpr Load loads[] = {
    {64, "server64_p99_ms", p99_target_ms},
    {128, "server128_p99_ms", p99_target_ms},
    {256, "server256_p99_ms", p99_target_ms},
    {512, "server512_p99_ms", p99_target_ms, "server512_rss_mb", 300, "server512_accounts_p99_ms"},
    {1024, "server1024_p99_ms", p99_target_ms / 2, "server1024_rss_mb"},
    {2048, "server2048_p99_ms", p99_target_ms, "server2048_rss_mb"},
};
constexpr size_t growth_from_players = 512;
constexpr size_t growth_to_players = 1024;

std::filesystem::path control_folder;  // so that a failure can still stop the server

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "bench_server: %s\n", what.c_str());
    if (!control_folder.empty()) eng::write_text_file(control_folder / "stop", "");
    std::exit(EXIT_FAILURE);
}

brn::scripted::Script script_for(size_t index) {
    const size_t room = index / room_size;
    brn::scripted::Script script;
    script.channel =
        static_cast<uint8_t>(10 + room / rooms_a_channel % free_channels + free_channels * (room / rooms_a_layer));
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
    Crowd(brn::scripted::Stage& stage, uint16_t port) : stage_(stage), port_(port), maps_(BRANNOCH_SAMPLE_DATA) {}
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
        thread_count_ = std::max<size_t>(3, (count + players_a_thread - 1) / players_a_thread);
        for (size_t thread = 0; thread < thread_count_; ++thread) {
            threads_.emplace_back([this, thread] { run(thread); });
        }
    }

    // Those who have had a snapshot of a match and are still there. A match ends at its score and the room starts
    // the next a moment later, so with a hundred rooms there is hardly an instant when every player is in a match.
    size_t playing() const {
        return static_cast<size_t>(std::count_if(players_.begin(), players_.end(), [](const auto& player) {
            return player->phase() != Phase::gone && player->snapshots() > 0;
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
    void run(size_t thread) {
        std::vector<ScriptedPlayer*> mine;
        for (size_t index = thread; index < players_.size(); index += thread_count_)
            mine.push_back(players_[index].get());
        for (ScriptedPlayer* player : mine) {
            if (player->phase() != Phase::idle) continue;
            if (!player->join(port_, eng::now_seconds())) fail("a player could not join: " + player->error());
            for (ScriptedPlayer* other : mine)
                other->update(eng::now_seconds());
        }
        while (running_) {
            for (ScriptedPlayer* player : mine)
                player->update(eng::now_seconds());
            eng::sleep_precise(frame_seconds);
        }
    }

    brn::scripted::Stage& stage_;
    uint16_t port_;
    brn::scripted::MapShelf maps_;
    std::vector<std::unique_ptr<ScriptedPlayer>> players_;
    std::vector<std::thread> threads_;
    size_t thread_count_ = 0;
    std::atomic<bool> running_ = false;
};

// Waits until `done`, at most so long.
template <class Done>
void wait_until(double seconds, const char* what, Done done) {
    const double until = eng::now_seconds() + seconds;
    while (!done()) {
        if (eng::now_seconds() > until) fail(what);
        eng::sleep_precise(look_seconds);
    }
}

// The server's process, started from this very program, and the files through which it is told what to do.
class ServerUnderMeasure {
public:
    ServerUnderMeasure(const std::string& plas_url, const std::filesystem::path& folder) : folder_(folder) {
        const std::string arguments[] = {bench::serve_option, plas_url, eng::path_to_utf8(folder)};
        eng::ProcessStart started;
        process_ = eng::ChildProcess::start(eng::program_file(), arguments, started);
        if (!started.started) fail("the server's process did not start");
        control_folder = folder;
        wait_until(answer_limit_seconds, "the server's process did not begin to serve", [&] {
            if (!process_.running()) fail("the server's process ended early");
            const std::optional<std::string> text = eng::read_text_file(folder_ / "port");
            int number = 0;
            if (!text || !eng::parse_int(*text, number) || number <= 0 || number > 65535) return false;
            port_ = static_cast<uint16_t>(number);
            return true;
        });
    }

    ~ServerUnderMeasure() {
        eng::write_text_file(folder_ / "stop", "");
        if (!process_.wait(answer_limit_seconds)) process_.kill();
        control_folder.clear();
    }

    uint16_t port() const { return port_; }

    bench::TickFigures measure(double seconds) {
        std::error_code ignored;
        std::filesystem::remove(folder_ / "measured", ignored);
        eng::write_text_file(folder_ / "measure", eng::stringf("%g", seconds));
        bench::TickFigures figures;
        wait_until(seconds + answer_limit_seconds, "the server handed in no figures", [&] {
            if (!process_.running()) fail("the server's process ended while it was measured");
            const std::optional<std::string> text = eng::read_text_file(folder_ / "measured");
            return text && std::sscanf(text->c_str(), "%lf %lf %zu %lf %lf %lf", &figures.p99_ms, &figures.median_ms,
                                       &figures.ticks, &figures.peak_mb, &figures.processor_p99_ms,
                                       &figures.processor_median_ms) == 6;
        });
        return figures;
    }

private:
    std::filesystem::path folder_;
    eng::ChildProcess process_;
    uint16_t port_ = 0;
};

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

// The same load, while the dealers change accounts; they leave before the next load grows the crowd.
void measure_dealing(brn::scripted::Stage& stage, ServerUnderMeasure& server, size_t count, const char* row) {
    std::vector<std::string> targets;
    for (size_t index = 0; index < count; ++index)
        targets.push_back("bench" + std::to_string(index + 1));
    bench::Dealers dealers(stage.plas_url(), server.port(), std::move(targets));
    std::string error;
    if (!dealers.join(join_limit_seconds, error)) fail(error);
    dealers.start();
    eng::sleep_precise(settle_seconds);
    const bench::TickFigures figures = server.measure(measure_seconds);
    dealers.stop();
    bench::print_row(row, figures.p99_ms, "ms", bench::at_most(p99_target_ms));
    const bench::DealCounts done = dealers.counts();
    std::fprintf(stderr,
                 "%zu players and account changes: median tick %.3f ms over %zu ticks; 99th percentile of its own "
                 "processor time %.3f ms; staff changes %u asked, %u done; rentals %u asked, %u done; reports %u "
                 "asked, %u done; %u refused\n",
                 count, figures.median_ms, figures.ticks, figures.processor_p99_ms, done.staff_asked, done.staff_done,
                 done.rents_asked, done.rents_done, done.reports_asked, done.reports_done, done.refused);
    std::fflush(stdout);
}

}  // namespace

int main(int argument_count, char** arguments) {
    if (argument_count == 4 && std::string(arguments[1]) == bench::serve_option) {
        return bench::serve(arguments[2], eng::path_from_utf8(arguments[3]));
    }
    // With a number, only the rows up to that many players.
    const size_t most = argument_count > 1 ? std::strtoul(arguments[1], nullptr, 10) : bench::most_players;
    const size_t descriptors = bench::raise_descriptor_limit();
    const Scratch folder;
    brn::scripted::Stage stage;
    std::string error;
    if (!stage.open_service(folder.path / "service", error)) fail(error);
    const std::filesystem::path packs = folder.path / "server" / "packs";
    std::filesystem::create_directories(packs);
    const eng::Bytes pack = bench::bench_pack();
    if (!eng::write_file_atomic(packs / "bench.brnpack", pack.data(), pack.size())) fail("the pack was not written");
    ServerUnderMeasure server(stage.plas_url(), folder.path / "server");
    Crowd crowd(stage, server.port());

    bench::TickFigures growth_from;
    for (const auto& [count, row, row_target_ms, memory_row, memory_target_mb, dealing_row] : loads) {
        if (count > most) break;
        // Past the limit a socket or a connection would fail, and the row would time a crowd with players missing.
        if (count * descriptors_a_player + spare_descriptors > descriptors) {
            std::printf(
                "# %s skipped: %zu players need some %zu open files and sockets, and this process may hold %zu\n", row,
                count, count * descriptors_a_player + spare_descriptors, descriptors);
            continue;
        }
        crowd.grow(count);
        wait_until(join_limit_seconds, "the players did not all get to play", [&] { return crowd.playing() == count; });
        eng::sleep_precise(settle_seconds);
        const bench::TickFigures figures = server.measure(measure_seconds);
        bench::print_row(row, figures.p99_ms, "ms", bench::at_most(row_target_ms));
        // On a busy machine the tail is mostly the system's; the middle, and the tail of the tick thread's own
        // processor time, show what the server itself costs.
        std::fprintf(stderr,
                     "%zu players: median tick %.3f ms over %zu ticks; its own processor time's median %.3f ms, 99th "
                     "percentile %.3f ms\n",
                     count, figures.median_ms, figures.ticks, figures.processor_median_ms, figures.processor_p99_ms);
        if (memory_row && figures.peak_mb >= 0) {
            if (memory_target_mb > 0) {
                bench::print_row(memory_row, figures.peak_mb, "MB", bench::at_most(memory_target_mb));
            } else {
                bench::print_row(memory_row, figures.peak_mb, "MB");
            }
        }
        if (count == growth_from_players) growth_from = figures;
        if (count == growth_to_players && growth_from.median_ms > 0) {
            bench::print_row("server_growth_1024_over_512", figures.median_ms / growth_from.median_ms, "times",
                             bench::at_most(growth_target));
            // The tick thread's own time grows by the server's work alone, whatever else the machine runs.
            std::fprintf(stderr,
                         "from %zu players to %zu the median of the tick's own processor time grew %.2f times\n",
                         growth_from_players, growth_to_players,
                         figures.processor_median_ms / std::max(growth_from.processor_median_ms, 1e-9));
        }
        std::fflush(stdout);
        if (dealing_row) measure_dealing(stage, server, count, dealing_row);
    }
    crowd.quit_all();
    return EXIT_SUCCESS;
}
