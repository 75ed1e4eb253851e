#include "Game/Ui/Kit/TwoStep.h"

#include <algorithm>
#include <cctype>

#include "Game/Ui/Kit/Buttons.h"
#include "Game/Ui/Kit/Controls.h"

namespace brn::ui::kit {
namespace {

constexpr int number_limit = 20;

}  // namespace

bool TwoStep::armed(int button, std::string_view what, double now) const {
    return id == button && target == what && now - armed_at <= seconds_armed;
}

bool TwoStep::press(int button, std::string_view what, double now) {
    if (armed(button, what, now)) {
        armed_at = -10;
        return true;
    }
    id = button;
    target = what;
    armed_at = now;
    return false;
}

bool two_step_button(TwoStep& state, int id, std::string_view target, Box box, std::string_view label, double now,
                     bool enabled, const char* hint_text) {
    const bool armed = state.armed(id, target, now);
    const std::string shown = armed ? "Sure? " + std::string(label) : std::string(label);
    if (!text_button(id, box, shown, enabled, hint_text)) return false;
    return state.press(id, target, now);
}

std::optional<long long> parse_whole_number(std::string_view text, long long min, long long max) {
    bool negative = false;
    bool any = false;
    long long value = 0;
    // Beyond this a number stops growing, which any range of a field holds anyway.
    constexpr long long ceiling = 1'000'000'000'000'000LL;
    for (size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '-' && !any && !negative) {
            negative = true;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            any = true;
            value = value >= ceiling ? ceiling : value * 10 + (c - '0');
        }
    }
    if (!any) return std::nullopt;
    return std::clamp(negative ? -value : value, min, max);
}

bool number_field(int id, Box box, long long& value, long long min, long long max, bool enabled) {
    // While the box has the keyboard, Dear ImGui keeps what is being typed, so the field can be emptied on the way to
    // a new number.
    std::string text = std::to_string(value);
    edit_box(id, box, text, number_limit, nullptr, false, enabled);
    std::erase_if(text,
                  [&](char c) { return !(std::isdigit(static_cast<unsigned char>(c)) || (c == '-' && min < 0)); });
    const std::optional<long long> parsed = parse_whole_number(text, min, max);
    if (!parsed || *parsed == value) return false;
    value = *parsed;
    return true;
}

}  // namespace brn::ui::kit
