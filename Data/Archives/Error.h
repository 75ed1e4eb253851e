// The result codes of everything that reads or writes Quorvale's files.
#pragma once

#include <cstdint>

namespace qv1 {

// The numbers and their texts are fixed; the game's own readers use those up to `unreadable_file`.
enum class Error : uint32_t {
    ok = 0,
    short_read = 1,  // fewer bytes left than a field or a list needs
    bad_magic = 2,
    header_out_of_range = 3,
    unverified_format = 4,
    unsupported_version = 5,
    count_out_of_range = 6,  // a count above its cap, or a number that does not fit
    entry_outside_file = 7,
    not_found = 8,
    ambiguous = 9,
    index_out_of_range = 10,  // a triangle's index is not below the vertex count
    non_finite = 11,
    malformed_record = 12,  // a record of the wrong size, kind or shape
    trailing_bytes = 13,
    unreadable_file = 14,
    pattern_not_found = 15,
    pattern_ambiguous = 16,
    image_not_loaded = 17,
    unverified_symbol = 18,
    hook_failed = 19,
    hook_already_installed = 20,
    unknown_opcode = 21,
    truncated_packet = 22,
    seed_not_derived = 23,
};

// "ok", "short read" and so on; "unknown" for a number that is no code.
const char* error_text(Error error);

}  // namespace qv1
