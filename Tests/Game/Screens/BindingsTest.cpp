// Binding actions to keys and pad buttons by pressing them.
#include <gtest/gtest.h>

#include "Engine/Platform/KeyCodes.h"
#include "Game/Screens/Options/Bindings.h"

namespace brn {
namespace {

// The wait handed to a press that ought to count. The tables also use 0.1, which is too early: a
// left click at 0.1 leaves the capture waiting, and the same click at 0.5 is bound.
constexpr double settled = 0.5;

// Key and pad tables are both indexed by action, so this one lookup serves either.
size_t at(Action action) {
    return index_of(action);
}

// A frame in which these keys went down.
eng::InputState pressed(std::initializer_list<int> codes) {
    eng::InputState input;
    for (const int code : codes) {
        // Mouse buttons share the number range of the keys, from mouse_left upward. The distance
        // from mouse_left gives the button, and anything below it, such as 'W', goes in as a key.
        if (code >= eng::key::mouse_left) {
            input.set_mouse_button(static_cast<eng::MouseButton>(code - eng::key::mouse_left), true);
        } else {
            input.set_key(code, true);
        }
    }
    return input;
}

TEST(BindingsTest, AKeyPressedWhileWaiting) {
    struct Case {
        const char* what;
        std::initializer_list<int> keys;
        double waited;
        Capture outcome;
        int bound;
    };
    // Read from the defaults, so the rows where nothing is bound expect jump to keep whatever key
    // it began with.
    const int jump_key = default_keys()[at(Action::jump)];
    // A shift row holds the plain code along with the code of its side, and the side is what gets
    // bound. The plain code alone keeps the capture waiting. Escape leaves the old key in place,
    // while backspace empties it.
    const Case cases[] = {
        {"the side of a shift", {eng::key::shift, eng::key::left_shift}, settled, Capture::bound, eng::key::left_shift},
        {"both shifts: the right",
         {eng::key::shift, eng::key::left_shift, eng::key::right_shift},
         settled,
         Capture::bound,
         eng::key::right_shift},
        {"a plain shift alone", {eng::key::shift}, settled, Capture::waiting, jump_key},
        {"the click that began it", {eng::key::mouse_left}, 0.1, Capture::waiting, jump_key},
        {"a click later", {eng::key::mouse_left}, settled, Capture::bound, eng::key::mouse_left},
        {"escape", {eng::key::escape}, settled, Capture::cancelled, jump_key},
        {"backspace", {eng::key::backspace}, settled, Capture::cleared, eng::key::none},
        {"nothing", {}, settled, Capture::waiting, jump_key},
    };
    for (const Case& test : cases) {
        // Each case starts from fresh defaults because capture_key writes into the table it is
        // given.
        KeyBindings keys = default_keys();
        EXPECT_EQ(capture_key(pressed(test.keys), test.waited, keys, at(Action::jump)), test.outcome) << test.what;
        EXPECT_EQ(keys[at(Action::jump)], test.bound) << test.what;
    }
}

TEST(BindingsTest, AKeyMovesFromTheActionThatHadIt) {
    KeyBindings keys = default_keys();
    EXPECT_EQ(capture_key(pressed({'W'}), settled, keys, at(Action::jump)), Capture::bound);
    EXPECT_EQ(keys[at(Action::jump)], 'W');
    // A key belongs to one action at a time: once jump takes W, go is left with none rather than
    // sharing it.
    EXPECT_EQ(keys[at(Action::go)], eng::key::none);

    // Last weapon is tapped and Drop held on one key: they share it, and nothing else does.
    keys = default_keys();
    ASSERT_EQ(keys[at(Action::drop_weapon)], 'F');
    // bind_key is called directly, with no wait or outcome to check. Last weapon joins drop on F
    // without emptying it, but reload, bound to F next, takes the key from both.
    bind_key(keys, at(Action::last_weapon), 'F');
    EXPECT_EQ(keys[at(Action::last_weapon)], 'F');
    EXPECT_EQ(keys[at(Action::drop_weapon)], 'F');
    bind_key(keys, at(Action::reload), 'F');
    EXPECT_EQ(keys[at(Action::last_weapon)], eng::key::none);
    EXPECT_EQ(keys[at(Action::drop_weapon)], eng::key::none);
}

TEST(BindingsTest, APadButtonPressedWhileWaiting) {
    eng::PadState pad;
    pad.connected = true;
    const eng::InputState no_keys;
    const uint32_t jump_button = default_pad_buttons()[at(Action::jump)];
    struct Case {
        const char* what;
        uint32_t button;
        double waited;
        bool connected;
        Capture outcome;
    };
    // None of these rows binds anything: start is passed over even after a full second, and a wait
    // of 6.5 with no button gives up. An unplugged pad cancels even though a button is named.
    const Case cases[] = {
        {"the menu button", eng::pad::start, 1, true, Capture::waiting},
        {"too soon", eng::pad::y, 0.1, true, Capture::waiting},
        {"left too long", eng::pad::none, 6.5, true, Capture::cancelled},
        {"unplugged", eng::pad::y, 1, false, Capture::cancelled},
    };
    for (const Case& test : cases) {
        PadBindings buttons = default_pad_buttons();
        pad.connected = test.connected;
        EXPECT_EQ(capture_pad_button(no_keys, pad, test.button, test.waited, buttons, at(Action::jump)), test.outcome)
            << test.what;
        EXPECT_EQ(buttons[at(Action::jump)], jump_button) << test.what;
    }

    // The last row of the loop left the pad unplugged, which would cancel every capture below.
    pad.connected = true;
    PadBindings buttons = default_pad_buttons();
    ASSERT_EQ(buttons[at(Action::jump)], eng::pad::a);
    EXPECT_EQ(capture_pad_button(no_keys, pad, eng::pad::a, 1, buttons, at(Action::reload)), Capture::bound);
    EXPECT_EQ(buttons[at(Action::reload)], eng::pad::a);
    EXPECT_EQ(buttons[at(Action::jump)], eng::pad::none);
    // The table carries over from the capture above, where reload took A and left jump empty. Jump
    // now takes the left trigger, and zoom loses it by the same rule of one owner.
    EXPECT_EQ(capture_pad_button(no_keys, pad, eng::pad::left_trigger, 1, buttons, at(Action::jump)), Capture::bound);
    EXPECT_EQ(buttons[at(Action::jump)], eng::pad::left_trigger);
    EXPECT_EQ(buttons[at(Action::zoom)], eng::pad::none);

    // Clearing is done from the keyboard even for a pad binding, which is why capture_pad_button
    // takes the key input as well.
    EXPECT_EQ(capture_pad_button(pressed({eng::key::backspace}), pad, 0, 1, buttons, at(Action::jump)),
              Capture::cleared);
    EXPECT_EQ(buttons[at(Action::jump)], eng::pad::none);
}

}  // namespace
}  // namespace brn
