// Values on their way to a target, by key. Times are seconds of any one clock.
#pragma once

#include <unordered_map>

#include "Engine/Ui/Animation.h"

namespace eng::ui {

class TweenTable {
public:
    struct Sample {
        float value;
        bool moving;
    };

    Sample sample(ImGuiID key, float target, const Tween& tween, double now);

    // Forgets the keys that have not been asked for in a while, since a list's rows come and go.
    void forget_unused(double now);

private:
    struct Motion {
        float from, to;
        double started_at, used_at;

        float value(const Tween& tween, double now) const;
    };

    std::unordered_map<ImGuiID, Motion> motions_;
};

}  // namespace eng::ui
