// Single code points in UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace eng {

constexpr char32_t replacement_character = 0xFFFD;

constexpr bool is_high_surrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

constexpr bool is_low_surrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

constexpr char32_t join_surrogates(char32_t high, char32_t low) {
    return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

// A surrogate, or a value beyond Unicode, is written as U+FFFD.
void append_utf8(std::string& text, char32_t code_point);

// The longest start of the text that fits in `most_bytes` and ends on a whole code point.
std::string_view utf8_prefix(std::string_view text, size_t most_bytes);

// Takes one code point off the front of a text that is not empty; an ill-formed sequence reads as U+FFFD.
char32_t take_utf8(std::string_view& text);

}  // namespace eng
