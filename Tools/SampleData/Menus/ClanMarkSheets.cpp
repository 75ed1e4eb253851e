// The pieces of clan marks. A mark is mostly seen 16 pixels wide, so they are plain and strong.
#include "Data/Lobby/ClanMarks.h"
#include "Tools/SampleData/Kit/Encoders.h"
#include "Tools/SampleData/Menus/Art.h"
#include "Tools/SampleData/Menus/Look.h"
#include "Tools/SampleData/Menus/Symbols.h"

namespace sample::menus {
namespace {

// Makes the numbered pieces from which a clan mark is put together: backgrounds, frames and
// symbols. Each layer is a row in a table with a piece count and a painter, and add_clan_marks
// paints the pieces one by one on a clear canvas and zips each layer into its own file. A painter
// works out colour and form from the piece number alone, so reordering a list or an enum changes
// what a number shows.
constexpr int side = 64;
constexpr Rect field = {1, 1, side - 1, side - 1};
constexpr float corner_radius = 8;

constexpr Colour tinctures[] = {rgb(0x4C5E24), rgb(0x9C2A1E), rgb(0x24488E), rgb(0x26282A),
                                rgb(0x17696A), rgb(0x5A3480), rgb(0xB4661A), rgb(0x70767A)};
constexpr int tincture_count = std::size(tinctures);

enum class Division { plain, bend, quarters, count };

void paint_background(Canvas& canvas, int piece) {
    const Colour colour = tinctures[piece % tincture_count];
    canvas.fill(Shape::box(field, corner_radius), Paint::vertical(field, colour.shaded(1.25f), colour.shaded(0.8f)));
    // The tincture changes fastest and the division after every eight pieces: piece 13 is tincture
    // 5 with division 1, a bend. That makes 8 * 3 = 24 backgrounds.
    const auto division = static_cast<Division>(piece / tincture_count);
    const Point middle = field.centre();
    Shape darker;
    if (division == Division::bend) darker = Shape::polygon({{side, 0}, {side, side}, {0, side}});
    if (division == Division::quarters)
        darker = Shape::box({middle.x, 0, side, middle.y}) + Shape::box({0, middle.y, middle.x, side});
    // The darker shapes run out to the canvas edge; the blend holds them to the rounded field,
    // which therefore has to be painted first. A plain division leaves the shape empty.
    canvas.fill(darker, black.with_alpha(0.5f), Blend::inside);
}

// count has to stay last, since it gives the number of borders.
enum class Border { rim, ring, shield, corners, hexagon, double_rim, count };

Shape border_shape(Border border) {
    const Point middle = field.centre();
    Shape rim = Shape::frame(field, 4, corner_radius);
    switch (border) {
        case Border::ring: return Shape::ring(middle, 29, 3.5f);
        case Border::shield: return shield_shape(field.inset(5, 3)).outlined(3);
        // Cutting a strip from 20 to 44 out of the rim both ways leaves only its four corners.
        case Border::corners: return rim - Shape::box({20, 0, 44, side}) - Shape::box({0, 20, side, 44});
        case Border::hexagon: return Shape::regular_polygon(middle, 30, 6).outlined(3);
        case Border::double_rim:
            // The inner radius shrinks by the same 4 pixels as the inset, so the two rims stay
            // parallel round the corners.
            return Shape::frame(field, 2, corner_radius) + Shape::frame(field.inset(4), 2, corner_radius - 4);
        default: return rim;
    }
}

// Every border in gold, and then in silver.
void paint_frame(Canvas& canvas, int piece) {
    constexpr int border_count = static_cast<int>(Border::count);
    // With six borders, piece 8 is border 2, the shield, in silver.
    emboss(canvas, border_shape(static_cast<Border>(piece % border_count)),
           piece < border_count ? look::gold : look::silver);
}

void paint_symbol(Canvas& canvas, int piece) {
    emboss(canvas, symbol_shape(static_cast<Symbol>(piece)).fitted(field.inset(12)), white, 1.5f);
}

struct Layer {
    int piece_count;
    void (*paint)(Canvas&, int piece);
};

// Rows are matched to sheet_files by position. More rows than files would not compile; a file
// without a row would get no pieces.
constexpr Layer layers[qv::ClanMarks::sheet_files.size()] = {
    {tincture_count * static_cast<int>(Division::count), paint_background},
    {2 * static_cast<int>(Border::count), paint_frame},
    {static_cast<int>(Symbol::count), paint_symbol},
};

}  // namespace

void add_clan_marks(Collector& files) {
    for (size_t layer = 0; layer < std::size(layers); ++layer) {
        std::vector<qv1::data::ArchiveFile> pieces;
        for (int piece = 0; piece < layers[layer].piece_count; ++piece) {
            Canvas canvas(side, side, clear, fine);
            layers[layer].paint(canvas, piece);
            // Pieces count from 0 here but their file names count from 1.
            pieces.push_back({std::to_string(piece + 1) + ".tga", encode_tga(canvas.image())});
        }
        files.add(LibraryKind::clan, qv::ClanMarks::sheet_files[layer], qv::write_zip(pieces));
    }
}

}  // namespace sample::menus
