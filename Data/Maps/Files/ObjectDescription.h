// The ".oqv" file: lines of "[Key]: value" that say how an object is drawn and what it is made of.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Data/Archives/Bytes.h"
#include "Data/Archives/Error.h"

namespace qv {

namespace oqv_key {
constexpr std::string_view data_name = "Object Data Name";
constexpr std::string_view collides = "Crash_Data";
constexpr std::string_view type = "Object_Type";
constexpr std::string_view textures = "Mapping Source Count";
constexpr std::string_view transparent = "TransParent";
constexpr std::string_view writes_depth = "ZWriteEnable";
constexpr std::string_view lit = "LightEnable";
}  // namespace oqv_key

// The text, provided that it names the object's data.
qv1::Error parse_oqv(ByteView bytes, std::string& text);

// A key's trimmed value, as a view into `text`. Keys are matched ignoring case, and the first line with the key
// decides.
std::optional<std::string_view> oqv_find(std::string_view text, std::string_view key);
std::optional<std::string> oqv_value(std::string_view text, std::string_view key);

// A flag is set unless its value is empty or begins with '0'.
std::optional<bool> oqv_flag(std::string_view text, std::string_view key);

// Whether the object collides; none when the text leaves it open, even by an empty value.
std::optional<bool> oqv_crash_data(std::string_view text);

// The names on the lines below "[Mapping Source Count]".
std::vector<std::string> oqv_texture_list(std::string_view text);

}  // namespace qv
