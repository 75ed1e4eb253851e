// Loading and caching the UI's pictures.
#include "Game/Ui/ImageStore.h"

#include <algorithm>

#include "Common/Rules/PackRegistry.h"
#include "Common/Rules/Ranks.h"
#include "Data/Archives/AssetManager.h"
#include "Data/Archives/Paths.h"
#include "Data/Images/Decode.h"
#include "Data/Lobby/ClanMarks.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Game/Textures/TextureUpload.h"
#include "Game/Ui/PictureKeys.h"

namespace brn::ui {
namespace {

// Serves pictures in two ways. Single ones are read, keyed and uploaded at the first request, and
// then come from cache_ under a text key. The lobby's sheets go in two stages: load_sheets decodes
// them into sheet_pictures_, and upload_sheets turns those into sheet_textures_ and sets ready_,
// after which sprite cuts frames out of them. A sprite's sheet number is an index into these
// lists, so their order must stay that of atlas_.sheets().
constexpr std::string_view loading_picture_folder = "load/";

// Maps whose picture may go by another name than their own.
constexpr std::pair<std::string_view, std::string_view> map_picture_files[] = {
    {"toy", "qv_m_toytower.jpg"},          {"artcenter", "qv_m_art center.jpg"},
    {"nervegas", "qv_m_nervegas.jpg"},     {"nervegashorror", "qv_m_nervegashorror.jpg"},
    {"desertcamp", "qv_m_desertcamp.jpg"}, {"all", "qv_m_allrandom.jpg"},
};

// Not owned; whoever registers a store must keep it alive or register null.
ImageStore* registered = nullptr;

// A pack's files answer to their bare names only inside the pack's scope (see Paths.h), so a pack map's pictures are
// looked for from there.
std::optional<qv1::data::PackScope> scope_of_map(std::string_view map) {
    if (const pack::PackMap* of_pack = pack::find_map(map)) return std::optional<qv1::data::PackScope>(of_pack->folder);
    return std::nullopt;
}

// Empty when there is no file or it does not decode.
eng::Image decoded(const std::optional<qv::Bytes>& file) {
    eng::Image picture;
    return file && qv::decode_image(*file, picture) ? picture : eng::Image();
}

eng::Image read_keyed_picture(const qv1::data::AssetManager& assets, LibraryKind kind, std::string_view path) {
    const std::optional<qv1::data::EntryRef> entry = assets.find_ignoring_extension(kind, path);
    if (!entry) return {};
    eng::Image picture = decoded(assets.read_entry(kind, *entry));
    // Keyed by the name of the entry that was found, since its extension may differ from the one
    // asked for.
    key_picture(picture, assets.entry_name(kind, *entry));
    return picture;
}

eng::Image cropped(eng::Image picture, int width, int height) {
    if (width <= 0 || height <= 0) return picture;
    // A picture too small in either direction is returned whole: 60 x 80 cropped to 64 x 64 stays
    // 60 x 80.
    if (picture.width < static_cast<uint32_t>(width) || picture.height < static_cast<uint32_t>(height)) return picture;
    eng::Image corner = eng::Image::blank(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
    for (uint32_t y = 0; y < corner.height; ++y) {
        // Copies row by row, because a row of the source may be longer than a row of the crop.
        std::copy_n(picture.at(0, y), corner.width * eng::Image::bytes_per_pixel, corner.at(0, y));
    }
    return corner;
}

// Failure gives an empty image rather than an error, so that the sheet still takes its place in
// the list.
eng::Image read_sheet(const qv1::data::AssetManager& assets, const qv::AtlasSheet& sheet) {
    const std::optional<qv::Bytes> file = assets.read(LibraryKind::lobby, sheet.file);
    if (!file) return {};
    eng::Image picture;
    if (std::string error; !qv::decode_image(*file, picture, error)) {
        eng::log_print(eng::LogLevel::warn, "UI: sheet %s: %s", sheet.name.c_str(), error.c_str());
        return {};
    }
    key_sheet(picture, eng::lower_ascii(sheet.file));
    return picture;
}

}  // namespace

ImageStore::CachedImage ImageStore::upload(const eng::Image& picture, bool mips) const {
    std::shared_ptr<eng::Texture> texture = device ? texture_from_image(*device, picture, mips) : nullptr;
    if (!texture) return {};
    // Taken before the texture is moved. The handle belongs to that texture, so the two are kept
    // together in one entry.
    const ImageRef reference = {texture->ui_handle(), static_cast<float>(picture.width),
                                static_cast<float>(picture.height)};
    return {std::move(texture), reference};
}

template <class Load>
ImageRef ImageStore::cached(std::string key, Load load) {
    // The entry is made before loading, so a failed load leaves it empty and counts as tried. The
    // same goes for a request made before the device is set, hence the order that the header asks
    // for.
    const auto [entry, is_new] = cache_.try_emplace(std::move(key));
    if (is_new && device) entry->second = upload(load(), true);
    return entry->second.reference;
}

ImageRef ImageStore::image(LibraryKind kind, std::string_view path, int crop_width, int crop_height) {
    // Lower case lets different spellings of a path share one entry. A crop adds its size, as in
    // "|64x64", so it never stands in for the whole picture.
    std::string key = library_name(kind) + ('|' + eng::lower_ascii(path));
    if (crop_width != 0) key += eng::stringf("|%dx%d", crop_width, crop_height);
    return cached(std::move(key), [&] {
        return assets ? cropped(read_keyed_picture(*assets, kind, path), crop_width, crop_height) : eng::Image();
    });
}

ImageRef ImageStore::glow_image(LibraryKind kind, std::string_view path) {
    // The extra "|glow|" keeps this apart from the plain picture of the same path.
    return cached(library_name(kind) + ("|glow|" + eng::lower_ascii(path)), [&] {
        eng::Image picture = assets ? decoded(assets->read(kind, path)) : eng::Image();
        brightness_to_alpha(picture);
        return picture;
    });
}

ImageRef ImageStore::image_from_pixels(const std::string& key, const eng::Image& pixels) {
    CachedImage& entry = cache_["image|" + key];
    // Assigning drops the entry's hold on the former texture, which is why the earlier reference
    // ends here.
    entry = upload(pixels, false);
    return entry.reference;
}

ImageRef ImageStore::clan_mark_image(int layer, int id) {
    return cached(eng::stringf("clan|%d|%d", layer, id),
                  [&] { return clan_marks ? clan_marks->picture(layer, id).value_or(eng::Image()) : eng::Image(); });
}

ImageRef ImageStore::map_picture(std::string_view map, std::string_view file) {
    // Not read again, but it must live until the return so that the look-ups below run inside the
    // pack's scope.
    const auto scope = scope_of_map(map);
    if (const ImageRef named = file.empty() ? ImageRef() : image(LibraryKind::lobby, file)) return named;
    const std::string name = eng::lower_ascii(map);
    for (const auto& [known_map, known_file] : map_picture_files) {
        // "Toy" is compared as "toy" and tries qv_m_toytower.jpg; should that fail, the last line
        // still tries qv_m_toy.jpg.
        if (const ImageRef known = name == known_map ? image(LibraryKind::lobby, known_file) : ImageRef()) return known;
    }
    return image(LibraryKind::lobby, "qv_m_" + name + ".jpg");
}

ImageRef ImageStore::loading_picture(std::string_view file, std::string_view map) {
    const auto by_file_name = [this](std::string_view name) {
        if (!assets || name.empty()) return ImageRef();
        const auto entry = assets->find_by_file_name(LibraryKind::menu, name, loading_picture_folder);
        // Goes on with the entry's full name, so the picture is keyed and cached like any other.
        return entry ? image(LibraryKind::menu, assets->entry_name(LibraryKind::menu, *entry)) : ImageRef();
    };
    const auto scope = scope_of_map(map);
    if (const ImageRef named = by_file_name(file)) return named;
    return by_file_name("qv_l_" + eng::lower_ascii(map) + ".jpg");
}

ImageRef ImageStore::rank_icon(int rank) {
    return image(LibraryKind::menu, eng::stringf("inf/class/%d.bmp", std::clamp(rank, 0, highest_rank)));
}

bool ImageStore::load_sheets(const qv1::data::AssetManager& from) {
    sheet_pictures_.clear();
    if (!atlas_.load(from)) return false;
    for (const qv::AtlasSheet& sheet : atlas_.sheets()) {
        // Pushed even when empty, so later sheets keep their numbers.
        sheet_pictures_.push_back(read_sheet(from, sheet));
    }
    return true;
}

void ImageStore::upload_sheets(eng::Device& to) {
    device = &to;
    sheet_textures_.clear();
    for (eng::Image& picture : sheet_pictures_) {
        sheet_textures_.push_back(texture_from_image(to, picture, false));
        // Frees each sheet's pixels as soon as its texture is made, not after the whole list.
        picture = {};
    }
    // Set last: look-ups touch the atlas and the textures only once this is true.
    ready_ = true;
}

const qv::AtlasSprite* ImageStore::find_sprite(std::string_view name, std::string_view sheet) const {
    return ready_ ? atlas_.find_sprite(name, sheet) : nullptr;
}

Sprite ImageStore::sprite(std::string_view name, int frame, int frame_count, std::string_view sheet) const {
    const qv::AtlasSprite* strip = find_sprite(name, sheet);
    if (!strip || static_cast<size_t>(strip->sheet) >= sheet_textures_.size()) return {};
    eng::Texture* texture = sheet_textures_[static_cast<size_t>(strip->sheet)].get();
    if (!texture) return {};

    // At least one frame, or the division and the clamp below would have no valid range.
    frame_count = std::max(frame_count, 1);
    const auto point = [](int x, int y) { return ImVec2(static_cast<float>(x), static_cast<float>(y)); };
    // Frames are stacked downwards at equal height. A strip of 43 x 69 with 3 frames gives 43 x 23
    // each, and frame 2 starts 46 below the strip's top.
    const ImVec2 size = point(strip->width(), strip->height()) / point(1, frame_count);
    const ImVec2 corner = point(strip->x0, strip->y0) + size * point(0, std::clamp(frame, 0, frame_count - 1));
    const ImVec2 sheet_size = point(texture->width(), texture->height());
    // Corners are given as fractions of the sheet, the size in the sheet's pixels.
    return {texture->ui_handle(), corner / sheet_size, (corner + size) / sheet_size, size.x, size.y};
}

void set_images(ImageStore* store) {
    registered = store;
}

ImageStore* images() {
    return registered;
}

}  // namespace brn::ui
