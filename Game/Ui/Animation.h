// The UI's clock, and the values that move with it.
#pragma once

#include <string>
#include <string_view>

namespace brn::ui {

// Once a frame, before anything is drawn. Both are seconds.
void set_frame_time(double now, float dt);
double now();
float frame_step();

// Swings between `floor` and 1.
float pulse(float hertz, float floor);

// Starts at the target, and eases to it whenever it changes. The id is taken within the current window.
float tween(const char* id, float target, float seconds);

// Eases from 0 to 1, starting `delay` after the first time that the key is asked for.
float appear_progress(const std::string& key, float seconds, float delay = 0);

// What is left of `distance` as the same animation runs.
float slide_offset(const std::string& key, float distance, float seconds, float delay = 0);

// Lets every animation whose key starts so play again.
void forget_appear(std::string_view prefix);

}  // namespace brn::ui
