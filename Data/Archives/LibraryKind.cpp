// The folder names of the libraries.
#include "Data/Archives/LibraryKind.h"

namespace qv1::data {

// The kind's number picks the name, so both lists must keep one order: lobby is 3 and gives
// `names[3]`.
const char* library_name(LibraryKind kind) {
    static constexpr const char* names[library_count] = {"area",   "weapon", "force", "lobby", "menu",
                                                         "effect", "sound",  "clan",  "scr"};
    const auto index = static_cast<size_t>(kind);
    return index < library_count ? names[index] : "?";
}

}  // namespace qv1::data
