// The rules by which the files of a model name one another.
#pragma once

#include <string>
#include <string_view>

namespace qv {

// What is left of a node's name without case, "qv_a_" or "qv_", and numbering: "QV_A_G_AK74" gives "g_ak".
// Files of one model do not always spell a node alike; where only one node has the key, that is the one meant.
std::string name_key(std::string_view name);

// `name` without `prefix` and the underscores after it; unchanged when it does not begin so.
std::string strip_prefix(std::string_view name, std::string_view prefix);

// `name` in lower case, without `prefix` if it then begins so.
std::string lower_without_prefix(std::string_view name, std::string_view prefix);

}  // namespace qv
