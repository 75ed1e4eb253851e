// The nine folders of archives in a Quorvale client.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qv1::data {

enum class LibraryKind : uint8_t { area, weapon, force, lobby, menu, effect, sound, clan, scr };

constexpr size_t library_count = 9;

// The folder's name: "area", "weapon" and so on; "?" for a number that is no kind.
const char* library_name(LibraryKind kind);

}  // namespace qv1::data
