// settings.cfg: what is read from it, what is written to it, and what becomes of a damaged one.
#include <gtest/gtest.h>

#include "Engine/Core/Files.h"
#include "Engine/Core/Ini.h"
#include "Engine/Platform/PadState.h"
#include "Game/Settings/Settings.h"
#include "Tests/Support/LogCapture.h"

namespace brn {
namespace {

class SettingsFileTest : public testing::Test {
protected:
    // Replaces the whole file, so settings from an earlier call in the same test do not carry
    // over.
    Settings loaded(std::string_view text) {
        eng::write_text_file(path, text);
        Settings settings;
        settings.load(path);
        return settings;
    }

    std::string saved(const Settings& settings) {
        EXPECT_TRUE(settings.save(path));
        return eng::read_text_file(path).value_or("");
    }

    // The fallback text tells a key that was not written from one written with an empty value:
    // "account" comes back as "", while "plas" comes back as "(no line)".
    std::string saved_value(const Settings& settings, std::string_view key) {
        eng::ini::Document document;
        EXPECT_TRUE(eng::ini::parse(saved(settings), document));
        return document.default_section().get_string(key, "(no line)");
    }

    // Has to stay above path, which is built from it when the fixture is made.
    test::TempFolder folder;
    std::filesystem::path path = folder / "settings.cfg";
};

// Each case goes through a load and a save, and the written line shows what the load made of the
// text. A number out of range moves to the nearest limit (width 100 becomes 640, an infinite
// sensitivity 10.00), while text that is no number, and nan, leave the default. Some keys depend
// on others: full_width alone gives 0, and account is dropped when remember is off. Keys under a
// [video] heading are not read.
TEST_F(SettingsFileTest, ValuesAreBroughtIntoRangeAndNonsenseKeepsTheDefault) {
    struct Case {
        const char* file;
        const char* key;
        const char* written_back;
    };
    // Lists lose their bad entries and keep the rest: favourites "5, 0, abc, 7x" gives "5, 7". A
    // crosshair line with only five values is ignored as a whole, while a full one has each number
    // limited, such as 99 to 40.0 and 300 to 255. In touch_layout, fire's 7 becomes 1.0000; a
    // negative position for aim turns both its coordinates to -1, and its size of 3 becomes 2.00.
    // Entries with a missing or unreadable number are dropped.
    const Case cases[] = {
        {"WIDTH = 100", "width", "640"},
        {"width = abc", "width", "1600"},
        {"[video]\nwidth = 800", "width", "1600"},
        {"full_width = 1920", "full_width", "0"},
        {"full_width = 1920\nfull_height = 1080", "full_height", "1080"},
        {"renderer = DX11", "renderer", "dx11"},
        {"renderer = vulkan", "renderer", "auto"},
        {"display = BORDERLESS", "display", "borderless"},
        {"display = fullscreen", "display", "windowed"},
        {"antialiasing = 3", "antialiasing", "2"},
        {"texture_filter = -2147483648", "texture_filter", "1"},
        {"fov = nan", "fov", "80"},
        {"sensitivity = inf", "sensitivity", "10.00"},
        {"voice_mode = 7", "voice_mode", "2"},
        {"voice_threshold = 0", "voice_threshold", "0.010"},
        {"viewmodel_fov = 70", "viewmodel_fov", "56.0"},
        {"viewmodel_fov = 30\nview_framing = 2", "viewmodel_fov", "40.0"},
        {"account = ada\nremember = no", "account", ""},
        {"servers = Home @ 10.0.0.5:27240, lan, gone@", "servers", "Home@10.0.0.5:27240, lan@lan"},
        {"favourites = 5, 0, abc, 7x", "favourites", "5, 7"},
        {"plas =", "plas", "(no line)"},
        {"", "autotest_pass", "(no line)"},
        {"unknown = 1", "unknown", "(no line)"},
        {"fidelity_vignette = 0.5", "fidelity_vignette", "(no line)"},
        {"fidelity = true\nfidelity_shade = 7", "fidelity_shade", "3"},
        {"crosshair = 1 1 20 2 3", "crosshair", "1 1 9.0 2.0 3.0 0 1.8 0 4.0 1 1 120 255 90 230"},
        {"crosshair = 0 1 99 20 -5 0 0.1 0 4 2 0 300 -2 90 10", "crosshair",
         "1 1 40.0 8.0 0.0 0 0.5 0 4.0 1 0 255 0 90 60"},
        {"bind_shoot = mouse2", "bind_shoot", "MOUSE2"},
        {"bind_shoot = NOPE", "bind_shoot", "MOUSE1"},
        {"bind_shoot = none", "bind_shoot", "NONE"},
        {"pad_jump = guide", "pad_jump", "A"},
        {"pad_curve = LINEAR", "pad_curve", "linear"},
        {"pad_curve = wavy", "pad_curve", "smooth"},
        {"touch_layout = fire:0.5:7:1, Jump:0.1:0.1:1, aim:-0.2:0.3:3, use:1:1, chat:a:1:1", "touch_layout",
         "fire:0.5000:1.0000:1.00, aim:-1.0000:-1.0000:2.00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(saved_value(loaded(c.file), c.key), c.written_back) << c.file;
    }
}

TEST_F(SettingsFileTest, WhatIsSavedIsLoaded) {
    EXPECT_TRUE(loaded(saved({})) == Settings());

    Settings changed;
    changed.renderer = Renderer::opengl;
    changed.aspect = 5;
    changed.scaling = Scaling::bars;
    changed.shadows = Shadows::off;
    changed.radio_voice = RadioVoice::korean;
    changed.fidelity_found = true;
    changed.fidelity_settings = fidelity_preset_settings(2);
    changed.voice_muted = {"Loud One", "echo"};
    // Outer spaces, quotes, # and ; mean something in many ini files, so this shows that the
    // writer protects them and the reader gives them back.
    changed.macros[9] = " go #1; \"now\" ";
    changed.crosshair = apply_crosshair_preset({}, 2);
    changed.keys[index_of(Action::use)] = 95;
    changed.pad_buttons[index_of(Action::spray)] = eng::pad::left_trigger;
    changed.touch.touch_layout[index_of(TouchControl::stick)] = {0.25f, 0.75f, 1.5f};
    // Commas and @ divide the entries of the servers line, so a name and an address that hold them
    // must not break it apart when it is read.
    changed.add_server("Mine, @home", " 10.0.0.5,:27240 ");
    // The largest 64-bit value would be lost if ids were read as signed numbers or as doubles.
    changed.recent = {UINT64_MAX, 3};
    changed.data = "C:\\Games\\Quorvale #2\\";
    changed.autotest_pass = "other";
    EXPECT_TRUE(loaded(saved(changed)) == changed) << saved(changed);
    // The tenth macro is written under the digit 0, not under 10 or its index 9.
    EXPECT_EQ(saved_value(changed, "macro_0"), changed.macros[9]);
}

// Catches a key that is tied to another key's field.
TEST_F(SettingsFileTest, EachKeyChangesItsOwnSettingAlone) {
    // The fidelity lines are written only when fidelity_found is set, so it is on here to bring
    // their keys into the loop. The key itself is passed over, as changing it would take those
    // other lines away.
    const Settings found{.fidelity_found = true};
    eng::ini::Document defaults;
    ASSERT_TRUE(eng::ini::parse(saved(found), defaults));
    for (const auto& [key, value] : defaults.default_section().entries) {
        if (key == "fidelity_found") continue;
        eng::ini::Document edited = defaults;
        // Turns a switch over and sets anything else to 0. The load may still limit or refuse that
        // 0, which does no harm here.
        edited.section("").set(key, value == "true" ? "false" : value == "false" ? "true" : "0");
        eng::ini::Document rewritten;
        ASSERT_TRUE(eng::ini::parse(saved(loaded(edited.dump())), rewritten));
        // With the edited line put back, any difference that remains was made in some other line.
        rewritten.section("").set(key, value);
        EXPECT_EQ(rewritten.dump(), defaults.dump()) << key;
    }
}

TEST_F(SettingsFileTest, TheFileHasItsHeadingAndWindowsLineEnds) {
    EXPECT_TRUE(saved({}).starts_with("# Brannoch settings (written by the game)\nrenderer = auto\r\ndisplay = "));
}

TEST_F(SettingsFileTest, ADamagedFileIsKeptBeforeItIsReplaced) {
    const test::LogCapture log;
    const std::string damaged = "width = 800\nthis is no setting\n";
    const Settings settings = loaded(damaged);
    // The width line is sound, yet it is not taken: one unreadable line leaves the whole file
    // unused, so the default of 1600 stands.
    EXPECT_EQ(settings.width, 1600);
    EXPECT_TRUE(log.contains("settings.cfg: "));

    // While the copy cannot be made, the file is not replaced.
    const std::filesystem::path copy = folder / "settings.cfg.bad";
    // Writing a file below this path makes the path a folder with something in it, so the copy
    // cannot be put there. save must then return false and leave the damaged text as it was.
    eng::write_text_file(copy / "in the way", "x");
    EXPECT_FALSE(settings.save(path));
    EXPECT_EQ(eng::read_text_file(path), damaged);
    std::filesystem::remove_all(copy);

    // The first save copies the damaged file and replaces it. The second finds a good file and
    // must not copy that over the damaged text.
    saved(settings);
    saved(settings);
    EXPECT_EQ(eng::read_text_file(copy), damaged);
}

}  // namespace
}  // namespace brn
