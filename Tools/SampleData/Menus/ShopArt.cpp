// The shop's pictures that the catalogs name: one-use items, sprays, capsule machines, duffle bags, reward boxes and
// the horror modes' items, and the crates, bag and can that the screens name themselves. Each is a plate in a colour of
// its family with a symbol of its own, so that things can be told apart at a glance.
#include <set>
#include <string>

#include "Common/Rules/Horror.h"
#include "Common/Rules/Parts.h"
#include "Common/Rules/Rewards/Boxes.h"
#include "Common/Rules/Shop/ShopConfig.h"
#include "Common/Rules/Shop/Sprays.h"
#include "Data/Images/Png.h"
#include "Tools/SampleData/Kit/Canvas.h"
#include "Tools/SampleData/Kit/Encoders.h"
#include "Tools/SampleData/Kit/Lettering.h"
#include "Tools/SampleData/Menus/Art.h"
#include "Tools/SampleData/Menus/Look.h"
#include "Tools/SampleData/Menus/Symbols.h"

namespace sample::menus {
namespace {

// Walks the rule tables for parts, sprays, reward boxes, capsule machines, bags and horror items,
// and draws a picture for the names found there. The family sets the plate's colour and form, and
// a number sets the symbol on it. One set of written names is shared by the whole run, so the
// first picture for a name wins and later ones are dropped. The order of the loops therefore
// decides which drawing a shared name gets.
constexpr int side = 128;

enum class Look { item, spray, machine, bag, crate, horror, gift };

Colour family_colour(Look look) {
    switch (look) {
        case Look::item: return look::blue;
        case Look::spray: return rgb(0x2AA8A0);
        case Look::machine: return look::gold;
        case Look::bag: return look::moss;
        case Look::crate: return rgb(0x8A6A3A);
        case Look::horror: return look::red;
        case Look::gift: return rgb(0x9A3E6E);
    }
    return look::steel;
}

// Paints from the back to the front: plate, gradient, the family's extras, symbol, then the tag.
// Moving a step changes what covers what; the crate's band and the gift's ribbon must come before
// the symbol.
eng::Image picture(Look look, int number, std::string_view tag = {}) {
    Canvas canvas(side, side);
    const Rect bounds = canvas.bounds();
    const Colour colour = family_colour(look);
    // The spray's plate is a narrow upright can, 56 by 104, and the others are squares of 108. The
    // cap drawn later overlaps the can's top edge by two units.
    const Rect plate = look == Look::spray ? Rect{36, 14, 92, 118} : bounds.inset(10);
    emboss(canvas, Shape::box(plate, look == Look::spray ? 14 : 12), colour, 2);
    canvas.fill(Shape::box(plate.inset(6), 9), Paint::vertical(plate, colour.shaded(0.75f), colour.shaded(0.45f)));
    if (look == Look::spray) emboss(canvas, Shape::box({52, 4, 76, 16}, 3), look::silver);
    if (look == Look::crate || look == Look::bag)
        canvas.fill(Shape::box({plate.left + 6, plate.centre().y - 3, plate.right - 6, plate.centre().y + 3}),
                    colour.shaded(0.3f));
    if (look == Look::gift) {
        // A ribbon both ways, under the symbol.
        const Colour ribbon = look::gold;
        canvas.fill(Shape::box({plate.left + 6, plate.centre().y - 5, plate.right - 6, plate.centre().y + 5}), ribbon);
        canvas.fill(Shape::box({plate.centre().x - 5, plate.top + 6, plate.centre().x + 5, plate.bottom - 6}), ribbon);
    }
    // Numbers past the last symbol wrap round to the first ones. The number must not be negative,
    // since % would keep its sign and give no valid symbol.
    const auto symbol = static_cast<Symbol>(number % static_cast<int>(Symbol::count));
    emboss(canvas, symbol_shape(symbol).fitted(plate.inset(22)), mix(colour, white, 0.65f));
    if (!tag.empty()) canvas.fill(lettering(tag, {plate.centre().x, plate.bottom - 16}, {.height = 14}), look::paper);
    return canvas.image();
}

// What a spray leaves on a wall: its can's symbol in a paint of its own, on nothing.
eng::Image spray_mark(int number) {
    constexpr Colour paints[] = {rgb(0xE04A2A), rgb(0x2A8FE0), rgb(0xF2C230), rgb(0x3CC25A), rgb(0xB04AE0)};
    Canvas canvas(side, side);
    // Paint and symbol wrap separately, so sprays that share a paint can still differ in symbol.
    // Id 7 takes 7 % 5 = 2, the third paint.
    const Colour paint = paints[static_cast<size_t>(number) % std::size(paints)];
    // The same remainder as in picture(), which keeps the mark on the wall in step with the symbol
    // on the can.
    const auto symbol = static_cast<Symbol>(number % static_cast<int>(Symbol::count));
    const Shape mark = symbol_shape(symbol).fitted(canvas.bounds().inset(10));
    emboss(canvas, mark, paint, 3);
    return canvas.image();
}

// Skips an empty name and a name that is already in the set. The set holds names without their
// library, so a name counts as done for the other libraries too. The bytes are PNG whatever the
// name's extension says, as with the .bmp names further down.
void add_once(Collector& files, std::set<std::string>& done, LibraryKind library, const std::string& name,
              const eng::Image& image) {
    if (name.empty() || !done.insert(name).second) return;
    files.add(library, name, eng::encode_png(image));
}

}  // namespace

void add_shop_art(Collector& files) {
    std::set<std::string> done;
    int number = 0;
    for (const brn::PartDef& part : brn::base_parts()) {
        // The picture is drawn and the number moves on before add_once looks at the name, so an
        // item whose icon is skipped still uses up a symbol.
        if (part.kind == brn::PartKind::item)
            add_once(files, done, LibraryKind::lobby, part.icon, picture(Look::item, number++));
    }
    for (const brn::Spray& spray : brn::sprays()) {
        // Both names are pointers that may be null, and they are tested before a std::string is
        // made from them, which a null pointer does not allow.
        if (spray.picture) add_once(files, done, LibraryKind::lobby, spray.picture, picture(Look::spray, spray.id));
        // The texture bypasses add_once because it is written as TGA, but it still enters the
        // shared set.
        if (spray.texture && done.insert(spray.texture).second)
            files.add(LibraryKind::effect, spray.texture, encode_tga(spray_mark(spray.id)));
    }
    // The reward boxes: the four duffle bags lettered, the gift boxes each with its season's symbol.
    constexpr const char* bag_letters[] = {"A", "B", "C", "D"};
    // Boxes 0 to 3 take the letters and box 4 starts this table, so it covers boxes up to 9. A
    // larger box_count needs more symbols here.
    constexpr Symbol gift_symbols[] = {Symbol::star,   Symbol::skull, Symbol::paw,
                                       Symbol::anchor, Symbol::flame, Symbol::crown};
    for (uint8_t box = 0; box < brn::box_count; ++box) {
        const std::string name = brn::box_info(box).picture;
        if (box < std::size(bag_letters)) {
            add_once(files, done, LibraryKind::lobby, name, picture(Look::bag, 9, bag_letters[box]));
        } else {
            // A symbol's own value is below Symbol::count, so the remainder in picture() gives the
            // same symbol back.
            const int symbol = static_cast<int>(gift_symbols[box - std::size(bag_letters)]);
            add_once(files, done, LibraryKind::lobby, name, picture(Look::gift, symbol));
        }
    }
    const brn::ShopConfig& shop = brn::default_shop_config();
    for (const brn::PrizeBox& machine : shop.capsules) {
        add_once(files, done, LibraryKind::lobby, machine.picture, picture(Look::machine, machine.id));
    }
    for (const brn::PrizeBox& bag : shop.bags) {
        add_once(files, done, LibraryKind::lobby, bag.picture, picture(Look::bag, bag.id + 7));
    }
    // These fixed names come after the catalogs, so a catalog entry with the same name keeps its
    // picture and the one here is dropped.
    add_once(files, done, LibraryKind::lobby, "supplycrate_001_7d_lb.bmp", picture(Look::crate, 8, "7 DAYS"));
    add_once(files, done, LibraryKind::lobby, "supplycrate_001_30d_lb.bmp", picture(Look::crate, 8, "30 DAYS"));
    add_once(files, done, LibraryKind::lobby, "dufflebag_a_lb.bmp", picture(Look::bag, 9));
    add_once(files, done, LibraryKind::lobby, "spraycan_001_lb.bmp", picture(Look::spray, 0));
    for (size_t row = 0; row < brn::horror_item_count; ++row) {
        const brn::HorrorItem& item = brn::horror_item(static_cast<brn::HorrorItemType>(row));
        add_once(files, done, LibraryKind::menu, item.icon, picture(Look::horror, static_cast<int>(row) + 3));
    }
}

}  // namespace sample::menus
