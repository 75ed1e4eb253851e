// The pictures of the archives as textures, each read and uploaded once. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "Data/Archives/AssetLibrary.h"
#include "Data/Archives/LibraryKind.h"
#include "Engine/Gfx/Device.h"

namespace qv1::data {
class AssetManager;
}

namespace brn {

// Its address holds as long as the cache lives.
struct TextureEntry {
    std::shared_ptr<eng::Texture> texture;  // empty when the picture is missing, which was logged once
    bool alpha_test = false;                // it has cut-out pixels
    bool alpha_blend = false;               // it has partly transparent ones
    bool transparent = false;               // nothing of it shows
    size_t load_order = 0;                  // sprites of a texture that was loaded later are drawn later
};

// The archive entry that a map's or a model's loader has already found for a name.
using LoadHint = std::optional<qv1::data::EntryRef>;

inline LoadHint load_hint(bool found, qv1::data::EntryRef entry) {
    return found ? LoadHint(entry) : std::nullopt;
}

class TextureCache {
public:
    enum class Variant {
        plain,
        keyed,  // black is transparent
        mask,   // white, and as opaque as the picture is bright
    };

    // While either is null, every entry comes out empty.
    void init(eng::Device* device, const qv1::data::AssetManager* assets);

    // Never null.
    const TextureEntry* load(qv1::data::LibraryKind kind, const LoadHint& hint, std::string_view name, Variant variant);

    const TextureEntry& white() const { return white_; }
    size_t size() const { return entries_.size(); }
    eng::Texture* or_white(const TextureEntry* entry) const;

private:
    TextureEntry read(qv1::data::LibraryKind kind, const LoadHint& hint, const std::string& name,
                      Variant variant) const;

    eng::Device* device_ = nullptr;
    const qv1::data::AssetManager* assets_ = nullptr;
    std::map<std::string, TextureEntry> entries_;
    TextureEntry white_;
};

const TextureEntry* load_texture(TextureCache& cache, qv1::data::LibraryKind kind, const LoadHint& hint,
                                 std::string_view name);
const TextureEntry* load_texture(TextureCache& cache, qv1::data::LibraryKind kind, std::string_view name);
const TextureEntry* load_keyed_texture(TextureCache& cache, qv1::data::LibraryKind kind, std::string_view name);
const TextureEntry* load_mask_texture(TextureCache& cache, qv1::data::LibraryKind kind, std::string_view name);

}  // namespace brn
