// The names of keys and mouse buttons.
#include "Engine/Platform/KeyCodes.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "Engine/Core/Text.h"

namespace eng {
namespace {

// Translates between key codes and the words that stand for them, in both directions. Both
// functions look in one table first, then treat a capital letter or digit as its own name, and
// last fall back to "KEY" with a number, so that a code without a name still survives the round
// trip. Table entries must therefore stay unique in name and code.
struct NamedKey {
    std::string_view name;
    int code;
};

// clang-format off
constexpr NamedKey named_keys[] = {
    {"MOUSE1", key::mouse_left}, {"MOUSE2", key::mouse_right}, {"MOUSE3", key::mouse_middle},
    {"MOUSE4", key::mouse_extra_1}, {"MOUSE5", key::mouse_extra_2},
    {"SPACE", key::space}, {"TAB", key::tab}, {"ENTER", key::enter}, {"ESCAPE", key::escape},
    {"BACKSPACE", key::backspace}, {"CAPSLOCK", key::caps_lock},
    {"CTRL", key::control}, {"LCTRL", key::left_control}, {"RCTRL", key::right_control},
    {"SHIFT", key::shift}, {"LSHIFT", key::left_shift}, {"RSHIFT", key::right_shift},
    {"ALT", key::alt}, {"LALT", key::left_alt}, {"RALT", key::right_alt},
    {"UP", key::up}, {"DOWN", key::down}, {"LEFT", key::left}, {"RIGHT", key::right},
    {"F1", key::f1}, {"F2", key::f2}, {"F3", key::f3}, {"F4", key::f4}, {"F5", key::f5}, {"F6", key::f6},
    {"F7", key::f7}, {"F8", key::f8}, {"F9", key::f9}, {"F10", key::f10}, {"F11", key::f11}, {"F12", key::f12},
    {"INSERT", key::insert}, {"DELETE", key::del}, {"HOME", key::home}, {"END", key::end},
    {"PGUP", key::page_up}, {"PGDN", key::page_down},
    {"NUM0", key::num_0}, {"NUM1", key::num_0 + 1}, {"NUM2", key::num_0 + 2}, {"NUM3", key::num_0 + 3},
    {"NUM4", key::num_0 + 4}, {"NUM5", key::num_0 + 5}, {"NUM6", key::num_0 + 6}, {"NUM7", key::num_0 + 7},
    {"NUM8", key::num_0 + 8}, {"NUM9", key::num_0 + 9},
    {"NUMSTAR", key::num_star}, {"NUMPLUS", key::num_plus}, {"NUMMINUS", key::num_minus}, {"NUMDOT", key::num_dot},
    {"NUMSLASH", key::num_slash},
    {"GRAVE", key::grave}, {"SEMICOLON", key::semicolon}, {"EQUALS", key::equals}, {"COMMA", key::comma},
    {"MINUS", key::minus}, {"PERIOD", key::period}, {"SLASH", key::slash}, {"LBRACKET", key::left_bracket},
    {"BACKSLASH", key::backslash}, {"RBRACKET", key::right_bracket}, {"APOSTROPHE", key::apostrophe},
};
// clang-format on

constexpr std::string_view numbered_prefix = "KEY";

// Capitals only, because small letters collide with other codes: 'a' is 97, which is the code of
// NUM1.
bool is_letter_or_digit(int code) {
    return (code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9');
}

}  // namespace

std::string key_name(int code) {
    const auto* named = std::ranges::find(named_keys, code, &NamedKey::code);
    if (named != std::end(named_keys)) return std::string(named->name);
    if (is_letter_or_digit(code)) return std::string(1, static_cast<char>(code));
    // Pause, code 19, is not in the table and becomes "KEY19"; -1 becomes "KEY4294967295".
    return stringf("KEY%u", static_cast<unsigned>(code));
}

int key_from_name(std::string_view name) {
    const std::string upper = upper_ascii(name);
    const auto* named = std::ranges::find(named_keys, upper, &NamedKey::name);
    if (named != std::end(named_keys)) return named->code;
    // A single digit means the key with that digit, not the code of that number: "1" gives 49.
    if (upper.size() == 1 && is_letter_or_digit(upper[0])) return upper[0];
    if (!upper.starts_with(numbered_prefix)) return key::none;

    // Read wide and then narrowed, so that a negative code, which is written unsigned, comes back as itself.
    const long long number = std::strtoll(upper.c_str() + numbered_prefix.size(), nullptr, 10);
    // 4294967295 narrows back to -1. "KEY" without digits reads as 0, which is key::none, and a
    // number too long for strtoll() is capped at a value outside this range. The result may lie
    // beyond key_code_count, which InputState answers with false.
    return number >= INT32_MIN && number <= UINT32_MAX ? static_cast<int>(number) : key::none;
}

}  // namespace eng
