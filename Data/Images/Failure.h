// How the decoders give up.
#pragma once

#include <string>

#include "Data/Images/Decode.h"

namespace qv {

inline bool fail_with(std::string& error, std::string reason) {
    error = std::move(reason);
    return false;
}

// To be asked before any memory is set aside for a size that a file claims.
inline bool check_picture_size(uint64_t width, uint64_t height, std::string& error) {
    if (width == 0 || height == 0) return fail_with(error, "the picture has no pixels");
    if (width > max_picture_side || height > max_picture_side) return fail_with(error, "the picture is too large");
    return true;
}

}  // namespace qv
