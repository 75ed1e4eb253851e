// PNG writing through stb_image_write.
#include "Data/Images/Png.h"

#include <stb_image_write.h>

namespace eng {

// Checks that the pixel buffer matches the picture's size, then lets stb_image_write append the
// encoded bytes to a vector through a callback. A mismatch gives no bytes, and the final 0 means
// rows without padding.
std::vector<uint8_t> encode_png(const Image& image) {
    std::vector<uint8_t> file;
    if (image.empty() || image.pixels.size() != image.pixel_count() * Image::bytes_per_pixel) return file;
    const auto append = [](void* context, void* data, int size) {
        auto& bytes = *static_cast<std::vector<uint8_t>*>(context);
        bytes.insert(bytes.end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    };
    stbi_write_png_to_func(append, &file, static_cast<int>(image.width), static_cast<int>(image.height),
                           Image::bytes_per_pixel, image.pixels.data(), 0);
    return file;
}

}  // namespace eng
