// Text helpers. All text is UTF-8; case folding touches ASCII letters only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Printf.h"

namespace eng {

std::string stringf(const char* format, ...) ENG_PRINTF(1, 2);

bool equal_nocase(std::string_view a, std::string_view b);
std::string lower_ascii(std::string_view text);
std::string upper_ascii(std::string_view text);

// Without the NULs, tabs, line ends and blanks at both ends.
std::string_view trim_view(std::string_view text);

// Each reads the whole trimmed text and writes `out` only when it answers true.
bool parse_bool(std::string_view text, bool& out);    // 1 true yes on, 0 false no off
bool parse_float(std::string_view text, float& out);  // as strtof, so "nan" and "inf" too
bool parse_int(std::string_view text, int& out);      // 0x is hexadecimal, a leading 0 octal; saturates

// The first `max` printable ASCII characters, trimmed: for whatever a player types.
std::string sanitize_text(std::string_view text, std::size_t max);

// The pieces are views into `text`. An empty text is one empty piece.
std::vector<std::string_view> split_trimmed(std::string_view text, char separator, bool skip_empty);

// 1234567 gives "1,234,567".
std::string group_digits(std::uint64_t number);

// Each line broken at its last space before `columns` bytes; a word longer than that keeps a line of its own, whole.
// The line breaks already in the text stay.
std::string wrap_words(std::string_view text, std::size_t columns);

// An archive entry's lookup key: lower case, single forward slashes, none in front.
std::string normalize_path(std::string_view name);

// Between UTF-8 and UTF-16 code units; what is ill-formed becomes U+FFFD.
std::string wide_to_utf8(std::wstring_view text);
std::wstring utf8_to_wide(std::string_view text);

}  // namespace eng
