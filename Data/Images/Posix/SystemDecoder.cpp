// PNG, BMP and JPEG through stb_image.
#include <stb_image.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>

#include "Data/Images/Failure.h"

namespace qv {

// Reads the picture's size from its header first, so that an oversized claim is refused before
// stb_image allocates the pixels, then decodes and copies them into the image. The image is
// written only once decoding has succeeded.
bool decode_wic_image(ByteView file, eng::Image& image, std::string& error) {
    const auto refused = [&error] {
        const char* reason = stbi_failure_reason();
        return fail_with(error, std::string("the picture cannot be decoded: ") + (reason ? reason : "damaged"));
    };
    const int size = static_cast<int>(std::min<size_t>(file.size(), INT_MAX));
    int width = 0;
    int height = 0;
    if (!stbi_info_from_memory(file.data(), size, &width, &height, nullptr)) return refused();
    // A BMP file that is stored top down reports a negative height here.
    if (!check_packed_picture_size(static_cast<uint64_t>(width), static_cast<uint64_t>(std::llabs(height)), file.size(),
                                   error))
        return false;

    // Four channels are asked for whatever the file stores, and the copy below relies on that. The
    // pointer frees stb_image's buffer on every way out.
    const std::unique_ptr<uint8_t, void (*)(void*)> pixels(
        stbi_load_from_memory(file.data(), size, &width, &height, nullptr, STBI_rgb_alpha), stbi_image_free);
    if (!pixels) return refused();
    image.width = static_cast<uint32_t>(width);
    image.height = static_cast<uint32_t>(height);
    image.pixels.assign(pixels.get(), pixels.get() + image.pixel_count() * eng::Image::bytes_per_pixel);
    return true;
}

}  // namespace qv
