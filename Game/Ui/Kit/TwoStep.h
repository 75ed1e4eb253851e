// Two small controls that several windows share: the button of a destructive action, which asks "Sure?" before it
// acts, and a field that holds a whole number.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Game/Ui/Kit/LayoutSpace.h"

namespace brn::ui::kit {

// The first click arms the button, and it then reads its armed label (one that begins "Sure?"); a second click on
// the same button for the same target less than three seconds later carries the action out. A window keeps one of
// these for all its buttons, so arming one disarms the others.
struct TwoStep {
    static constexpr double seconds_armed = 3;

    int id = -1;
    std::string target;
    double armed_at = -10;

    bool armed(int button, std::string_view what, double now) const;
    // True on the click that carries the action out; any other click arms.
    bool press(int button, std::string_view what, double now);
};

// `label` while at rest, `armed_label` while armed. True in the frame the action is to be carried out.
bool two_step_button(TwoStep& state, int id, std::string_view target, Box box, std::string_view label,
                     std::string_view armed_label, double now, bool enabled = true, const char* hint_text = nullptr);

// Decimal, with blanks before it and one sign; a negative number wraps round modulo 2^32, so that it ends at the top
// of a range. Nothing for an empty text or one with anything after the digits.
std::optional<uint32_t> parse_whole_number(std::string_view text);

// A one-line box of at most nine digits, black at two thirds with white text. `text` is the field's own edit text and
// `active` the UI id of the field being typed in (-1 none), both kept by the window for all its fields. While the
// field is not being typed in its text shows the value. While it is, each keystroke that leaves a whole number stores
// it, held to min..max, and the call answers true; leaving the field shows the stored value again.
bool number_field(int id, Box box, std::string& text, int& active, uint32_t& value, uint32_t min, uint32_t max,
                  bool enabled = true);

}  // namespace brn::ui::kit
