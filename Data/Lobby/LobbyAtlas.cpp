// A sprite list names its picture on the first line, and then one sprite a line, with commas between the fields:
//
//   buttons.tga
//   join_1, 0, 0, 92, 96
#include "Data/Lobby/LobbyAtlas.h"

#include "Data/Archives/AssetManager.h"
#include "Data/Archives/Paths.h"
#include "Data/Lobby/LobbyText.h"
#include "Engine/Core/Text.h"

namespace qv {
namespace {

// A line needs exactly a name and two corners: "join_1, 0, 0, 92, 96" is a sprite 92 wide and 96
// high. Anything else gives nothing.
std::optional<AtlasSprite> parse_sprite(std::string_view line, int sheet) {
    const std::vector<std::string_view> fields = eng::split_trimmed(line, ',', false);
    if (fields.size() != 5 || fields[0].empty()) return std::nullopt;
    AtlasSprite sprite = {.name = std::string(fields[0]), .sheet = sheet};
    const bool numbers = eng::parse_int(fields[1], sprite.x0) && eng::parse_int(fields[2], sprite.y0) &&
                         eng::parse_int(fields[3], sprite.x1) && eng::parse_int(fields[4], sprite.y1);
    // The far corner lies outside the sprite, so equal coordinates would make it empty. Accepted
    // sprites have a width and height of at least 1.
    if (!numbers || sprite.x0 < 0 || sprite.y0 < 0 || sprite.x1 <= sprite.x0 || sprite.y1 <= sprite.y0) {
        return std::nullopt;
    }
    return sprite;
}

}  // namespace

bool LobbyAtlas::load(const qv1::data::AssetManager& assets) {
    *this = LobbyAtlas();
    const auto library = assets.library(qv1::data::LibraryKind::lobby);
    if (!library) return false;
    for (const qv1::data::ListedEntry& list : library->list("", sprite_list_extension)) {
        Bytes text;
        // Entries that are packs or cannot be read are passed over, and the remaining lists still
        // load.
        if (library->is_pack_entry(list.entry) || library->read(list.entry, text) != qv1::Error::ok) continue;
        add_list(qv1::data::leaf_stem(list.name), korean_to_utf8(text));
    }
    return !sheets_.empty();
}

bool LobbyAtlas::add_list(std::string_view name, std::string_view text) {
    const std::vector<std::string_view> lines = eng::split_trimmed(text, '\n', true);
    if (lines.empty()) return false;
    // Taken before the push, so it is the index that the new sheet gets and that its sprites refer
    // to.
    const int sheet = static_cast<int>(sheets_.size());
    sheets_.push_back({std::string(name), std::string(lines.front())});
    // The first line was the picture. Lines that are not sprites are skipped without failing the
    // sheet.
    for (const std::string_view line : std::span(lines).subspan(1)) {
        std::optional<AtlasSprite> sprite = parse_sprite(line, sheet);
        if (!sprite) continue;
        // Stored before the sprite is added, so the size is the index it is about to get. Indices
        // stay right when the vector grows and moves its elements; pointers would not.
        by_name_[eng::lower_ascii(sprite->name)].push_back(sprites_.size());
        sprites_.push_back(std::move(*sprite));
    }
    return true;
}

// The pointer goes into `sprites_`, so a later add_list or load can invalidate it.
const AtlasSprite* LobbyAtlas::find_sprite(std::string_view name, std::string_view sheet) const {
    const auto named = by_name_.find(eng::lower_ascii(name));
    if (named == by_name_.end()) return nullptr;
    // Indices are in the order of adding, so without a sheet name the earliest list that has the
    // sprite wins.
    for (const size_t index : named->second) {
        const AtlasSprite& sprite = sprites_[index];
        if (sheet.empty() || eng::equal_nocase(sheets_[static_cast<size_t>(sprite.sheet)].name, sheet)) return &sprite;
    }
    return nullptr;
}

// Writes the form that add_list reads: the picture first, then a line such as "join_1, 0, 0, 92,
// 96" for each sprite.
std::string write_sprite_list(std::string_view picture_file, std::span<const AtlasSprite> sprites) {
    std::string text = std::string(picture_file) + '\n';
    for (const AtlasSprite& sprite : sprites) {
        text += eng::stringf("%s, %d, %d, %d, %d\n", sprite.name.c_str(), sprite.x0, sprite.y0, sprite.x1, sprite.y1);
    }
    return text;
}

}  // namespace qv
