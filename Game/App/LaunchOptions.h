// The command line as one record.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Engine/Gfx/DeviceKind.h"
#include "Game/Settings/Choices.h"

namespace brn {

// What only the built-in test run reads. Each field is named for its option.
struct TestOptions {
    // The scenarios.
    bool modes = false;
    bool movement = false;
    bool killmarks = false;
    bool social = false;
    bool shop = false;
    bool wear = false;
    bool knife = false;
    bool hitreg = false;
    bool throws = false;
    bool games = false;
    bool cannon = false;
    bool training = false;

    // Variations of the main walk.
    bool quick = false;
    bool pad_test = false;
    bool packs = false;
    bool join = false;
    bool watch = false;
    bool view_glow = false;
    int expect = 1;
    bool stand_given = false;
    std::array<float, 5> stand{};  // x, y, z, yaw, pitch
    int spot = -1;
    float spot_yaw = 0;
    float spot_wall = 0;
    bool spot_sun = false;
    bool spot_shadow = false;
    bool spot_water = false;

    std::string map;
    std::string daytime;
    std::string weapon;
    std::string user;
    std::string pass;
    std::string server;
};

struct LaunchOptions {
    std::filesystem::path data_folder;
    std::optional<std::filesystem::path> settings_file;
    std::string plas_url;
    bool console = false;
    bool restarted = false;

    std::optional<eng::DeviceKind> asked_kind;
    bool d3d_debug = false;
    bool warp = false;
    std::string angle_backend = "opengl";
    int window_width = 0;
    int window_height = 0;
    int picture_width = 0;
    int picture_height = 0;
    bool bars = false;

    int lag_ms = 0;
    std::string pose;
    bool voice_tone = false;
    bool voice_talk = false;
    bool voice_bursts = false;

    std::string shot;
    int shot_frames = 90;
    std::string autotest;
    TestOptions test;

    // Filled by start-up.
    std::filesystem::path content_folder;
    eng::DeviceKind device_kind = eng::DeviceKind::automatic;  // of the present try
    std::string first_failure;

    // A test run asks the player nothing, makes no sound and leaves the player's own files alone.
    bool test_run() const { return !shot.empty() || !autotest.empty(); }
    bool settings_given() const { return settings_file.has_value(); }
};

// Unknown arguments are ignored, and a later option overrules an earlier one.
LaunchOptions read_command_line(std::span<const std::string> arguments);

// The command line that starts the game again on the same files with another renderer.
std::vector<std::string> restart_arguments(const LaunchOptions& options, Renderer renderer);

eng::DeviceKind device_kind_of(Renderer renderer);

// The asked kind, then the others. Automatic tries Direct3D 12 by itself.
std::vector<eng::DeviceKind> try_order(eng::DeviceKind asked);

}  // namespace brn
