// Reading, decoding and uploading a picture, and the two variants that make alpha out of brightness.
#include "Game/Render/TextureCache.h"

#include <algorithm>

#include "Data/Archives/AssetManager.h"
#include "Data/Images/Decode.h"
#include "Engine/Core/Log.h"
#include "Game/Textures/TextureUpload.h"

namespace brn {
namespace {

using qv1::data::LibraryKind;
using Variant = TextureCache::Variant;

// A keyed pixel is gone up to this brightness, and gains this much alpha with each step above it.
constexpr int key_black_level = 10;
constexpr int key_steepness = 5;

// Keeps the variants of one picture apart in the cache, since each is a texture of its own under
// the same library and name.
const char* key_separator(Variant variant) {
    return variant == Variant::keyed ? "|keyed|" : variant == Variant::mask ? "|mask|" : "|";
}

void derive_alpha(eng::Image& image, Variant variant) {
    for (size_t i = 0; i < image.pixel_count(); ++i) {
        uint8_t* pixel = &image.pixels[i * eng::Image::bytes_per_pixel];
        uint8_t& alpha = pixel[3];
        const uint8_t brightness = std::max({pixel[0], pixel[1], pixel[2]});
        if (variant == Variant::keyed) {
            // Brightness 30 gives 5 * (30 - 10) = 100, 10 or less gives 0, and 61 or more reaches
            // 255. The upper bound is the picture's own alpha, so keying never makes a pixel more
            // opaque than it was. The sum is done in int because it can be negative or exceed a
            // byte.
            alpha = static_cast<uint8_t>(std::clamp<int>(key_steepness * (brightness - key_black_level), 0, alpha));
        } else {
            // The brightness was copied out above, so whitening the colour does not disturb it.
            std::fill_n(pixel, 3, uint8_t{255});
            alpha = brightness;
        }
    }
}

// Plain pictures keep the flags that decoding finds. The other variants go through an editable
// image first, so that their alpha is in place before the texture data is made from it.
bool decode(qv::ByteView file, Variant variant, qv::TextureData& data, std::string& error) {
    if (variant == Variant::plain) return qv::decode_texture_data(file, data, true, error);
    eng::Image image;
    if (!qv::decode_image(file, image, error)) return false;
    derive_alpha(image, variant);
    data = qv::make_texture_data(image, true);
    // Overrides what was derived from the pixels: brightness gives a gradual alpha, which has to
    // be blended and not cut out.
    data.alpha_blend = true;
    data.alpha_test = data.transparent = false;
    return true;
}

}  // namespace

void TextureCache::init(eng::Device* device, const qv1::data::AssetManager* assets) {
    device_ = device;
    assets_ = assets;
    // Without a device white_ stays empty as well, and or_white can then return null.
    if (!device_) return;
    constexpr uint8_t white_texel[] = {255, 255, 255, 255};
    const eng::SubresourceData data{white_texel};
    white_.texture = device_->create_texture({}, {&data, 1});
}

// The hint is not part of the key, so the first load of a name decides which archive entry it
// gets, and a later hint for the same key is ignored.
const TextureEntry* TextureCache::load(LibraryKind kind, const LoadHint& hint, std::string_view name, Variant variant) {
    const std::string key = std::string(library_name(kind)).append(key_separator(variant)).append(name);
    // A map never moves its nodes, so pointers handed out earlier survive later insertions.
    const auto [place, is_new] = entries_.try_emplace(key);
    TextureEntry& entry = place->second;
    if (is_new) {
        // A failed read is stored like any other, so a missing picture is not searched for or
        // logged again.
        entry = read(kind, hint, std::string(name), variant);
        // The new entry is already counted, so orders start at 1.
        entry.load_order = entries_.size();
    }
    return &entry;
}

eng::Texture* TextureCache::or_white(const TextureEntry* entry) const {
    return (entry && entry->texture ? entry->texture : white_.texture).get();
}

TextureEntry TextureCache::read(LibraryKind kind, const LoadHint& hint, const std::string& name,
                                Variant variant) const {
    // A hint alone is enough to read by; without one, an empty name means that there is no
    // picture, which is no error.
    if (!device_ || !assets_ || (!hint && name.empty())) return {};
    const auto file = hint ? assets_->read_entry(kind, *hint) : assets_->read(kind, name);
    qv::TextureData data;
    // Stays as it is when there is no file, since decode is then not called.
    std::string error = "not found";
    if (!file || !decode(*file, variant, data, error)) {
        if (!name.empty()) eng::log_print(eng::LogLevel::warn, "Texture %s: %s", name.c_str(), error.c_str());
        return {};
    }
    return {create_texture(*device_, data), data.alpha_test, data.alpha_blend, data.transparent};
}

const TextureEntry* load_texture(TextureCache& cache, LibraryKind kind, const LoadHint& hint, std::string_view name) {
    return cache.load(kind, hint, name, Variant::plain);
}

const TextureEntry* load_texture(TextureCache& cache, LibraryKind kind, std::string_view name) {
    return cache.load(kind, std::nullopt, name, Variant::plain);
}

const TextureEntry* load_keyed_texture(TextureCache& cache, LibraryKind kind, std::string_view name) {
    return cache.load(kind, std::nullopt, name, Variant::keyed);
}

const TextureEntry* load_mask_texture(TextureCache& cache, LibraryKind kind, std::string_view name) {
    return cache.load(kind, std::nullopt, name, Variant::mask);
}

}  // namespace brn
