// The pictures through which the own soldier looks down a scope: read once a match from the effect archives, turned
// into a mask when opaque, and measured for their clear opening.
#pragma once

#include <map>
#include <string>

#include "Engine/Core/Image.h"
#include "Game/Ui/Pictures.h"

namespace qv1::data {
class AssetManager;
}

namespace brn {

namespace ui {
class ImageStore;
}

struct ScopeArt {
    ui::ImageRef picture;      // no texture when the picture was not readable
    bool dark_edges = false;   // both ends of its middle row are dark: bars continue it beyond its sides
    bool dot_sight = false;    // a small picture in the middle of an unmasked view
    float opening_height = 1;  // of the clear opening, as a fraction of the picture's height
};

constexpr const char* default_scope_picture = "scope2.bmp";

struct WeaponDef;
// The weapon's own scope picture, or the usual one.
std::string scope_picture_name(const WeaponDef& weapon);

// An opaque picture becomes a mask: white clear, black opaque.
void mask_opaque_scope(eng::Image& image);
// The measures of a decoded picture, without its upload.
ScopeArt measure_scope(const eng::Image& image, const std::string& name);

// Read, measured and uploaded on first use of a name; a name that fails is kept too, logged once.
class ScopeArtCache {
public:
    const ScopeArt& get(const std::string& name, const qv1::data::AssetManager& assets, ui::ImageStore* store);
    const ScopeArt* find(const std::string& name) const;

private:
    std::map<std::string, ScopeArt> art_;
};

}  // namespace brn
