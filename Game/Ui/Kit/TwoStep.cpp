/*
 * Guards an action behind two presses of one button, and edits whole numbers in a text box. The
 * caller keeps the TwoStep state: two_step_button picks the label from it, and a click then either
 * arms the button or confirms. Separately, number_field turns typed text into a clamped value
 * through parse_whole_number.
 */
#include "Game/Ui/Kit/TwoStep.h"

#include <algorithm>
#include <charconv>

#include <imgui.h>

#include "Game/Ui/Kit/Buttons.h"
#include "Game/Ui/Kit/Controls.h"

namespace brn::ui::kit {
namespace {

constexpr int number_limit = 9;
constexpr ImU32 number_back = 0xaa000000;
constexpr ImU32 number_text = 0xffffffff;

}  // namespace

bool TwoStep::armed(int button, std::string_view what, double now) const {
    return id == button && target == what && now - armed_at < seconds_armed;
}

bool TwoStep::press(int button, std::string_view what, double now) {
    if (armed(button, what, now)) {
        // Keeps the next press from confirming again at once, given a clock that does not run
        // below zero and a waiting time of at most 10 seconds.
        armed_at = -10;
        return true;
    }
    // There is one pending press for each state, so arming another button or target drops the
    // earlier one.
    id = button;
    target = what;
    armed_at = now;
    return false;
}

bool two_step_button(TwoStep& state, int id, std::string_view target, Box box, std::string_view label,
                     std::string_view armed_label, double now, bool enabled, const char* hint_text) {
    // Read before the click is handled and with the same time, so the click that confirms is one
    // made on the armed label.
    const bool armed = state.armed(id, target, now);
    if (!text_button(id, box, armed ? armed_label : label, enabled, hint_text)) return false;
    return state.press(id, target, now);
}

std::optional<uint32_t> parse_whole_number(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    uint64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Anything after the digits rejects the text, even a blank. A number too large for 64 bits
    // still passes, since from_chars reads past all its digits; it leaves the number unset, so the
    // next line fills in the maximum.
    if (end != text.data() + text.size()) return std::nullopt;
    if (error == std::errc::result_out_of_range) number = UINT64_MAX;
    const auto low = static_cast<uint32_t>(std::min<uint64_t>(number, UINT32_MAX));
    return negative ? static_cast<uint32_t>(0u - low) : low;
}

bool number_field(int id, Box box, std::string& text, int& active, uint32_t& value, uint32_t min, uint32_t max,
                  bool enabled) {
    // Outside editing the text follows the value; during editing it is left as typed.
    if (active != id) text = std::to_string(value);
    edit_box(id, box, text, number_limit, nullptr, false, enabled, number_back, number_text);
    // Asks about the last item submitted, so no widget may come between edit_box and this test.
    if (!ImGui::IsItemActive()) {
        // Another field may have become active already, and its id must not be cleared.
        if (active == id) active = -1;
        return false;
    }
    active = id;
    const std::optional<uint32_t> typed = parse_whole_number(text);
    if (!typed) return false;
    // Only the value is clamped: with a minimum of 10, typing 5 gives 10 while the box still shows
    // 5 until it is left. Needs min <= max.
    const uint32_t held = std::clamp(*typed, min, max);
    if (held == value) return false;
    value = held;
    return true;
}

}  // namespace brn::ui::kit
