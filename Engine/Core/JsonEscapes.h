// The bytes that a JSON string writes as a backslash and a letter, and those letters in the same order.
#pragma once

#include <string_view>

namespace eng::json {

constexpr std::string_view escaped_bytes = "\"\\\b\f\n\r\t";
constexpr std::string_view escape_letters = "\"\\bfnrt";

}  // namespace eng::json
