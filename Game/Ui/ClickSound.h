// The sound that every widget makes when it is clicked.
#pragma once

#include <functional>

namespace brn::ui {

// An empty function for silence.
void set_click_sound(std::function<void()> play);
void play_click();

// Plays the click when `clicked`, and passes it on.
inline bool click_if(bool clicked) {
    if (clicked) play_click();
    return clicked;
}

}  // namespace brn::ui
