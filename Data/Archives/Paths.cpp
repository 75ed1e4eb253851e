// Entry names, and the pack scope of each thread.
#include "Data/Archives/Paths.h"

#include <algorithm>
#include <utility>

#include "Engine/Core/Text.h"

namespace qv1::data {
namespace {

// Splits entry names at their last slash and dot, and keeps for each thread the pack prefix that
// partial look-ups are held to. The splitting functions know only '/', so a name with '\' must be
// normalised first. Entering a scope hands back the former one, so calls must be paired and nested
// on one thread.
thread_local std::string pack_scope;

size_t leaf_start(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? 0 : slash + 1;
}

bool is_lower_case(char letter) {
    return letter >= 'a' && letter <= 'z';
}

}  // namespace

std::string normalize_path(std::string_view path) {
    std::string normal = eng::lower_ascii(path);
    std::ranges::replace(normal, '\\', '/');
    return normal;
}

std::string folder_of(std::string_view path) {
    const size_t start = leaf_start(path);
    // Drops the slash itself; the test for 0 keeps the subtraction from wrapping when there is no
    // folder.
    return std::string(path.substr(0, start > 0 ? start - 1 : 0));
}

std::string leaf_name(std::string_view path) {
    return std::string(path.substr(leaf_start(path)));
}

std::string leaf_stem(std::string_view path) {
    return without_extension(path.substr(leaf_start(path)));
}

std::string without_extension(std::string_view path) {
    const size_t dot = path.rfind('.');
    // The dot must lie inside the last part and not begin it: "v1.2/readme" and ".map" both stay
    // whole.
    const bool has_extension = dot != std::string_view::npos && dot > leaf_start(path);
    return std::string(has_extension ? path.substr(0, dot) : path);
}

std::string file_name_of(std::string_view path) {
    constexpr std::string_view map_prefix = "qv_m_";
    std::string title = leaf_stem(normalize_path(path));
    if (title.starts_with(map_prefix)) title.erase(0, map_prefix.size());
    bool inside_word = false;
    for (char& character : title) {
        // Noted before the character changes, so a capital just made still counts as inside its
        // word. Digits end a word: "map2b" gives "Map2B".
        const bool letter = is_lower_case(character);
        if (character == '_') character = ' ';
        if (letter && !inside_word) character = static_cast<char>(character - 'a' + 'A');
        inside_word = letter;
    }
    return title;
}

std::string enter_pack_scope(std::string_view entry_path) {
    // A path outside the packs gives an empty prefix, which clears the scope.
    return std::exchange(pack_scope, brn::pack::pack_prefix(eng::normalize_path(entry_path)));
}

void leave_pack_scope(std::string saved_scope) {
    pack_scope = std::move(saved_scope);
}

const std::string& current_pack_scope() {
    return pack_scope;
}

}  // namespace qv1::data

namespace brn::pack {

std::string pack_prefix(std::string_view name) {
    constexpr std::string_view packs_folder = "x/";
    if (!name.starts_with(packs_folder)) return {};
    const size_t slash = name.find('/', packs_folder.size());
    // "x/a" lies in no pack folder and "x//a" has an empty pack name, so neither has a prefix.
    if (slash == std::string_view::npos || slash == packs_folder.size()) return {};
    // Keeps the closing slash, so "x/snow/" does not also match "x/snowy/a.map".
    return std::string(name.substr(0, slash + 1));
}

}  // namespace brn::pack
