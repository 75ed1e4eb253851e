/*
 * Turns the command line into one record by looking each argument up in tables that tie an
 * option's name to the field it sets. Switches stand alone, while text options and those with a
 * reader take the next argument as their value. The same renderer table is used in reverse to
 * build the arguments for a restart, so what is written there can be read back. The file also
 * decides in which order graphics devices are tried.
 */
#include "Game/App/LaunchOptions.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "Engine/Core/Files.h"

namespace brn {
namespace {

using eng::DeviceKind;

// A row pairs an option's name with a pointer to the member it fills, so a new plain option needs
// only a field and a row.
template <class Record, class Value>
struct Option {
    std::string_view name;
    Value Record::*field;
};

constexpr Option<LaunchOptions, bool> flags[] = {
    {"--console", &LaunchOptions::console},
    {"--restarted", &LaunchOptions::restarted},
    {"--d3ddebug", &LaunchOptions::d3d_debug},
    {"--warp", &LaunchOptions::warp},
    {"--bars", &LaunchOptions::bars},
    {"--voice-tone", &LaunchOptions::voice_tone},
    {"--voice-talk", &LaunchOptions::voice_talk},
    {"--voice-bursts", &LaunchOptions::voice_bursts},
};

// These take the next argument as it stands, even if it looks like an option: "--pose --warp" sets
// the pose to "--warp" and leaves warp off.
constexpr Option<LaunchOptions, std::string> texts[] = {
    {"--plas", &LaunchOptions::plas_url}, {"--angle", &LaunchOptions::angle_backend}, {"--pose", &LaunchOptions::pose},
    {"--shot", &LaunchOptions::shot},     {"--autotest", &LaunchOptions::autotest},
};

// Same scheme as the tables above, but the fields belong to the nested test record.
constexpr Option<TestOptions, bool> test_flags[] = {
    {"--modes", &TestOptions::modes},
    {"--movement", &TestOptions::movement},
    {"--killmarks", &TestOptions::killmarks},
    {"--social", &TestOptions::social},
    {"--shop", &TestOptions::shop},
    {"--wear", &TestOptions::wear},
    {"--knife", &TestOptions::knife},
    {"--hitreg", &TestOptions::hitreg},
    {"--throws", &TestOptions::throws},
    {"--games", &TestOptions::games},
    {"--cannon", &TestOptions::cannon},
    {"--training", &TestOptions::training},
    {"--quick", &TestOptions::quick},
    {"--pad-test", &TestOptions::pad_test},
    {"--packs", &TestOptions::packs},
    {"--join", &TestOptions::join},
    {"--watch", &TestOptions::watch},
    {"--view-glow", &TestOptions::view_glow},
    {"--spot-sun", &TestOptions::spot_sun},
    {"--spot-shadow", &TestOptions::spot_shadow},
    {"--spot-water", &TestOptions::spot_water},
};

constexpr Option<TestOptions, std::string> test_texts[] = {
    {"--map", &TestOptions::map},   {"--daytime", &TestOptions::daytime}, {"--weapon", &TestOptions::weapon},
    {"--user", &TestOptions::user}, {"--pass", &TestOptions::pass},       {"--server", &TestOptions::server},
};

// Order matters where two names share a renderer: restart_arguments takes the first match, so
// OpenGL is passed on as "--opengl" and never as "--gles".
constexpr struct {
    const char* name;
    Renderer renderer;
} renderer_switches[] = {{"--d3d12", Renderer::direct3d12},
                         {"--d3d11", Renderer::direct3d11},
                         {"--opengl", Renderer::opengl},
                         {"--gles", Renderer::opengl}};

int whole_number(const char* text) {
    // Text without leading digits gives 0, "12abc" gives 12, and a number too large for an int,
    // such as 99999999999, is held at INT_MAX.
    return static_cast<int>(std::clamp<long long>(std::strtoll(text, nullptr, 10), INT_MIN, INT_MAX));
}

// Options whose value needs reading.
constexpr struct {
    std::string_view name;
    // The value is never null, but it is empty when the option came last. A reader built on sscanf
    // then leaves its numbers as they were, and "1280" for a size sets only the width.
    void (*read)(const char* value, LaunchOptions& out);
} readers[] = {
    {"--data", [](const char* value, LaunchOptions& out) { out.data_folder = eng::path_from_utf8(value); }},
    {"--settings", [](const char* value, LaunchOptions& out) { out.settings_file = eng::path_from_utf8(value); }},
    {"--size",
     [](const char* value, LaunchOptions& out) { std::sscanf(value, "%dx%d", &out.window_width, &out.window_height); }},
    {"--picture", [](const char* value,
                     LaunchOptions& out) { std::sscanf(value, "%dx%d", &out.picture_width, &out.picture_height); }},
    {"--shot-frames", [](const char* value, LaunchOptions& out) { out.shot_frames = whole_number(value); }},
    {"--lag", [](const char* value, LaunchOptions& out) { out.lag_ms = std::max(0, whole_number(value)); }},
    {"--expect", [](const char* value, LaunchOptions& out) { out.test.expect = std::max(1, whole_number(value)); }},
    {"--spot", [](const char* value, LaunchOptions& out) { out.test.spot = whole_number(value); }},
    {"--spot-yaw", [](const char* value, LaunchOptions& out) { out.test.spot_yaw = std::strtof(value, nullptr); }},
    {"--spot-wall", [](const char* value, LaunchOptions& out) { out.test.spot_wall = std::strtof(value, nullptr); }},
    {"--stand",
     [](const char* value, LaunchOptions& out) {
         auto& [x, y, z, yaw, pitch] = out.test.stand;
         // Three numbers are enough: "1,2,3" sets the position and leaves yaw and pitch as they
         // were. With "1,2" the first two are still written, but the stand does not count as
         // given.
         out.test.stand_given = std::sscanf(value, "%f,%f,%f,%f,%f", &x, &y, &z, &yaw, &pitch) >= 3;
     }},
};

template <class Row, size_t Count>
const Row* find_row(const Row (&rows)[Count], std::string_view name) {
    // Compares through the name member, so one function serves every table whatever its row type;
    // the array's length is deduced.
    const Row* row = std::ranges::find(rows, name, &Row::name);
    return row == std::end(rows) ? nullptr : row;
}

// Answers whether the option took the value.
bool apply_option(std::string_view name, const std::string& value, LaunchOptions& out) {
    // Switches fall through to the final else and answer false, like unknown names, so the next
    // argument is read as an option in its own right.
    if (const auto* flag = find_row(flags, name)) out.*flag->field = true;
    if (const auto* flag = find_row(test_flags, name)) out.test.*flag->field = true;
    if (const auto* choice = find_row(renderer_switches, name)) out.asked_kind = device_kind_of(choice->renderer);

    if (const auto* text = find_row(texts, name)) {
        out.*text->field = value;
    } else if (const auto* test_text = find_row(test_texts, name)) {
        out.test.*test_text->field = value;
    } else if (const auto* reader = find_row(readers, name)) {
        reader->read(value.c_str(), out);
    } else {
        return false;
    }
    return true;
}

// The new instance starts in another working folder.
std::string absolute_text(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    // If no absolute form can be made, the path is passed on as it was given.
    return eng::path_to_utf8(error ? path : absolute);
}

}  // namespace

LaunchOptions read_command_line(std::span<const std::string> arguments) {
    LaunchOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        // A value that was taken is skipped. For {"--map", "a", "--quick"}, "a" is never looked up
        // as an option. A text option in last place receives an empty value.
        if (apply_option(arguments[i], i + 1 < arguments.size() ? arguments[i + 1] : "", options)) ++i;
    }
    // Done after the loop so that watching implies joining wherever the two options stand.
    options.test.join |= options.test.watch;
    return options;
}

std::vector<std::string> restart_arguments(const LaunchOptions& options, Renderer renderer) {
    // Only the data folder, the settings file and the service address are carried over, besides
    // the renderer; window size, test and voice options are not.
    std::vector<std::string> arguments = {"--data", absolute_text(options.data_folder)};
    if (options.settings_file) arguments.insert(arguments.end(), {"--settings", absolute_text(*options.settings_file)});
    if (!options.plas_url.empty()) arguments.insert(arguments.end(), {"--plas", options.plas_url});
    arguments.emplace_back("--restarted");
    // A renderer without a row adds no switch, which leaves the new instance's asked kind unset.
    for (const auto& choice : renderer_switches) {
        if (choice.renderer != renderer) continue;
        arguments.emplace_back(choice.name);
        break;
    }
    return arguments;
}

DeviceKind device_kind_of(Renderer renderer) {
    switch (renderer) {
        case Renderer::direct3d12: return DeviceKind::d3d12;
        case Renderer::direct3d11: return DeviceKind::d3d11;
        case Renderer::opengl: return DeviceKind::gles;
        default: return DeviceKind::automatic;
    }
}

std::vector<DeviceKind> try_order(DeviceKind asked) {
    // Automatic already covers Direct3D 12, so it is not tried twice: automatic gives {automatic,
    // d3d11, gles}, and gles gives {gles, d3d12, d3d11}.
    const DeviceKind covered = asked == DeviceKind::automatic ? DeviceKind::d3d12 : asked;
    std::vector<DeviceKind> order = {asked};
    for (const DeviceKind kind : {DeviceKind::d3d12, DeviceKind::d3d11, DeviceKind::gles}) {
        if (kind != covered) order.push_back(kind);
    }
    return order;
}

}  // namespace brn
