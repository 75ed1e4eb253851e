// The UI clock and the table of appear animations.
#include "Game/Ui/Animation.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "Engine/Ui/Animation.h"

namespace brn::ui {
namespace {

// Keeps the time given for the frame and the moment at which each appear key was first asked for,
// and turns them into eased values. The rest reads the time through now(), so calls between two
// set_frame_time calls see the same moment. pulse and appear_progress also mark the animation as
// active while their values move.
constexpr float shortest_appear_seconds = 0.01f;

double clock_seconds = 0;
float step_seconds = 0;
std::map<std::string, double> first_seen;

}  // namespace

void set_frame_time(double now, float dt) {
    clock_seconds = now;
    step_seconds = dt;
}

double now() {
    return clock_seconds;
}

float frame_step() {
    return step_seconds;
}

float pulse(float hertz, float floor) {
    eng::ui::anim_mark_active();
    const auto swing = static_cast<float>(0.5 + 0.5 * std::sin(now() * hertz * 2 * std::numbers::pi));
    return floor + (1 - floor) * swing;
}

float tween(const char* id, float target, float seconds) {
    return eng::ui::ease_value(ImGui::GetID(id), target, {seconds, eng::ui::Curve::cubic_out});
}

float appear_progress(const std::string& key, float seconds, float delay) {
    // An existing entry is left as it is, so only the first request fixes the start, while the
    // delay is added anew on each call.
    const double start = first_seen.try_emplace(key, now()).first->second + delay;
    // Negative during the delay. First seen at 10 with a delay of 0.5 and 2 seconds to run, the
    // share at 11.5 is 0.5.
    const auto share = static_cast<float>((now() - start) / std::max(seconds, shortest_appear_seconds));
    if (share < 1) eng::ui::anim_mark_active();
    return eng::ui::ease(eng::ui::Curve::cubic_out, share);
}

float slide_offset(const std::string& key, float distance, float seconds, float delay) {
    return (1 - appear_progress(key, seconds, delay)) * distance;
}

void forget_appear(std::string_view prefix) {
    // An empty prefix matches every key.
    std::erase_if(first_seen, [prefix](const auto& entry) { return entry.first.starts_with(prefix); });
}

}  // namespace brn::ui
