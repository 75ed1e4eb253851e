// The server's in-match messages and a recording's, as a loaded match world applies them: on the sample data's
// crossroad map, with a window and an OpenGL ES device of its own (so it needs a display), in any mode, live or played
// back. A world is loaded for each mode and way of playing that an input asks for, and kept while it is among the
// latest few; it is set back to the match's start before every input, as the recording player does before a seek.
//
// The first byte picks playback (its top bit) and the mode: its low four bits, or for a playback its lowest bit, teams
// or zombies. Then each step is a byte whose low two bits say what comes: a message applied at once, a message queued
// as the next frame takes them (from the Session, or from the recording player), a recording's message applied while
// seeking, or a frame of ((byte & 0x7f) >> 2) / 256 s, drawn when the byte's top bit is set. Only the first
// `most_draws` such frames of an input are drawn: a frame costs the software renderer under the sanitizers some 80 ms,
// so that an input of a hundred drawn frames would run past the time limit and find nothing that a few would not.
#include <chrono>
#include <map>
#include <memory>
#include <thread>
#include <utility>

#include "Common/Rules/Forces.h"
#include "Common/Rules/Modes.h"
#include "Common/Rules/Weapons.h"
#include "Engine/Core/Clock.h"
#include "Engine/Gfx/Device.h"
#include "Game/Render/FramePipe.h"
#include "Game/Session/Session.h"
#include "Game/World/GameWorld.h"
#include "Tests/Fuzz/FuzzInput.h"
#include "Tests/Support/WorldRig.h"

namespace {

using namespace brn;

constexpr int width = 320;
constexpr int height = 180;
constexpr double load_limit_seconds = 120;
constexpr int most_draws = 16;

enum class Step : uint8_t { apply, queue, seek, frame };

// What every world is handed; made once.
struct Services : test::WorldRig {
    Services() : WorldRig(eng::DeviceKind::gles, {width, height}) {}

    FrameSettings frame_settings{.width = width, .height = height};
};

// Some hundred megabytes each: the least recently used goes when more would be loaded. There are no more than this
// many: a recording plays back in a mode with teams or in the zombies' mode, which differ in what the world does.
constexpr size_t most_worlds = game_mode_count + 2;
constexpr GameMode playback_modes[] = {GameMode::team_battle, GameMode::horror};

struct LoadedWorld {
    std::unique_ptr<GameWorld> world;
    uint64_t used = 0;
};

Services* services = nullptr;
std::map<std::pair<int, bool>, LoadedWorld> worlds;
uint64_t inputs = 0;

uint16_t weapon(const char* name) {
    const WeaponDef* found = weapon_by_name(name);
    return found ? found->id : no_weapon;
}

// The own soldier (1) and three others, two a side, with the usual guns and grenades.
proto::MatchStart match_start(GameMode mode) {
    proto::MatchStart start;
    start.settings.map = "crossroad";
    start.settings.mode = mode;
    start.settings.minutes = 10;
    start.soldier = 1;
    start.seed = 1234;
    for (uint32_t id = 1; id <= 4; ++id) {
        proto::MatchSoldier soldier;
        soldier.soldier = id;
        soldier.name = "soldier" + std::to_string(id);
        soldier.side = id % 2 ? Side::red : Side::blue;
        soldier.force = base_forces().front().id;
        soldier.loadout = {weapon("ak74"), weapon("glock23"), weapon("m9"), weapon("m67"), no_weapon, no_weapon};
        start.soldiers.push_back(soldier);
    }
    return start;
}

void frame(GameWorld& world, float dt, bool draw) {
    Services& s = *services;
    s.clock.advance(s.clock.now + dt);
    world.update(dt);
    if (!draw) return;
    const float clear[4] = {0, 0, 0, 1};
    s.device->begin_frame(clear);
    s.frame_pipe.begin_frame(s.frame_settings, clear);
    world.draw_world();
    s.frame_pipe.end_frame();
    s.device->present();
}

// Null when the world could not be loaded.
GameWorld* world_for(GameMode mode, bool playback) {
    const std::pair<int, bool> key{static_cast<int>(mode), playback};
    if (!worlds.contains(key) && worlds.size() >= most_worlds) {
        auto oldest = worlds.begin();
        for (auto it = worlds.begin(); it != worlds.end(); ++it) {
            if (it->second.used < oldest->second.used) oldest = it;
        }
        worlds.erase(oldest);
    }
    LoadedWorld& loaded = worlds[key];
    loaded.used = ++inputs;
    std::unique_ptr<GameWorld>& slot = loaded.world;
    if (!slot) {
        Services& s = *services;
        slot = std::make_unique<GameWorld>(s.services());
        if (playback) {
            slot->start_replay(match_start(mode));
        } else {
            slot->start(match_start(mode));
        }
        const double began = eng::now_seconds();
        while (!slot->ready() && !slot->load_failed() && eng::now_seconds() - began < load_limit_seconds) {
            frame(*slot, 0.016f, false);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    return slot->ready() ? slot.get() : nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    services = new Services;
    if (!services->open(BRANNOCH_SAMPLE_DATA, "Fuzz")) abort();
    services->clock.advance(eng::now_seconds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input input(data, size);
    const uint8_t choice = input.byte();
    const bool playback = choice & 0x80;
    const auto mode = playback ? playback_modes[choice & 1] : static_cast<GameMode>((choice & 15) % game_mode_count);
    GameWorld* world = world_for(mode, playback);
    if (!world) return 0;
    world->reset_for_seek();
    services->session.match.match_queue.clear();
    int draws_left = most_draws;
    while (!input.empty()) {
        const uint8_t how = input.byte();
        switch (static_cast<Step>(how & 3)) {
            case Step::apply: world->on_message(input.piece()); break;
            case Step::queue: {
                const auto message = input.piece();
                if (playback) {
                    world->push_replay_message(message, false);
                } else {
                    services->session.match.match_queue.push_back(
                        {eng::Bytes(message.begin(), message.end()), services->clock.now});
                }
                break;
            }
            case Step::seek: world->push_replay_message(input.piece(), true); break;
            case Step::frame: {
                const bool draw = (how & 0x80) && draws_left > 0;
                draws_left -= draw ? 1 : 0;
                frame(*world, static_cast<float>((how & 0x7f) >> 2) / 256, draw);
                break;
            }
        }
    }
    return 0;
}
