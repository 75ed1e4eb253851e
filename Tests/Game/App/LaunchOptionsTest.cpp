// The command line as start-up reads it, the order in which the back ends are tried, and the line of a restart.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/Files.h"
#include "Game/App/LaunchOptions.h"

namespace brn {
namespace {

using eng::DeviceKind;

// Checks the command line in both directions. read_command_line turns arguments into
// LaunchOptions, try_order turns the back end asked for into the list to try, and
// restart_arguments turns options into the arguments of a new instance. The last test joins the
// two ends by reading a restart's arguments again, so a renderer's name must be written just as it
// is read.
TEST(LaunchOptions, ReadTheCommandLineTheWayStartUpDoes) {
    // An option that takes a value swallows the next argument whatever it is, while an unknown one
    // swallows nothing. With no argument left the value is empty, so a lone "--spot" gives 0,
    // which differs from the -1 of no "--spot" at all. Numbers out of range are raised to the
    // lowest allowed: "--lag -5" gives 0 and "--expect 0" gives 1.
    const struct {
        std::vector<std::string> arguments;
        // A predicate rather than an expected LaunchOptions, so that a case names just the fields
        // it is about.
        std::function<bool(const LaunchOptions&)> holds;
        const char* what;
    } cases[] = {
        {{},
         [](const LaunchOptions& o) {
             // With no renderer named, asked_kind is empty, which is not the same as
             // DeviceKind::automatic.
             return !o.asked_kind && o.window_width == 0 && o.test.expect == 1 && o.test.spot == -1 &&
                    o.shot_frames == 90 && o.angle_backend == "opengl" && !o.test_run();
         },
         "no arguments leave the defaults"},
        {{"--d3d11", "--opengl"},
         [](const LaunchOptions& o) { return o.asked_kind == DeviceKind::gles; },
         "the last renderer wins"},
        {{"--gles"}, [](const LaunchOptions& o) { return o.asked_kind == DeviceKind::gles; }, "--gles is --opengl"},
        {{"--d3d12"}, [](const LaunchOptions& o) { return o.asked_kind == DeviceKind::d3d12; }, "Direct3D 12"},
        {{"--expect", "0"}, [](const LaunchOptions& o) { return o.test.expect == 1; }, "at least one soldier"},
        {{"--lag", "-5"}, [](const LaunchOptions& o) { return o.lag_ms == 0; }, "no negative lag"},
        {{"--spot"}, [](const LaunchOptions& o) { return o.test.spot == 0; }, "a value-less last option reads empty"},
        {{"--size", "1280x720"},
         [](const LaunchOptions& o) { return o.window_width == 1280 && o.window_height == 720; },
         "a whole size"},
        {{"--size", "1280"},
         [](const LaunchOptions& o) { return o.window_width == 1280 && o.window_height == 0; },
         "a width alone leaves the height to the settings"},
        {{"--size", "big", "--quick"},
         [](const LaunchOptions& o) { return o.window_width == 0 && o.test.quick; },
         "a size that does not read"},
        {{"--watch"}, [](const LaunchOptions& o) { return o.test.watch && o.test.join; }, "watching joins"},
        {{"--shot", "a.png"},
         [](const LaunchOptions& o) { return o.test_run() && o.autotest.empty(); },
         "a picture alone makes a test run"},
        {{"--nope", "--quick"},
         [](const LaunchOptions& o) { return o.test.quick; },
         "an unknown argument takes no value"},
        {{"--QUICK", "--Data", "x"},
         [](const LaunchOptions& o) { return !o.test.quick && o.data_folder.empty(); },
         "names are compared exactly"},
        {{"--user", "--quick"},
         [](const LaunchOptions& o) { return o.test.user == "--quick" && !o.test.quick; },
         "a value is the next argument, whatever it says"},
        {{"--stand", "1,2"}, [](const LaunchOptions& o) { return !o.test.stand_given; }, "two numbers are no place"},
        {{"--stand", "1,2,3"},
         [](const LaunchOptions& o) { return o.test.stand_given && o.test.stand[2] == 3 && o.test.stand[3] == 0; },
         "three numbers are"},
        {{"--settings", "my.cfg", "--spot-yaw", "12.5"},
         [](const LaunchOptions& o) { return o.settings_given() && o.test.spot_yaw == 12.5f; },
         "two with values"},
        {{"--lag", "10", "--lag", "20"},
         [](const LaunchOptions& o) { return o.lag_ms == 20; },
         "a later option overwrites"},
    };
    for (const auto& [arguments, holds, what] : cases) {
        EXPECT_TRUE(holds(read_command_line(arguments))) << what;
    }
}

// After the one asked for, the others follow in the order d3d12, d3d11, gles: asking for gles
// gives gles, d3d12, d3d11. Since automatic stands for d3d12, d3d12 is not listed a second time
// behind it.
TEST(LaunchOptions, TheAskedBackEndComesFirstAndAutomaticCountsAsDirect3D12) {
    const struct {
        DeviceKind asked;
        std::vector<DeviceKind> order;
    } cases[] = {
        {DeviceKind::automatic, {DeviceKind::automatic, DeviceKind::d3d11, DeviceKind::gles}},
        {DeviceKind::d3d11, {DeviceKind::d3d11, DeviceKind::d3d12, DeviceKind::gles}},
        {DeviceKind::d3d12, {DeviceKind::d3d12, DeviceKind::d3d11, DeviceKind::gles}},
        {DeviceKind::gles, {DeviceKind::gles, DeviceKind::d3d12, DeviceKind::d3d11}},
    };
    for (const auto& [asked, order] : cases) {
        EXPECT_EQ(try_order(asked), order) << static_cast<int>(asked);
    }
    // Both arguments name a renderer, so asked_kind holds a value and may be dereferenced below.
    // The later one wins, and gles must lead the order.
    const std::vector<std::string> last = {"--d3d11", "--opengl"};
    EXPECT_EQ(try_order(*read_command_line(last).asked_kind).front(), DeviceKind::gles);
}

// A folder as the new instance gets it: absolute, and one argument however it ends.
std::filesystem::path as_passed(const std::string& argument) {
    EXPECT_TRUE(eng::path_from_utf8(argument).is_absolute()) << argument;
    // Normalising works on the text alone, without the disk. It makes "data/." and "data/" equal
    // but keeps "data" apart from them, so the exact ending is left open while a closing separator
    // still counts.
    return eng::path_from_utf8(argument).lexically_normal();
}

TEST(LaunchOptions, ARestartNamesTheSameFilesWhereverItStarts) {
    // Relative paths are meant from this process's current folder, which a new instance need not
    // share; hence the absolute paths expected below.
    const std::filesystem::path here = std::filesystem::current_path();
    LaunchOptions options;
    options.data_folder = "Quorvale/data/";
    std::vector<std::string> arguments = restart_arguments(options, Renderer::automatic);
    // ASSERT, not EXPECT: the lines below index into the vector, and a shorter one must end the
    // test first.
    ASSERT_EQ(arguments.size(), 3U);
    EXPECT_EQ(arguments[0], "--data");
    EXPECT_EQ(as_passed(arguments[1]), (here / "Quorvale/data/").lexically_normal());
    EXPECT_EQ(arguments[2], "--restarted") << "automatic adds no renderer";

    options.settings_file = "test.cfg";
    options.plas_url = "https://plas.test/";
    arguments = restart_arguments(options, Renderer::direct3d11);
    // Three options with their values make six, then "--restarted" and the renderer. data_folder
    // is still set from above, so "--data" and its path keep the first two places.
    ASSERT_EQ(arguments.size(), 8U);
    EXPECT_EQ(arguments[2], "--settings");
    EXPECT_EQ(as_passed(arguments[3]), (here / "test.cfg").lexically_normal());
    // From the fifth argument on there are no file paths, so the texts can be compared word for
    // word.
    EXPECT_EQ(std::vector(arguments.begin() + 4, arguments.end()),
              (std::vector<std::string>{"--plas", "https://plas.test/", "--restarted", "--d3d11"}));
    for (const auto& [renderer, last] : {std::pair{Renderer::direct3d12, "--d3d12"}, {Renderer::opengl, "--opengl"}}) {
        EXPECT_EQ(restart_arguments(options, renderer).back(), last);
        // The full round trip: the renderer must survive being written and read, with the values
        // of "--data", "--settings" and "--plas" standing before it.
        EXPECT_EQ(device_kind_of(renderer), read_command_line(restart_arguments(options, renderer)).asked_kind);
    }
}

}  // namespace
}  // namespace brn
