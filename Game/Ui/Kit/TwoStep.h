// Two small controls that several windows share: the button of a destructive action, which asks "Sure?" before it
// acts, and a field that holds a whole number.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Game/Ui/Kit/LayoutSpace.h"

namespace brn::ui::kit {

// The first click arms the button, and it then reads "Sure? " and its label; a second click on the same button for
// the same target within three seconds carries the action out. A window keeps one of these for all its buttons, so
// arming one disarms the others.
struct TwoStep {
    static constexpr double seconds_armed = 3;

    int id = -1;
    std::string target;
    double armed_at = -10;

    bool armed(int button, std::string_view what, double now) const;
    // True on the click that carries the action out; any other click arms.
    bool press(int button, std::string_view what, double now);
};

bool two_step_button(TwoStep& state, int id, std::string_view target, Box box, std::string_view label, double now,
                     bool enabled = true, const char* hint_text = nullptr);

// The digits of the text as a number held to min..max; nothing when it has no digits at all.
std::optional<long long> parse_whole_number(std::string_view text, long long min, long long max);

// An edit box that takes only digits (and a leading minus when `min` is below 0). `value` changes while typing,
// held to min..max. True when it has changed.
bool number_field(int id, Box box, long long& value, long long min, long long max, bool enabled = true);

}  // namespace brn::ui::kit
