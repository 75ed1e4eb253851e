// Small steps over text that the maps' three text formats share.
#pragma once

#include <string_view>

namespace qv::map_text {

constexpr std::string_view white_space = " \t\n\v\f\r";
constexpr std::string_view digits = "0123456789";

// Takes the first `count` characters, or all there are, off the front of `text`.
inline std::string_view take(std::string_view& text, size_t count) {
    const std::string_view front = text.substr(0, count);
    text.remove_prefix(front.size());
    return front;
}

inline std::string_view take_while(std::string_view& text, std::string_view wanted) {
    return take(text, text.find_first_not_of(wanted));
}

inline std::string_view take_until(std::string_view& text, std::string_view ends) {
    return take(text, text.find_first_of(ends));
}

// Like `take_until`, but drops the character that ended it too.
inline std::string_view take_field(std::string_view& text, std::string_view ends) {
    const std::string_view field = take_until(text, ends);
    take(text, 1);
    return field;
}

// Drops `character` if the text begins with it.
inline bool skip(std::string_view& text, char character) {
    return text.starts_with(character) && !take(text, 1).empty();
}

inline std::string_view trim_end(std::string_view text, std::string_view blanks) {
    return text.substr(0, text.find_last_not_of(blanks) + 1);
}

inline std::string_view trim(std::string_view text, std::string_view blanks = white_space) {
    take_while(text, blanks);
    return trim_end(text, blanks);
}

}  // namespace qv::map_text
