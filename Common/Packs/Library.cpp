/*
 * Decides which file extensions each library takes, and splits file names so that they can be
 * looked up. A name is cut down by base_name and stem_of, extension_of keeps the rest, and
 * allowed_in_library compares that exactly, dot and case included, so ".DDS" matches nothing.
 */
#include "Common/Packs/Library.h"

#include <algorithm>
#include <vector>

namespace brn::pack {
namespace {

using qv1::data::LibraryKind;

constexpr std::string_view picture_extensions[] = {".dds", ".tga", ".jpg", ".png", ".bmp"};

// In the order of Library.
const struct {
    LibraryKind kind;
    std::vector<std::string_view> extensions;  // besides those of pictures
} libraries[library_count] = {
    {LibraryKind::area, {".map", ".mqv", ".xml", ".cft", ".env", ".wld", ".val", ".oqv", ".db", ".particle"}},
    {LibraryKind::weapon, {".lma", ".qvc", ".qvm", ".fpd"}},
    {LibraryKind::force, {".lma", ".fxa", ".fxm", ".lmf", ".qvc", ".qvm", ".csv"}},
    {LibraryKind::sound, {".wav", ".mp3"}},
    {LibraryKind::effect, {}},
    {LibraryKind::lobby, {}},
    {LibraryKind::menu, {}},
};

bool is_library(Library library) {
    return static_cast<size_t>(library) < library_count;
}

}  // namespace

const char* library_name(Library library) {
    return is_library(library) ? qv1::data::library_name(data_kind_of(library)) : "?";
}

// The index is not checked here, so a number that may be no library must pass is_library first, as
// in library_name.
LibraryKind data_kind_of(Library library) {
    return libraries[static_cast<size_t>(library)].kind;
}

std::string_view base_name(std::string_view name) {
    const size_t slash = name.rfind('/');
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

// What the stem leaves over: "a.b.dds" gives ".dds", and "readme", having no dot, gives an empty
// view.
std::string_view extension_of(std::string_view name) {
    const std::string_view base = base_name(name);
    return base.substr(stem_of(base).size());
}

std::string_view stem_of(std::string_view name) {
    const std::string_view base = base_name(name);
    return base.substr(0, base.rfind('.'));
}

bool is_picture_ext(std::string_view extension) {
    return std::ranges::count(picture_extensions, extension) != 0;
}

bool is_picture_name(std::string_view name) {
    return is_picture_ext(extension_of(name));
}

// Sound alone refuses pictures; effect, lobby and menu take nothing else, as their own lists are
// empty.
bool allowed_in_library(Library library, std::string_view extension) {
    if (!is_library(library)) return false;
    if (is_picture_ext(extension)) return library != Library::sound;
    return std::ranges::count(libraries[static_cast<size_t>(library)].extensions, extension) != 0;
}

}  // namespace brn::pack
