// The libraries of Quorvale's data that a pack may add to, and the kinds of file that each may be given.
#pragma once

#include <cstdint>
#include <string_view>

#include "Data/Archives/LibraryKind.h"

namespace brn::pack {

// Numbered as in a pack's table, which is not as LibraryKind is.
enum class Library : uint8_t { area, weapon, force, sound, effect, lobby, menu };

constexpr Library all_libraries[] = {Library::area,   Library::weapon, Library::force, Library::sound,
                                     Library::effect, Library::lobby,  Library::menu};
constexpr size_t library_count = std::size(all_libraries);

// "?" for a number that is no library.
const char* library_name(Library library);
qv1::data::LibraryKind data_kind_of(Library library);

// For "x/abc/fx/smoke.dds": "smoke.dds", ".dds", and of the base name "smoke".
std::string_view base_name(std::string_view name);
std::string_view extension_of(std::string_view name);
std::string_view stem_of(std::string_view name);

bool is_picture_ext(std::string_view extension);
bool is_picture_name(std::string_view name);
bool allowed_in_library(Library library, std::string_view extension);

}  // namespace brn::pack
