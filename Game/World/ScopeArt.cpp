/*
 * Loads scope pictures by name and keeps the measured result. On first use a picture is decoded,
 * masked if it is fully opaque, measured by its alpha and handed to the image store. Masking has
 * to come before measuring, as an opaque picture has no clear opening to find.
 */
#include "Game/World/ScopeArt.h"

#include <optional>

#include "Common/Rules/Weapons.h"
#include "Data/Archives/AssetManager.h"
#include "Data/Images/Decode.h"
#include "Engine/Core/Log.h"
#include "Game/Ui/ImageStore.h"

namespace brn {
namespace {

constexpr uint8_t opaque_alpha = 250;
constexpr uint8_t dark_alpha = 129;
constexpr uint8_t clear_below = 128;

uint8_t alpha_at(const eng::Image& image, uint32_t x, uint32_t y) {
    return image.pixels[(static_cast<size_t>(y) * image.width + x) * eng::Image::bytes_per_pixel + 3];
}

// Walks from the centre along the middle row and column until the alpha is no longer clear. Clear
// rows 28 to 227 of 256 give 200 / 256, about 0.78. A covered centre, or an opening one pixel wide
// or high, counts as the full height.
float opening_height(const eng::Image& image) {
    const uint32_t cx = image.width / 2;
    const uint32_t cy = image.height / 2;
    if (alpha_at(image, cx, cy) >= clear_below) return 1;
    uint32_t left = cx, right = cx, top = cy, bottom = cy;
    while (left > 0 && alpha_at(image, left - 1, cy) < clear_below)
        --left;
    while (right + 1 < image.width && alpha_at(image, right + 1, cy) < clear_below)
        ++right;
    while (top > 0 && alpha_at(image, cx, top - 1) < clear_below)
        --top;
    while (bottom + 1 < image.height && alpha_at(image, cx, bottom + 1) < clear_below)
        ++bottom;
    if (left == right || top == bottom) return 1;
    return static_cast<float>(bottom - top + 1) / static_cast<float>(image.height);
}

}  // namespace

std::string scope_picture_name(const WeaponDef& weapon) {
    return weapon.scope_image.empty() ? default_scope_picture : weapon.scope_image;
}

void mask_opaque_scope(eng::Image& image) {
    for (size_t i = 0; i + 3 < image.pixels.size(); i += eng::Image::bytes_per_pixel) {
        // A single pixel below the limit shows that the picture brings its own transparency, so it
        // stays untouched.
        if (image.pixels[i + 3] < opaque_alpha) return;
    }
    for (size_t i = 0; i + 3 < image.pixels.size(); i += eng::Image::bytes_per_pixel) {
        // Weighted 3:6:1 for red, green and blue: (200, 100, 50) gives 125 and so alpha 130.
        const int brightness = (3 * image.pixels[i] + 6 * image.pixels[i + 1] + image.pixels[i + 2]) / 10;
        image.pixels[i] = image.pixels[i + 1] = image.pixels[i + 2] = 0;
        image.pixels[i + 3] = static_cast<uint8_t>(255 - brightness);
    }
}

ScopeArt measure_scope(const eng::Image& image, const std::string& name) {
    ScopeArt art;
    art.dot_sight = name.size() >= 4 && name.starts_with("dot_");
    // An empty picture has no pixels to probe and keeps the defaults.
    if (image.empty()) return art;
    const uint32_t middle = image.height / 2;
    art.dark_edges = alpha_at(image, 0, middle) >= dark_alpha && alpha_at(image, image.width - 1, middle) >= dark_alpha;
    art.opening_height = opening_height(image);
    return art;
}

const ScopeArt& ScopeArtCache::get(const std::string& name, const qv1::data::AssetManager& assets,
                                   ui::ImageStore* store) {
    // Finds failed names too, so they are neither read nor logged again.
    if (const auto found = art_.find(name); found != art_.end()) return found->second;
    const std::optional<qv::Bytes> bytes = assets.read(qv1::data::LibraryKind::effect, "scope/" + name);
    eng::Image image;
    if (!bytes || !store || !qv::decode_image(*bytes, image) || image.empty()) {
        eng::log_print(eng::LogLevel::warn, "Scope art scope/%s: not readable", name.c_str());
        // References into a std::map stay valid when other names are added, so callers may hold on
        // to the result.
        return art_[name] = ScopeArt{};
    }
    mask_opaque_scope(image);
    ScopeArt art = measure_scope(image, name);
    art.picture = store->image_from_pixels("scope|" + name, image);
    return art_[name] = art;
}

// Never loads: null means the name has not been asked for through `get`, while a failed one
// returns an entry without a picture.
const ScopeArt* ScopeArtCache::find(const std::string& name) const {
    const auto found = art_.find(name);
    return found == art_.end() ? nullptr : &found->second;
}

}  // namespace brn
