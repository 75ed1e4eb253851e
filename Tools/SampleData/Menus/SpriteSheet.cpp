// Sprites are laid out in rows, the tallest first.
#include "Tools/SampleData/Menus/SpriteSheet.h"

#include <tuple>

#include "Data/Lobby/LobbyAtlas.h"
#include "Tools/SampleData/Kit/Encoders.h"

namespace sample::menus {
namespace {

// Collects painted sprites as pieces, then sorts them, places them in rows and copies them onto
// one sheet, which is stored beside a list of where each sprite lies. Pieces have to be added
// before write() is called, because the sheet's size and the places are worked out there from the
// whole set.
constexpr int usual_sheet_width = 1024;

// Each sprite's edge is repeated this far out, so that filtering never reaches its neighbours.
constexpr int gutter = 1;

// Walks one pixel beyond the place on every side and clamps back into the picture. For a sprite 40
// wide, offset -1 reads column 0 and offset 40 reads column 39. The picture must be at least one
// pixel each way, or the clamp's upper bound falls below its lower one.
void copy_with_gutter(const eng::Image& picture, const qv::AtlasSprite& place, eng::Image& sheet) {
    for (int y = place.y0 - gutter; y < place.y1 + gutter; ++y) {
        for (int x = place.x0 - gutter; x < place.x1 + gutter; ++x) {
            const auto from_x = static_cast<uint32_t>(std::clamp(x - place.x0, 0, place.width() - 1));
            const auto from_y = static_cast<uint32_t>(std::clamp(y - place.y0, 0, place.height() - 1));
            std::copy_n(picture.at(from_x, from_y), eng::Image::bytes_per_pixel,
                        sheet.at(static_cast<uint32_t>(x), static_cast<uint32_t>(y)));
        }
    }
}

void add_sheet(Collector& files, const std::string& name, const char* extension, Bytes picture,
               std::span<const qv::AtlasSprite> sprites) {
    const std::string stem = "sheets/sheet_" + name;
    files.add(LibraryKind::lobby, stem + extension, std::move(picture));
    files.add_text(LibraryKind::lobby, stem + std::string(qv::sprite_list_extension),
                   qv::write_sprite_list(stem + extension, sprites));
}

}  // namespace

void SpriteSheet::add(std::string name, int width, int height, const std::function<void(Canvas&)>& paint, float scale) {
    // Holding paint by reference works because add_strip calls it before returning.
    add_strip(
        std::move(name), width, height, 1, [&paint](Canvas& canvas, int) { paint(canvas); }, scale);
}

void SpriteSheet::add_strip(std::string name, int width, int height, int frame_count,
                            const std::function<void(Canvas&, int frame)>& paint, float scale) {
    eng::Image strip;
    for (int frame = 0; frame < frame_count; ++frame) {
        Canvas canvas(width, height, clear, scale);
        paint(canvas, frame);
        const eng::Image picture = canvas.image();
        strip.width = picture.width;
        strip.height += picture.height;
        // Appending whole frames stacks them downwards, which holds because they share one width.
        // Three frames of 144 pixels make a strip 432 high. At least one frame is needed to give
        // the strip a size.
        strip.pixels.insert(strip.pixels.end(), picture.pixels.begin(), picture.pixels.end());
    }
    pieces_.push_back({std::move(name), std::move(strip)});
}

void SpriteSheet::write(Collector& files) {
    std::ranges::sort(pieces_, [](const Piece& first, const Piece& second) {
        // The heights are swapped between the sides and the names are not: taller pieces come
        // first, and equal heights go by name, whatever the order of adding.
        return std::tie(second.picture.height, first.name) < std::tie(first.picture.height, second.name);
    });
    int width = usual_sheet_width;
    for (const Piece& piece : pieces_) {
        // Widening the sheet for an oversized piece means that a piece always fits on an empty
        // row.
        width = std::max(width, static_cast<int>(piece.picture.width) + 2 * gutter);
    }

    std::vector<qv::AtlasSprite> places;
    int x = 0, row_top = 0, height = 0;
    for (const Piece& piece : pieces_) {
        const int cell_width = static_cast<int>(piece.picture.width) + 2 * gutter;
        const int cell_height = static_cast<int>(piece.picture.height) + 2 * gutter;
        // With a width of 1024, a cell of 500 after one of 600 would reach 1100, so it starts a
        // new row below the lowest cell so far.
        if (x + cell_width > width) {
            x = 0;
            row_top = height;
        }
        places.push_back(
            {piece.name, 0, x + gutter, row_top + gutter, x + cell_width - gutter, row_top + cell_height - gutter});
        x += cell_width;
        height = std::max(height, row_top + cell_height);
    }

    eng::Image sheet = eng::Image::blank(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
    for (size_t index = 0; index < pieces_.size(); ++index) {
        copy_with_gutter(pieces_[index].picture, places[index], sheet);
    }
    add_sheet(files, name_, ".tga", encode_tga(sheet), places);
}

void add_whole_sheet_sprite(Collector& files, const std::string& name, const eng::Image& opaque_picture) {
    // The sprite fills its sheet and has no neighbours, so it needs no gutter. JPEG keeps no
    // transparency, hence the opaque picture.
    const qv::AtlasSprite whole = {
        .name = name, .x1 = static_cast<int>(opaque_picture.width), .y1 = static_cast<int>(opaque_picture.height)};
    add_sheet(files, name, ".jpg", encode_jpeg(opaque_picture, 96), {&whole, 1});
}

}  // namespace sample::menus
