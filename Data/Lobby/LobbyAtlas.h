// The sprite lists of the lobby library: which rectangle of which picture each named piece of menu art is.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qv1::data {
class AssetManager;
}

namespace qv {

// Every file of the lobby library with this extension is the list of one sheet.
constexpr std::string_view sprite_list_extension = ".spr";

struct AtlasSheet {
    std::string name;  // the list's file name without folder and extension
    std::string file;  // the picture, in the lobby library
};

// A sprite of several frames is a vertical strip of them.
struct AtlasSprite {
    std::string name;
    int sheet = 0;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels; x1 and y1 lie just outside

    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
};

class LobbyAtlas {
public:
    // Reads every list, in the order of their names. False when there is none that can be read.
    bool load(const qv1::data::AssetManager& assets);

    // Adds one sheet; false when the text names no picture.
    bool add_list(std::string_view name, std::string_view text);

    const std::vector<AtlasSheet>& sheets() const { return sheets_; }
    const std::vector<AtlasSprite>& sprites() const { return sprites_; }

    // The first sprite of this name, on the named sheet if one is given; case is ignored. Null when there is none.
    const AtlasSprite* find_sprite(std::string_view name, std::string_view sheet = {}) const;

private:
    std::vector<AtlasSheet> sheets_;
    std::vector<AtlasSprite> sprites_;
    std::unordered_map<std::string, std::vector<size_t>> by_name_;
};

std::string write_sprite_list(std::string_view picture_file, std::span<const AtlasSprite> sprites);

}  // namespace qv
