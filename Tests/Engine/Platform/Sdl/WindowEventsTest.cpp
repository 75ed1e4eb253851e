// Events that a test cannot have the display send: a passive window's, and a touch screen's.
#include <SDL.h>
#include <gtest/gtest.h>

#include "Engine/Platform/Window.h"

namespace eng {
namespace {

void push(SDL_Event event) {
    ASSERT_EQ(SDL_PushEvent(&event), 1);
}

TEST(WindowEvents, APassiveWindowIgnoresTheUserButCanBeClosed) {
    Window window;
    ASSERT_TRUE(window.create({.title = "Passive", .passive = true}));
    bool hook_saw_key = false;
    window.message_hook = [&](void*, uint32_t type, uint64_t, int64_t) {
        hook_saw_key |= type == SDL_KEYDOWN;
        return false;
    };
    push({.key = {.type = SDL_KEYDOWN, .keysym = {SDL_SCANCODE_W, SDLK_w}}});
    push({.quit = {.type = SDL_QUIT}});
    EXPECT_FALSE(window.pump_messages());
    EXPECT_FALSE(hook_saw_key || window.input.was_pressed('W'));
}

TEST(WindowEvents, AFingerIsATouchAndInAMatchNoMouse) {
    Window window;
    ASSERT_TRUE(window.create({.title = "Touch", .width = 800, .height = 600}));
    window.pump_messages();
    // The tests share one display, and another's window that takes the focus makes this one let go of its touches: the
    // display's window events are left out while the finger is tested.
    SDL_EventState(SDL_WINDOWEVENT, SDL_IGNORE);
    window.set_captured(true);
    push({.tfinger = {.type = SDL_FINGERDOWN, .fingerId = 7, .x = 0.25f, .y = 0.5f}});
    push({.button = {.type = SDL_MOUSEBUTTONDOWN, .which = SDL_TOUCH_MOUSEID, .button = SDL_BUTTON_LEFT}});
    window.pump_messages();
    SDL_EventState(SDL_WINDOWEVENT, SDL_ENABLE);
    ASSERT_EQ(window.touches().size(), 1u);
    EXPECT_EQ(std::pair(window.touches()[0].x, window.touches()[0].y), std::pair(200.0f, 300.0f));
    EXPECT_FALSE(window.input.was_pressed(key::mouse_left));
}

}  // namespace
}  // namespace eng
