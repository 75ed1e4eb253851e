// The client's cost in a match: sixteen soldiers on a sample map, fifteen of them the server's bots and one the own,
// played by a real match in this process whose messages reach the world as a server's would. Prints how long a match
// takes to load, the main thread's own work a frame, the draw calls and frame rate at 1280x720, and the memory over
// ten matches loaded one after the other.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "Bench/Client/ProcessMeasures.h"
#include "Bench/Client/QuietDevice.h"
#include "Bench/Support/MapOnlyHost.h"
#include "Bench/Support/Measure.h"
#include "Common/Protocol/MatchActions.h"
#include "Common/Protocol/MatchFlow.h"
#include "Common/Rules/GamesConfig.h"
#include "Data/Archives/AssetManager.h"
#include "Data/Images/Png.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Heap.h"
#include "Engine/Core/Log.h"
#include "Engine/Platform/Window.h"
#include "Engine/Ui/UiLayer.h"
#include "Game/Audio/SoundPlayer.h"
#include "Game/Client/Controller.h"
#include "Game/Client/FrameClock.h"
#include "Game/Client/MapList.h"
#include "Game/Hud/HudFrame.h"
#include "Game/Render/FramePipe.h"
#include "Game/Session/Session.h"
#include "Game/Settings/Settings.h"
#include "Game/Ui/Animation.h"
#include "Game/Ui/Colours.h"
#include "Game/Ui/DesignSpace.h"
#include "Game/Ui/Fonts.h"
#include "Game/Ui/ImageStore.h"
#include "Game/World/GameWorld.h"
#include "Server/Maps/ServerMap.h"
#include "Server/Match/Match.h"

namespace {

constexpr int width = 1280;
constexpr int height = 720;
constexpr const char* map_name = "crossroad";
constexpr int soldiers = 16;
constexpr uint32_t own_id = 1;
constexpr double frame_step = 1.0 / 60;  // of game time, whatever the frame costs
constexpr double server_tick = 1.0 / 120;
constexpr double longest_load_seconds = 60;
constexpr int warm_frames = 3 * 60;    // everyone has spawned and the fight has begun
constexpr int timed_frames = 20 * 60;  // half of them quiet, half drawn
constexpr int matches = 10;
constexpr int frames_a_kept_match = 2 * 60;

// The server side of the match: what it sends the own soldier is kept for the world.
class BenchHost final : public bench::MapOnlyHost {
public:
    using MapOnlyHost::MapOnlyHost;

    void send(uint32_t soldier, eng::ByteSpan message, bool) override {
        if (soldier == own_id) to_client.emplace_back(message.begin(), message.end());
    }

    std::deque<eng::Bytes> to_client;
};

// What the App hands a match world, on a window of its own.
struct Client {
    qv1::data::AssetManager assets;
    eng::Window window;
    bench::QuietDevice device{eng::create_device(eng::DeviceKind::gles)};
    eng::UiLayer layer;
    brn::FramePipe frame_pipe;
    brn::FrameClock clock;
    brn::Settings settings;
    brn::Session session;
    brn::GamesConfig games;
    brn::MapList maps{assets, games};
    brn::Controller controller{settings, clock};
    brn::SoundPlayer sounds;
    brn::ui::ImageStore images;
    eng::PixelSize picture{width, height};
    uint32_t generation = 0;

    bool open(const char* data_folder) {
        if (!assets.set_client_folder(data_folder)) return false;
        if (!window.create({.title = "Client bench", .width = width, .height = height, .passive = true})) return false;
        if (!device.init(window.native_handle(), width, height, {.vsync = false})) return false;
        if (!frame_pipe.init(device) || !layer.init(window, device, brn::ui::apply_client_theme)) return false;
        sounds.assets = &assets;
        images.device = &device;
        images.assets = &assets;
        brn::ui::set_images(&images);
        brn::ui::set_fonts(&layer.fonts());
        brn::ui::set_viewport(width, height);
        settings.vsync = false;
        return true;
    }

    // A frame of the room the player goes back to, as the game draws one right after a match. Until then the graphics
    // driver may still hold what the match's last frame drew with, which the match has already freed.
    void draw_room_frame() {
        window.pump_messages();
        const float clear[4] = {0, 0, 0, 1};
        device.quiet = false;
        device.begin_frame(clear);
        brn::ui::set_frame_time(clock.now, clock.frame_dt);
        layer.begin(1);
        ImGui::GetBackgroundDrawList()->AddText({40, 40}, IM_COL32_WHITE, "Room");
        layer.end();
        device.present();
        window.input.end_frame();
    }

    void close() {
        brn::ui::set_images(nullptr);
        brn::ui::set_fonts(nullptr);
        layer.shutdown();
    }

    brn::FrameSettings frame_settings() const {
        return {.width = width,
                .height = height,
                .samples = settings.antialiasing,
                .fidelity = settings.fidelity,
                .look = settings.fidelity_settings,
                .output = {0, 0, width, height}};
    }
};

// One frame's costs.
struct FrameCost {
    double own_cpu_ms = 0;  // update, scene and HUD on this thread
    double wall_ms = 0;     // the whole frame as the player waits for it, presenting included
    uint64_t draws = 0;     // the world's and the HUD's
    uint64_t hud_draws = 0;
};

// A match in play: the server's side and the world, stepped together.
class BenchMatch {
public:
    BenchMatch(Client& client, std::shared_ptr<const brns::ServerMap> map, uint64_t seed)
        : client_(client), host_(std::move(map)) {
        brns::MatchSetup setup;
        setup.match_id = static_cast<uint32_t>(seed);
        setup.settings.mode = brn::GameMode::team_deathmatch;
        setup.settings.map = map_name;
        setup.settings.players = soldiers;
        setup.settings.bots = soldiers - 1;
        setup.settings.bot_skill = brn::BotSkill::normal;
        setup.settings.minutes = 30;
        setup.settings.goal = 255;
        setup.seed = seed;
        setup.secret_seed = seed + 1;
        const brns::Entrant own{.id = own_id, .account = 1, .name = "Bencher", .side = brn::Side::red};
        match_.emplace(host_, setup, std::span(&own, 1));
    }

    // From the server's start message to the world's "ready", in seconds of the wall clock; below 0 on failure.
    double load() {
        const auto started = std::chrono::steady_clock::now();
        client_.clock.advance(eng::now_seconds());
        match_->begin(client_.clock.now);
        server_now_ = client_.clock.now;
        if (host_.to_client.empty()) return -1;
        brn::proto::MatchStart start;
        if (!brn::proto::decode_match_start(host_.to_client.front(), start)) return -1;
        host_.to_client.pop_front();
        world_.emplace(brn::WorldServices{client_.clock, client_.settings, client_.session, client_.assets,
                                          client_.maps, client_.window, client_.controller, client_.sounds,
                                          client_.images, client_.device, client_.frame_pipe, client_.picture,
                                          client_.generation, [] { return false; }, [] {}});
        world_->start(start);
        while (!world_->ready() && !world_->load_failed()) {
            if (std::chrono::steady_clock::now() - started > std::chrono::duration<double>(longest_load_seconds))
                return -1;
            frame(false);
        }
        if (!world_->ready()) return -1;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        match_->on_message(own_id, brn::proto::encode_loaded(), client_.clock.now);
        return seconds;
    }

    // One frame of game time. A quiet frame tells the graphics driver nothing; a loud one can be kept as a picture.
    FrameCost frame(bool quiet, eng::Image* picture = nullptr) {
        client_.device.quiet = quiet;
        client_.clock.advance(client_.clock.now + frame_step);
        for (; server_now_ + server_tick <= client_.clock.now; server_now_ += server_tick) {
            match_->tick(server_now_ + server_tick);
        }
        for (eng::Bytes& message : host_.to_client) {
            client_.session.match.match_queue.push_back({std::move(message), client_.clock.now});
        }
        host_.to_client.clear();

        FrameCost cost;
        const uint64_t draws_before = client_.device.draw_calls;
        const auto started = std::chrono::steady_clock::now();
        const double cpu_started = bench::thread_cpu_seconds();
        brn::GameWorld& world = *world_;
        client_.window.pump_messages();
        world.update(client_.clock.frame_dt);
        const float clear[4] = {0, 0, 0, 1};
        client_.device.begin_frame(clear);
        if (world.ready()) {
            client_.frame_pipe.begin_frame(client_.frame_settings(), clear);
            world.draw_world();
            client_.frame_pipe.end_frame();
        }
        brn::ui::set_frame_time(client_.clock.now, client_.clock.frame_dt);
        client_.layer.begin(1);
        if (world.ready()) {
            const brn::ui::FluidLayoutScope fluid;
            brn::draw_hud({.world = world.state(),
                           .settings = client_.settings,
                           .now = client_.clock.now,
                           .spread = world.spread(1),
                           .picture = {width, height},
                           .map_title = map_name});
        }
        client_.layer.end();
        cost.own_cpu_ms = (bench::thread_cpu_seconds() - cpu_started) * 1000;
        if (picture) client_.device.read_back_buffer(*picture);
        client_.device.present();
        client_.window.input.end_frame();
        cost.wall_ms = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() * 1000;
        cost.hud_draws = ui_draws();
        cost.draws = client_.device.draw_calls - draws_before + cost.hud_draws;
        return cost;
    }

    const brn::GameWorld& world() const { return *world_; }

    // The next frame drawn, kept as a PNG file.
    void save_picture(const char* path) {
        eng::Image image;
        frame(false, &image);
        const eng::Bytes png = eng::encode_png(image);
        if (image.pixels.empty() || !eng::write_file_atomic(path, png.data(), png.size()))
            std::fprintf(stderr, "The picture was not kept\n");
    }

    ~BenchMatch() {
        world_.reset();
        client_.session.match.match_queue.clear();
    }

private:
    // The HUD's draw commands of the frame just ended, which the device's counter leaves out.
    static uint64_t ui_draws() {
        const ImDrawData* data = ImGui::GetDrawData();
        if (!data) return 0;
        uint64_t draws = 0;
        for (int list = 0; list < data->CmdListsCount; ++list) {
            draws += static_cast<uint64_t>(data->CmdLists[list]->CmdBuffer.Size);
        }
        return draws;
    }

    Client& client_;
    BenchHost host_;
    std::optional<brns::Match> match_;
    std::optional<brn::GameWorld> world_;  // goes before the match and the client it draws with
    double server_now_ = 0;
};

template <class Value>
Value percentile(std::vector<Value> values, double share) {
    if (values.empty()) return Value{};
    std::sort(values.begin(), values.end());
    const size_t index = std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())));
    return values[index];
}

void measure_frames(BenchMatch& match, double loaded) {
    for (int frame = 0; frame < warm_frames; ++frame)
        match.frame(false);
    std::vector<double> own_cpu;
    std::vector<double> wall;
    std::vector<uint64_t> draws;
    std::vector<uint64_t> hud_draws;
    // Quiet and drawn frames take turns, so that both see the same fight.
    for (int frame = 0; frame < timed_frames; ++frame) {
        const bool quiet = frame % 2 == 0;
        const FrameCost cost = match.frame(quiet);
        if (quiet) {
            own_cpu.push_back(cost.own_cpu_ms);
        } else {
            wall.push_back(cost.wall_ms);
            draws.push_back(cost.draws);
            hud_draws.push_back(cost.hud_draws);
        }
    }
    size_t alive = 0;
    for (const auto& [id, soldier] : match.world().state().soldiers)
        alive += soldier.alive;
    std::printf("# %zu soldiers in the world, %zu alive at the end; %zu frames timed\n",
                match.world().state().soldiers.size(), alive, own_cpu.size());
    bench::print_row("match_load_s", loaded, "s", bench::at_most(3));
    bench::print_row("frame_cpu_ms", percentile(own_cpu, 0.5), "ms", bench::at_most(2));
    bench::print_row("frame_cpu_p99_ms", percentile(own_cpu, 0.99), "ms");
    std::printf("# of the draw calls, the HUD's: %llu\n", static_cast<unsigned long long>(percentile(hud_draws, 0.5)));
    bench::print_row("draws", static_cast<double>(percentile(draws, 0.5)), "calls");
    double wall_total = 0;
    for (const double ms : wall)
        wall_total += ms;
    bench::print_row("fps", 1000 * static_cast<double>(wall.size()) / wall_total, "frames/s");
}

// What the match just left made on the device, and what of all the device has made is still alive.
void print_objects(const bench::DeviceObjects& now, const bench::DeviceObjects& before) {
    const auto one = [](const char* name, const bench::MadeCount& count, const bench::MadeCount& earlier) {
        std::fprintf(stderr, " %s %zu made, %zu alive;", name, count.made - earlier.made, count.alive);
    };
    std::fprintf(stderr, "  on the device:");
    one("programs", now.programs, before.programs);
    one("textures", now.textures, before.textures);
    one("buffers", now.buffers, before.buffers);
    one("states", now.states, before.states);
    std::fprintf(stderr, "\n");
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    eng::hand_back_large_blocks();  // as the game does
    Client client;
    if (!client.open(argc > 1 ? argv[1] : BRANNOCH_SAMPLE_DATA)) {
        std::fprintf(stderr, "The window, the device or the sample data did not open\n");
        return 1;
    }
    const auto map = brns::build_server_map(client.assets, map_name);
    if (!map) return 1;
    std::printf("# a %d-soldier Team Deathmatch on %s at %dx%d on %s, vsync off\n", soldiers, map_name, width, height,
                client.device.adapter_name.c_str());

    const char* picture = argc > 2 ? argv[2] : nullptr;
    std::vector<double> load_seconds;
    std::vector<double> resident;
    bench::DeviceObjects made_before = client.device.objects();
    int failures = 0;
    for (int round = 0; round < matches; ++round) {
        {
            BenchMatch match(client, map, 3 + static_cast<uint64_t>(round));
            const double loaded = match.load();
            if (loaded < 0) {
                ++failures;
                continue;
            }
            load_seconds.push_back(loaded);
            if (round == 0) {
                measure_frames(match, loaded);
                if (picture) match.save_picture(picture);
            } else {
                for (int frame = 0; frame < frames_a_kept_match; ++frame)
                    match.frame(false);
            }
        }
        // The match has been left, as a player leaves it for the room.
        client.draw_room_frame();
        resident.push_back(bench::resident_megabytes());
        std::fprintf(stderr, "match %d: loaded in %.2f s, %.0f MB resident after it\n", round + 1, load_seconds.back(),
                     resident.back());
        std::fprintf(stderr, "  the heap holds %.1f MB in use\n", bench::heap_in_use_megabytes());
        print_objects(client.device.objects(), made_before);
        made_before = client.device.objects();
    }
    client.close();
    if (failures > 0 || resident.empty()) {
        std::fprintf(stderr, "%d of %d matches did not load\n", failures, matches);
        return 1;
    }
    std::printf("# loads of the later matches: %.2f s median\n",
                percentile(std::vector(load_seconds.begin() + 1, load_seconds.end()), 0.5));
    bench::print_row("client_rss_first_mb", resident.front(), "MB");
    bench::print_row("client_rss_last_mb", resident.back(), "MB");
    bench::print_row("client_rss_growth_mb", resident.back() - resident.front(), "MB");
    return 0;
}
