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

// Deflate gives at most 1032 bytes for each byte that it reads, and a pixel takes at least a bit, so no PNG, JPEG or
// BMP holds more pixels than this for each byte of its file. A small file that claims more is damaged: 40 bytes of
// JPEG could otherwise have the decoder set hundreds of megabytes aside.
constexpr uint64_t max_pixels_per_file_byte = 1032 * 8;

inline bool check_packed_picture_size(uint64_t width, uint64_t height, size_t file_bytes, std::string& error) {
    if (!check_picture_size(width, height, error)) return false;
    if (width * height > file_bytes * max_pixels_per_file_byte) {
        return fail_with(error, "the picture claims more pixels than its file can hold");
    }
    return true;
}

}  // namespace qv
