// The game's pictures as textures for the UI, each read, keyed and uploaded once. A picture that fails is remembered
// as an empty reference and not tried again. Main thread only, but for load_sheets.
#pragma once

#include <map>
#include <memory>

#include "Data/Archives/LibraryKind.h"
#include "Data/Lobby/LobbyAtlas.h"
#include "Engine/Core/Image.h"
#include "Game/Ui/Pictures.h"

namespace eng {
class Device;
class Texture;
}  // namespace eng

namespace qv {
class ClanMarks;
}

namespace brn::ui {

using qv1::data::LibraryKind;

class ImageStore {
public:
    // Set by the owner before the first look-up; they must outlive the store.
    eng::Device* device = nullptr;
    const qv1::data::AssetManager* assets = nullptr;
    const qv::ClanMarks* clan_marks = nullptr;

    // The file, or the same name with another extension, without its blue background (see PictureKeys.h). A crop keeps
    // the top left corner of a picture that is at least that large.
    ImageRef image(LibraryKind kind, std::string_view path, int crop_width = 0, int crop_height = 0);

    // A picture on black, with its brightness as its alpha.
    ImageRef glow_image(LibraryKind kind, std::string_view path);

    // Uploads at every call, and ends the reference that was last given out under this key.
    ImageRef image_from_pixels(const std::string& key, const eng::Image& pixels);

    // Layer 0 is the background, 1 the frame and 2 the symbol; ids start at 1.
    ImageRef clan_mark_image(int layer, int id);

    // Each tries the named file, when there is one, before the name that follows from the map's. A pack map's are
    // looked for in its own pack as well.
    ImageRef map_picture(std::string_view map, std::string_view file = {});
    ImageRef loading_picture(std::string_view file, std::string_view map);

    ImageRef rank_icon(int rank);

    // Reads and decodes the lobby's sprite sheets; may run on a loader thread. False when there are no sprite lists.
    bool load_sheets(const qv1::data::AssetManager& from);

    // Once load_sheets has returned: makes the sheets' textures and frees their pixels.
    void upload_sheets(eng::Device& to);

    // Until the sheets are uploaded the two look-ups below find nothing, and leave the loader's work alone.
    bool ready() const { return ready_; }
    const qv::AtlasSprite* find_sprite(std::string_view name, std::string_view sheet = {}) const;
    Sprite sprite(std::string_view name, int frame = 0, int frame_count = 1, std::string_view sheet = {}) const;

private:
    struct CachedImage {
        std::shared_ptr<eng::Texture> texture;
        ImageRef reference;
    };

    template <class Load>
    ImageRef cached(std::string key, Load load);
    CachedImage upload(const eng::Image& picture, bool mips) const;

    qv::LobbyAtlas atlas_;
    std::vector<eng::Image> sheet_pictures_;
    std::vector<std::shared_ptr<eng::Texture>> sheet_textures_;
    bool ready_ = false;
    std::map<std::string, CachedImage> cache_;
};

// The store that widgets, screens and the HUD draw from; null until the application has registered its own.
void set_images(ImageStore* store);
ImageStore* images();

}  // namespace brn::ui
