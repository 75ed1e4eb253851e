// Name keys and prefixes.
#include "Data/Models/ModelNames.h"

#include <algorithm>

#include "Engine/Core/Text.h"

namespace qv {

// Reduces names to forms that can be compared, with lower_without_prefix as the shared step that
// folds case and then drops a prefix.
std::string name_key(std::string_view name) {
    const std::string lower = eng::lower_ascii(name);
    // The longer prefix is tested first, since a name with "qv_a_" also begins with "qv_".
    std::string key = lower_without_prefix(lower, lower.starts_with("qv_a_") ? "qv_a_" : "qv_");
    // When no character is left to keep, npos + 1 is 0.
    key.erase(key.find_last_not_of("0123456789") + 1);
    // Runs after the digits are gone, so "bone_01" becomes "bone_" and then "bone".
    key.erase(key.find_last_not_of('_') + 1);
    return key;
}

std::string strip_prefix(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix)) return std::string(name);
    // If only underscores follow the prefix, the search gives npos, and the minimum turns that
    // into an empty result.
    return std::string(name.substr(std::min(name.find_first_not_of('_', prefix.size()), name.size())));
}

std::string lower_without_prefix(std::string_view name, std::string_view prefix) {
    const std::string lower = eng::lower_ascii(name);
    return lower.starts_with(prefix) ? lower.substr(prefix.size()) : lower;
}

}  // namespace qv
