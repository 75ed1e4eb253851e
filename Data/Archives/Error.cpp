// The texts of the result codes.
#include "Data/Archives/Error.h"

#include <iterator>

namespace qv1 {

// Uses the code's number as a position in the table, so the texts must stay in the order of the
// enum's numbers: ambiguous is 9 and picks the tenth text.
const char* error_text(Error error) {
    static constexpr const char* texts[] = {
        "ok",
        "short read",
        "bad magic",
        "header out of range",
        "format not yet verified (reasoned only)",
        "unsupported format version",
        "record count out of range",
        "archive entry outside the file",
        "archive entry not found",
        "archive entry name is ambiguous",
        "index outside vertex buffer",
        "non-finite geometry",
        "malformed record",
        "unexpected trailing bytes",
        "file could not be read",
        "pattern not found",
        "pattern ambiguous (>1 hit)",
        "image not loaded",
        "symbol not yet verified",
        "hook install failed",
        "hook already installed",
        "unknown opcode",
        "truncated packet",
        "crypto seed not yet derived",
    };
    const auto code = static_cast<size_t>(error);
    // The codes are unsigned, so this one comparison covers every number outside the table. The
    // texts are literals, and the pointer stays valid for the whole run.
    return code < std::size(texts) ? texts[code] : "unknown";
}

}  // namespace qv1
