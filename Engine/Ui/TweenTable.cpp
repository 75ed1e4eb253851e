// A tween is worked out from the clock, so asking twice in a frame does not advance it twice.
#include "Engine/Ui/TweenTable.h"

#include <cmath>

namespace eng::ui {
namespace {

constexpr double kept_unused_seconds = 10;

}  // namespace

float TweenTable::Motion::value(const Tween& tween, double now) const {
    if (tween.seconds <= 0) return to;
    return std::lerp(from, to, ease(tween.curve, static_cast<float>(now - started_at) / tween.seconds));
}

TweenTable::Sample TweenTable::sample(ImGuiID key, float target, const Tween& tween, double now) {
    Motion& motion = motions_.try_emplace(key, Motion{target, target, now, now}).first->second;
    if (motion.to != target) motion = {motion.value(tween, now), target, now, now};
    motion.used_at = now;
    const float value = motion.value(tween, now);
    return {value, value != target};
}

void TweenTable::forget_unused(double now) {
    std::erase_if(motions_, [now](const auto& entry) { return now - entry.second.used_at > kept_unused_seconds; });
}

}  // namespace eng::ui
