// Paints textures and looks colours up in them.
#include "Tools/SampleData/Maps/Textures/Swatches.h"

#include <cmath>

#include "Tools/SampleData/Kit/Parallel.h"
#include "Tools/SampleData/Maps/Textures/Relief.h"

namespace sample::maps {

// Turns textures into pictures that can be averaged over any patch. paint_textures runs each
// distinct texture's painter, and Swatch stores the result followed by ever smaller copies from
// halved. Swatch::at picks the copy whose pixels suit the footprint and reads it through
// sample_image, which blends four neighbouring pixels and wraps at the borders.
Colour sample_image(const eng::Image& image, float u, float v) {
    // Pixel centres lie half a pixel in, so u = 0 in a picture 256 wide gives x = 255.5, an even
    // blend of the last column and the first.
    const float x = fraction(u - 0.5f / image.width) * image.width;
    const float y = fraction(v - 0.5f / image.height) * image.height;
    // Rounding can lift x to the full width, which would index one pixel too far.
    const uint32_t left = std::min(static_cast<uint32_t>(x), image.width - 1);
    const uint32_t top = std::min(static_cast<uint32_t>(y), image.height - 1);
    const uint32_t right = left + 1 < image.width ? left + 1 : 0;
    const uint32_t bottom = top + 1 < image.height ? top + 1 : 0;
    const uint8_t* const corners[] = {image.at(left, top), image.at(right, top), image.at(left, bottom),
                                      image.at(right, bottom)};
    const auto channel = [&, across = x - left, down = y - top](int index) {
        const float upper = mix(corners[0][index], corners[1][index], across);
        return mix(upper, mix(corners[2][index], corners[3][index], across), down) * (1.0f / 255);
    };
    return {channel(0), channel(1), channel(2), channel(3)};
}

eng::Image halved(const eng::Image& image) {
    eng::Image half = eng::Image::blank(image.width / 2, image.height / 2);
    for (uint32_t y = 0; y < half.height; ++y) {
        for (uint32_t x = 0; x < half.width; ++x) {
            const uint8_t* upper = image.at(x * 2, y * 2);
            const uint8_t* lower = image.at(x * 2, y * 2 + 1);
            for (size_t index = 0, next = eng::Image::bytes_per_pixel; index < next; ++index) {
                // Adding 2 before dividing by 4 rounds to nearest: 1, 1, 1 and 0 give 1, not 0.
                half.at(x, y)[index] =
                    (upper[index] + upper[index + next] + lower[index] + lower[index + next] + 2) / 4;
            }
        }
    }
    return half;
}

Swatch::Swatch(eng::Image image) {
    levels_.push_back(std::move(image));
    // Stops once either side is 1, since halving again would leave a picture with no pixels.
    while (levels_.back().width > 1 && levels_.back().height > 1) {
        levels_.push_back(halved(levels_.back()));
    }
    mean_ = sample_image(levels_.back(), 0.5f, 0.5f);
}

Colour Swatch::at(float u, float v, float footprint) const {
    size_t level = 0;
    // Goes down until the patch covers at most 3 pixels. At 256 x 256 a footprint of 1/32 covers
    // 64, 16, 4, then 1, so level 3 is read; a footprint of 0 stays at level 0.
    while (level + 1 < levels_.size() && footprint * footprint * levels_[level].pixel_count() > 3) {
        ++level;
    }
    return sample_image(levels_[level], u, v);
}

Swatches paint_textures(const std::vector<const Texture*>& textures) {
    Swatches swatches;
    std::vector<Swatches::iterator> distinct;
    for (const Texture* texture : textures) {
        // All entries are inserted before the painting starts, so the parallel work fills existing
        // entries and leaves the map's structure alone. A texture listed twice is painted once.
        if (const auto [entry, is_new] = swatches.try_emplace(texture); is_new) distinct.push_back(entry);
    }
    parallel_for_each(distinct,
                      [](Swatches::iterator entry) { entry->second = Swatch(entry->first->paint(*entry->first)); });
    return swatches;
}

}  // namespace sample::maps
