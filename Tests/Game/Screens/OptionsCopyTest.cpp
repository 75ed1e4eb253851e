// The options window's copy: what opening it shows, what Cancel and Confirm leave behind, and the defaults button.
#include <gtest/gtest.h>

#include "Engine/Core/Files.h"
#include "Engine/Platform/KeyCodes.h"
#include "Engine/Platform/PadState.h"
#include "Game/Screens/Options/OptionsCopy.h"
#include "Tests/Support/TempFolder.h"

namespace brn {
namespace {

// A change on every page of the window.
void change_every_page(Settings& copy) {
    // Values here should differ from the defaults. An equal one would pass the checks on resetting
    // and confirming even if its field were skipped.
    copy.renderer = Renderer::opengl;
    copy.display = true;
    copy.full_width = 1280;
    copy.full_height = 720;
    copy.antialiasing = 4;
    copy.shadows = Shadows::feet;
    copy.music_volume = 0.25f;
    copy.voice_mode = VoiceMode::activation;
    copy.always_run = false;
    copy.sharp_ui = false;
    copy.crosshair = apply_crosshair_preset(copy.crosshair, 3);
    copy.crosshair.red = 255;
    copy.fidelity = true;
    // This records that the fidelity page has been discovered, apart from whether the feature is
    // switched on.
    copy.fidelity_found = true;
    copy.fidelity_settings = apply_fidelity_preset(copy.fidelity_settings, 2);
    copy.keys[index_of(Action::jump)] = 'J';
    copy.sensitivity = 2.5f;
    copy.pad_buttons[index_of(Action::reload)] = eng::pad::y;
    copy.pad_swap_sticks = true;
    copy.macros[9] = "Hold the bridge";
    copy.global_chat = false;
}

TEST(OptionsCopyTest, OpeningTakesAFreshCopyAndKeepsOrChoosesThePage) {
    OptionsState options;
    Settings in_force;
    in_force.fov = 95;

    // The last two arguments are the group and the tab within it, counted from 0; -1 keeps what
    // was shown before.
    open_options(options, in_force, 0, 3);
    EXPECT_TRUE(options.open);
    EXPECT_EQ(options.group, OptionsGroup::system);
    EXPECT_EQ(options.system_tab, 3);
    EXPECT_EQ(options.edited, in_force);

    // Leftovers of an earlier visit: an unsaved edit, a key waiting to be captured and a count of
    // clicks. Opening again has to clear them, while the page stays.
    options.edited.fov = 60;
    options.key_capture = 4;
    options.heading_clicks = 5;
    options.open = false;
    open_options(options, in_force, -1, -1);
    EXPECT_EQ(options.group, OptionsGroup::system);
    EXPECT_EQ(options.system_tab, 3);
    EXPECT_EQ(options.edited.fov, 95);
    EXPECT_EQ(options.key_capture, -1);
    EXPECT_EQ(options.heading_clicks, 0);

    // Each group remembers its own tab, so going to the controls does not move the system page
    // from tab 3.
    open_options(options, in_force, 1, 0);
    EXPECT_EQ(options.group, OptionsGroup::controls);
    EXPECT_EQ(options.controls_tab, 0);
    EXPECT_EQ(options.system_tab, 3);
}

TEST(OptionsCopyTest, CancelLeavesTheFileAsItWasAndConfirmKeepsEveryPage) {
    test::TempFolder folder;
    const std::filesystem::path path = folder / "settings.cfg";
    Settings written;
    written.width = 1280;
    written.height = 800;
    written.macros[0] = "Go, go";
    ASSERT_TRUE(written.save(path));
    // Read before anything is loaded. The comparison below is by text, so loading and saving
    // unchanged settings must give the same file to the letter.
    const std::optional<std::string> before = eng::read_text_file(path);

    Settings in_force;
    in_force.load(path);
    OptionsState options;
    open_options(options, in_force, -1, -1);
    change_every_page(options.edited);
    // Taken before confirming, so the comparisons do not depend on what confirming does to the
    // window's state.
    const Settings edited = options.edited;

    // Cancel throws the copy away: what is saved on the way out is the file as it was.
    ASSERT_TRUE(in_force.save(path));
    EXPECT_EQ(eng::read_text_file(path), before);

    EXPECT_TRUE(confirm_copy(options, in_force));
    EXPECT_EQ(in_force, edited);
    ASSERT_TRUE(in_force.save(path));
    // Starts from the defaults, so a field that is not written to the file, or not read back,
    // shows up as a difference.
    Settings reread;
    reread.load(path);
    EXPECT_EQ(reread, edited);
}

TEST(OptionsCopyTest, DefaultsPutBackOnlyTheirOwnGroup) {
    Settings copy;
    change_every_page(copy);
    // These three belong to none of the groups reset below and have to come through unchanged.
    copy.voice = false;
    copy.voice_volume = 0.5f;
    copy.remember = false;
    const Settings changed = copy;

    // The same copy goes through the three resets in turn, so each step also shows what the
    // earlier ones left alone.
    reset_group_defaults(copy, OptionsGroup::system);
    const Settings fresh;
    EXPECT_EQ(copy.renderer, fresh.renderer);
    EXPECT_EQ(copy.full_width, 0);
    EXPECT_EQ(copy.crosshair, fresh.crosshair);
    EXPECT_EQ(copy.music_volume, fresh.music_volume);
    EXPECT_TRUE(copy.sharp_ui);
    EXPECT_FALSE(copy.fidelity);
    // Having found the page outlasts the reset, so its tab does not disappear when the defaults
    // are put back; only the switch and its settings return.
    EXPECT_TRUE(copy.fidelity_found);
    EXPECT_EQ(copy.fidelity_settings, fresh.fidelity_settings);
    // Voice chat, the account and the other groups stay.
    EXPECT_FALSE(copy.voice);
    EXPECT_EQ(copy.voice_volume, 0.5f);
    // The voice mode is edited in this window and still stays, unlike the music volume.
    EXPECT_EQ(copy.voice_mode, VoiceMode::activation);
    EXPECT_FALSE(copy.remember);
    EXPECT_EQ(copy.keys, changed.keys);
    EXPECT_EQ(copy.macros, changed.macros);

    reset_group_defaults(copy, OptionsGroup::controls);
    EXPECT_EQ(copy.keys, default_keys());
    EXPECT_EQ(copy.pad_buttons, default_pad_buttons());
    EXPECT_FALSE(copy.pad_swap_sticks);
    EXPECT_EQ(copy.sensitivity, 1);
    // The macros have a reset of their own and are still the changed ones here.
    EXPECT_EQ(copy.macros, changed.macros);

    reset_group_defaults(copy, OptionsGroup::macro);
    EXPECT_TRUE(copy.macros[9].empty());
    EXPECT_TRUE(copy.global_chat);
    EXPECT_FALSE(copy.voice);
}

TEST(OptionsCopyTest, FidelityIsATabOnlyOnceFound) {
    Settings copy;
    // The five ordinary system tabs; the fidelity page adds the sixth once it has been found.
    EXPECT_EQ(system_tab_count(copy), 5);
    copy.fidelity_found = true;
    EXPECT_EQ(system_tab_count(copy), 6);
}

}  // namespace
}  // namespace brn
