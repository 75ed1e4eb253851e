/*
 * Draws the match HUD's mode art by handing four family functions to parallel_for_each, with one
 * collector shared between them, so adding a file must hold up under concurrent calls. Two helpers
 * serve the drawings: one swaps transparency for a blue key, the other paints an embossed plate.
 */
#include "Tools/SampleData/Hud/Hud.h"

#include <algorithm>

#include "Tools/SampleData/Hud/Families.h"
#include "Tools/SampleData/Kit/Parallel.h"
#include "Tools/SampleData/Menus/Look.h"

namespace sample {
namespace hud {

eng::Image keyed_on_blue(const eng::Image& picture) {
    eng::Image keyed = picture;
    for (size_t i = 0; i + 3 < keyed.pixels.size(); i += eng::Image::bytes_per_pixel) {
        uint8_t* pixel = &keyed.pixels[i];
        // A key is all or nothing, so alpha 127 turns into pure blue and alpha 128 becomes fully
        // opaque in its own colour.
        if (pixel[3] < 128) {
            pixel[0] = 0;
            pixel[1] = 0;
            pixel[2] = 255;
        } else if (pixel[0] == 0 && pixel[1] == 0 && pixel[2] == 255) {
            pixel[2] = 254;  // painted blue must not be taken for the key
        }
        pixel[3] = 255;
    }
    return keyed;
}

void icon_plate(Canvas& canvas, Rect plate, Colour metal, float corner) {
    const Shape body = Shape::box(plate, corner);
    canvas.shadow(body, {0, plate.height() * 0.03f}, plate.height() * 0.04f, black.with_alpha(0.7f));
    canvas.fill(body, Paint::vertical(plate, menus::look::charcoal, menus::look::night));
    const float rim = std::max(1.5f, plate.height() * 0.035f);
    menus::emboss(canvas, Shape::frame(plate, rim, corner), metal, rim * 0.6f);
}

}  // namespace hud

void generate_hud(Collector& files) {
    using namespace hud;
    constexpr void (*families[])(Collector&) = {add_kill_effects, add_objective_marks, add_horror_art, add_scopes};
    parallel_for_each(families, [&files](auto add) { add(files); });
}

}  // namespace sample
