// The painted textures, kept for the baker, which bounces their colours, and for the maps' photographs.
#pragma once

#include <map>
#include <vector>

#include "Tools/SampleData/Maps/Textures/Texture.h"

namespace sample::maps {

// Filtered, with the picture repeating.
Colour sample_image(const eng::Image& image, float u, float v);

// Half as wide and half as high.
eng::Image halved(const eng::Image& image);

class Swatch {
public:
    Swatch() = default;
    explicit Swatch(eng::Image image);

    const eng::Image& image() const { return levels_.front(); }
    Colour mean() const { return mean_; }

    // `footprint` is the side of the patch to average over, as a share of the picture's.
    Colour at(float u, float v, float footprint = 0) const;

private:
    std::vector<eng::Image> levels_;  // each half the size of the one before
    Colour mean_;
};

using Swatches = std::map<const Texture*, Swatch>;

Swatches paint_textures(const std::vector<const Texture*>& textures);

}  // namespace sample::maps
