// Samples a map's lightmaps for their mean brightness.
#include "Data/Maps/LightmapBrightness.h"

#include "Data/Images/Decode.h"

namespace qv {
namespace {

// Pools the sampled texels of all of a map's lightmaps into one sum and one count, so a large
// lightmap weighs more than a small one, and a file that cannot be read or decoded simply drops
// out.
constexpr uint32_t sample_step = 4;
constexpr double darkest_used_texel = 0.02;  // anything darker is the black between a lightmap's pieces
constexpr double lightmap_gain = 2;

// Uses the entry kept in `lightmap_refs` when there is one for this index, else looks the name up
// again; the bounds check lets the refs be fewer than the names.
std::optional<Bytes> read_lightmap(const qv1::data::AssetManager& assets, const Map& map, size_t index) {
    constexpr auto area = qv1::data::LibraryKind::area;
    const bool resolved = index < map.lightmap_refs.size() && map.lightmap_refs[index].found;
    return resolved ? assets.read_entry(area, map.lightmap_refs[index].entry) : assets.read(area, map.lightmaps[index]);
}

double brightness_of(const uint8_t* pixel) {
    return (0.299 * pixel[0] + 0.587 * pixel[1] + 0.114 * pixel[2]) / 255;
}

}  // namespace

float lightmap_brightness(const qv1::data::AssetManager& assets, const Map& map) {
    double sum = 0;
    size_t count = 0;
    for (size_t index = 0; index < map.lightmaps.size(); ++index) {
        const std::optional<Bytes> file = read_lightmap(assets, map, index);
        eng::Image image;
        if (!file || !decode_image(*file, image)) continue;
        for (uint32_t y = 0; y < image.height; y += sample_step) {
            for (uint32_t x = 0; x < image.width; x += sample_step) {
                const double brightness = brightness_of(image.at(x, y));
                if (brightness < darkest_used_texel) continue;
                sum += brightness;
                ++count;
            }
        }
    }
    // A mean of 0.335 gives 0.67; the test for zero comes first, so nothing is divided by it.
    return count == 0 ? unknown_brightness : static_cast<float>(sum / static_cast<double>(count) * lightmap_gain);
}

}  // namespace qv
