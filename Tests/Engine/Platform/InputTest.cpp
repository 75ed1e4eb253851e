// Keys, buttons and touches from one frame to the next, and the names of keys.
#include <gtest/gtest.h>

#include "Engine/Platform/InputState.h"
#include "Engine/Platform/TouchList.h"

namespace eng {
namespace {

// Feeds key, button and touch events by hand into InputState and TouchList and checks what one
// frame sees of them. A press is kept apart from the held state: end_frame drops the presses and
// the mouse movement but leaves held keys down, while clear lets the keys go and leaves the
// presses. Key names are checked by going from code to name and back.
TEST(InputState, AHeldKeyIsPressedInItsFirstFrameOnly) {
    InputState input;
    input.set_key('W', true);
    input.dx = 5;
    EXPECT_TRUE(input.was_pressed('W'));
    input.end_frame();
    input.set_key('W', true);  // auto-repeat
    EXPECT_FALSE(input.was_pressed('W'));
    EXPECT_TRUE(input.is_down('W'));
    EXPECT_EQ(input.dx, 0);

    // Let go and pressed again between two frames.
    input.set_key('W', false);
    // The key was up in between, so this is a new press although no end_frame came after the
    // release.
    input.set_key('W', true);
    EXPECT_TRUE(input.was_pressed('W'));
}

TEST(InputState, ClearingKeepsThisFramesPresses) {
    InputState input;
    input.set_mouse_button(MouseButton::right, true);
    input.clear();
    EXPECT_FALSE(input.is_down(key::mouse_right));
    EXPECT_EQ(input.first_pressed(), key::mouse_right);
    input.set_key('A', true);
    // Both presses are still waiting here: the lower code is returned, not the earlier press.
    EXPECT_EQ(input.first_pressed(), 'A');
}

TEST(InputState, NumbersThatAreNoKeyAreHarmless) {
    InputState input;
    input.set_mouse_button(static_cast<MouseButton>(5), true);
    for (const int code : {-5, 261, 9999}) {
        input.set_key(code, true);
        EXPECT_FALSE(input.is_down(code) || input.was_down(code) || input.was_pressed(code));
    }
    // Mouse buttons come in through set_mouse_button. Given as a key, the same code is not taken,
    // and neither is 0.
    input.set_key(key::mouse_left, true);
    input.set_key(0, true);
    EXPECT_EQ(input.first_pressed(), key::none);
}

TEST(KeyNames, EveryCodeComesBackFromItsName) {
    // The range runs past both ends of the real codes: a number that is no key must still get a
    // name that reads back as that number.
    for (int code = -5; code < 300; ++code) {
        EXPECT_EQ(key_from_name(key_name(code)), code) << key_name(code);
    }
    // Case does not matter, "key" with a decimal number stands for that code, and a name that
    // cannot be read gives 0.
    const std::pair<const char*, int> names[] = {{"space", 0x20}, {"Mouse3", 258}, {"a", 0x41}, {"key95", 95},
                                                 {"NUM9", 0x69},  {"KEYX", 0},     {"", 0},     {"NOPE", 0}};
    for (const auto& [name, code] : names) {
        EXPECT_EQ(key_from_name(name), code) << name;
    }
}

TEST(TouchList, ADragIsFollowedAndAQuickTapIsSeenForOneFrame) {
    TouchList touches;
    touches.press(1, 10, 20);
    touches.press(2, 50, 50);
    touches.release(2);
    // The second touch began and ended within this frame, yet it stays listed until the next
    // begin_frame, or a quick tap would be missed.
    ASSERT_EQ(touches.current().size(), 2u);
    EXPECT_TRUE(touches.current()[1].began);

    touches.begin_frame();
    touches.move(1, 30, 40);
    ASSERT_EQ(touches.current().size(), 1u);
    const Touch& drag = touches.current()[0];
    EXPECT_EQ(std::tuple(drag.x, drag.y, drag.start_x, drag.start_y, drag.began), std::tuple(30, 40, 10, 20, false));
    // This touch began in an earlier frame and has been seen, so its release removes it at once.
    touches.release(1);
    EXPECT_TRUE(touches.current().empty());
}

}  // namespace
}  // namespace eng
