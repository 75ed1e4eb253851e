// The marks over the places and soldiers that a mode's goal turns on: the bomb, the way out, the pirates' capture
// point and treasure, and the two captains.
#include "Tools/SampleData/Hud/Families.h"
#include "Tools/SampleData/Kit/Encoders.h"
#include "Tools/SampleData/Kit/Lettering.h"
#include "Tools/SampleData/Menus/Look.h"
#include "Tools/SampleData/Menus/Symbols.h"

namespace sample::hud {
namespace {

namespace look = menus::look;
// The drawings place their parts at fixed coordinates within 0 to 60, so changing this crops or
// pads them and does not scale them.
constexpr int side = 60;

// A charge: a block with a timer and its lamp lit.
eng::Image bomb() {
    Canvas canvas(side, side);
    const Rect block = {8, 18, 52, 46};
    canvas.shadow(Shape::box(block, 3), {0, 2}, 2, black.with_alpha(0.8f));
    canvas.fill(Shape::box(block, 3), Paint::vertical(block, rgb(0x7A7250), rgb(0x4A4430)));
    // Dark bars at 16, 28 and 40, each 4 wide, split the block into separate sticks. They come
    // before the timer so that its face lies over them.
    for (const float x : {16.0f, 28.0f, 40.0f}) {
        canvas.fill(Rect{x, 18, x + 4, 46}, rgb(0x2E2A1E, 0.8f));
    }
    const Rect timer = {18, 24, 42, 34};
    canvas.fill(Shape::box(timer, 1.5f), rgb(0x0E100C));
    canvas.fill(lettering("0:45", timer.centre(), {.height = 6, .face = Typeface::display}), look::red);
    // Both wires start on the block's top edge, at height 18, and bend inwards above it.
    canvas.fill(Shape::stroke(curve({14, 18}, {10, 6}, {24, 8}), 2.5f), rgb(0xC83A2A));
    canvas.fill(Shape::stroke(curve({46, 18}, {52, 6}, {38, 8}), 2.5f), rgb(0xE0C040));
    // The added glow goes under the lamp, which then keeps a crisp edge.
    canvas.shadow(Shape::circle({30, 40}, 3), {0, 0}, 3, rgb(0xFF4030), Blend::add);
    canvas.fill(Shape::circle({30, 40}, 2.5f), rgb(0xFF6A50));
    canvas.fill(Shape::frame(block, 1.2f, 3), rgb(0x1A180E));
    // The picture is stored without soft edges: shadow at half alpha or more turns solid and the
    // rest becomes the blue key.
    return keyed_on_blue(canvas.image());
}

// A door standing open with an arrow running out of it.
eng::Image escape() {
    Canvas canvas(side, side);
    const Rect plate = {6, 6, 54, 54};
    canvas.fill(Shape::box(plate, 6), Paint::vertical(plate, rgb(0x3C9A4A), rgb(0x1E5E2A)));
    canvas.fill(Shape::frame(plate, 2.5f, 6), look::paper);
    // The far edge of the door starts 4 units lower than the hinge side, which makes it look
    // turned away.
    canvas.fill(Shape::polygon({{16, 14}, {30, 18}, {30, 46}, {16, 46}}), rgb(0x10301A));
    canvas.fill(Shape::frame({16, 14, 30, 46}, 1.5f), look::paper.with_alpha(0.9f));
    // The shaft begins at 26, inside the doorway that ends at 30, so the arrow seems to come out
    // of it. Shaft and head overlap from 40 to 44 and are joined into one shape, so they cast a
    // single shadow.
    const Shape arrow =
        Shape::stroke({{26, 30}, {44, 30}}, 4, Cap::flat) + Shape::polygon({{40, 22}, {49, 30}, {40, 38}});
    canvas.shadow(arrow, {0, 1}, 1.5f, black.with_alpha(0.6f));
    canvas.fill(arrow, look::paper);
    return keyed_on_blue(canvas.image());
}

// A flag on a pole over a ring: the point to hold.
eng::Image capture_point() {
    Canvas canvas(side, side);
    // The smaller ellipse cuts the larger one open, leaving a ring seen at a slant. The pole's
    // foot at height 50 stands inside it.
    canvas.fill(Shape::ellipse({8, 42, 52, 56}) - Shape::ellipse({14, 45, 46, 53}), rgb(0x7CD8E0, 0.9f));
    canvas.fill(Shape::stroke({{22, 50}, {22, 6}}, 3, Cap::flat), rgb(0x8A6A3A));
    // The flag begins at 23.5, the right edge of a pole 3 wide centred on 22. The point at 44 cuts
    // the notch in its free end.
    const Shape flag = Shape::polygon({{23.5f, 7}, {50, 10}, {44, 17}, {50, 24}, {23.5f, 22}});
    canvas.shadow(flag, {0, 1.5f}, 2, black.with_alpha(0.6f));
    canvas.fill(flag, Paint::vertical(flag.bounds(), rgb(0xE84A36), rgb(0x9A2218)));
    canvas.fill(menus::symbol_shape(menus::Symbol::skull).fitted({30, 10, 42, 21}), look::paper);
    return canvas.image();
}

// A treasure chest with brass bands, its lid lifted on the gold.
eng::Image treasure_box() {
    Canvas canvas(side, side);
    const Rect body = {8, 28, 52, 52};
    const Rect lid = {8, 14, 52, 28};
    // One box over lid and body together casts the shadow, so none falls along the seam between
    // them.
    canvas.shadow(Shape::box({8, 14, 52, 52}, 4), {0, 2}, 2.5f, black.with_alpha(0.7f));
    canvas.shadow(Shape::ellipse({14, 20, 46, 34}), {0, 0}, 4, rgb(0xFFD24A, 0.8f), Blend::add);
    canvas.fill(Shape::box(lid, 6), Paint::vertical(lid, rgb(0x8A5A2E), rgb(0x5A3618)));
    canvas.fill(Shape::box(body, 2), Paint::vertical(body, rgb(0x7A4C26), rgb(0x4A2C12)));
    // The bands run from 14 to 52, across lid and body alike, so they have to follow both.
    for (const float x : {14.0f, 42.0f}) {
        canvas.fill(Rect{x, 14, x + 4, 52}, rgb(0xD6AC56));
    }
    // This strip hides the seam at height 28, and the lock is drawn over it.
    canvas.fill(Rect{8, 27, 52, 30}, rgb(0xD6AC56));
    canvas.fill(Shape::box({27, 30, 33, 38}, 1), rgb(0xF0D070));
    canvas.fill(Shape::circle({30, 34}, 1.2f), rgb(0x2A1A0A));
    return canvas.image();
}

// A crown on a round plate of the side's colour.
eng::Image captain(Colour field) {
    Canvas canvas(side, side);
    const Point centre = {30, 30};
    const Shape plate = Shape::circle(centre, 26);
    canvas.shadow(plate, {0, 2}, 2.5f, black.with_alpha(0.7f));
    // The gradient's centre is 8 units above the plate's, so the light seems to fall from above.
    canvas.fill(plate, Paint::radial({30, 22}, 30, {{0, field.shaded(1.35f)}, {1, field.shaded(0.6f)}}));
    menus::emboss(canvas, Shape::ring(centre, 26, 3), look::gold, 1);
    menus::emboss(canvas, menus::symbol_shape(menus::Symbol::crown).fitted({14, 14, 46, 44}), look::paper, 1);
    return canvas.image();
}

}  // namespace

// The extension and the encoder have to agree. The two bitmaps come keyed on blue, while the four
// TGA pictures are passed on with their alpha.
void add_objective_marks(Collector& files) {
    files.add(LibraryKind::menu, "inf/bomb.bmp", encode_bmp(bomb()));
    files.add(LibraryKind::menu, "inf/escape.bmp", encode_bmp(escape()));
    files.add(LibraryKind::menu, "ui/texture/icon/ui_icon_piratemode_3dpos_capture.tga", encode_tga(capture_point()));
    files.add(LibraryKind::menu, "ui/texture/icon/ui_icon_piratemode_3dpos_tresurebox.tga", encode_tga(treasure_box()));
    files.add(LibraryKind::menu, "inf/mode/ctc_red.tga", encode_tga(captain(rgb(0xB8281A))));
    files.add(LibraryKind::menu, "inf/mode/ctc_blue.tga", encode_tga(captain(rgb(0x2B46C8))));
}

}  // namespace sample::hud
