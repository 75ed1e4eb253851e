// The capsule machine: the machine as it shakes, its lights, its coins, and the burst behind a prize.
#include <cmath>

#include "Engine/Core/Text.h"
#include "Tools/SampleData/Kit/Noise.h"
#include "Tools/SampleData/Menus/Art.h"
#include "Tools/SampleData/Menus/SpriteSheet.h"

namespace sample::menus {
namespace {

// Draws the capsule machine's sprites and writes them as one sheet. add_capsule_sprites names each
// sprite, gives its size and supplies a painter; the machine and the lamps use one painter for
// several pictures, told apart by a frame number or a parity. The painters build from back to
// front, so the order of their fills decides what covers what. Coordinates are mostly fixed
// pixels, tied to the sizes passed in add_capsule_sprites.
constexpr int shake_frames = 4;
constexpr Colour capsule_colours[] = {look::lime, look::orange, look::red, look::blue, look::gold};
constexpr Point capsule_places[] = {{28, 50}, {42, 55}, {56, 50}, {21, 37}, {35, 40},
                                    {49, 40}, {63, 37}, {34, 26}, {50, 26}};

void paint_capsules(Canvas& canvas, int frame) {
    for (int index = 0; index < std::ssize(capsule_places); ++index) {
        // The angle serves twice: it turns the capsule's two halves and gives the direction of its
        // jolt. In frame 0 the jolt has no length, so the capsules sit exactly in their places; in
        // the other frames they are 3 pixels off.
        const float angle = 360 * white_noise(index, frame, 7);
        const Point centre = capsule_places[index] + polar(angle, frame == 0 ? 0 : 3);
        emboss(canvas, Shape::circle(centre, 7), look::paper);
        // A half circle of points closes along the diameter, so half of the pale ball stays
        // uncovered. The five colours repeat over nine places: index 5 is lime again.
        canvas.fill(Shape::polygon(arc(centre, 7, angle, angle + 180)),
                    capsule_colours[index % std::ssize(capsule_colours)]);
    }
}

void paint_machine(Canvas& canvas, int frame) {
    constexpr Point dome = {42, 36};
    constexpr Point crank = {31, 82};
    canvas.fill(Shape::circle(dome, 31), rgb(0x9CC8D0, 0.18f));
    paint_capsules(canvas, frame);
    // The rim and the glint come after the capsules, which puts those behind the glass. The body
    // comes later still and hides the foot of the dome, from 61 down to 67.
    canvas.fill(Shape::ring(dome, 31, 1.2f), look::silver);
    canvas.fill(Shape::stroke(arc(dome, 26, 200, 245), 2.5f), white.with_alpha(0.55f));
    emboss(canvas, Shape::box({30, 1, 54, 9}, 3), look::moss);
    emboss(canvas, Shape::polygon({{18, 61}, {66, 61}, {72, 99}, {12, 99}}), look::moss);
    emboss(canvas, Shape::box({15, 60, 69, 65}, 2) + Shape::box({8, 98, 76, 104}, 2), look::gold);
    emboss(canvas, Shape::circle(crank, 10), look::silver);
    // The bar reaches 7 pixels to both sides of the crank, so half a turn looks like none. Four
    // steps of 45 degrees therefore loop without a jump.
    const Point handle = polar(45.0f * static_cast<float>(frame), 7);
    canvas.fill(Shape::stroke({crank - handle, crank + handle}, 4), look::charcoal);
    canvas.fill(Shape::box({47, 78, 63, 94}, 4), look::night);
}

// Every other lamp is lit; the two sprites take turns.
void paint_lamps(Canvas& canvas, int lit_parity) {
    constexpr int lamp_count = 32;
    const Rect bar = canvas.bounds();
    canvas.fill(Shape::box(bar, 2), look::night);
    for (int lamp = 0; lamp < lamp_count; ++lamp) {
        // On a bar 512 wide each of the 32 lamps has 16 pixels, and its bulb fills those from 3 to
        // 13.
        const Shape bulb =
            Shape::box(Rect{3, 2.5f, 13, 5.5f}.moved({static_cast<float>(lamp) * bar.right / lamp_count, 0}), 1.5f);
        const bool lit = lamp % 2 == lit_parity;
        if (lit) canvas.shadow(bulb, {}, 2, look::lime);
        canvas.fill(bulb, lit ? mix(look::lime, white, 0.4f) : look::olive);
    }
}

void paint_coin(Canvas& canvas, Colour metal, const Shape& stamp) {
    const Point centre = canvas.bounds().centre();
    emboss(canvas, Shape::circle(centre, 28), metal, 2);
    // Darker at the top than at the bottom, which makes the middle of the coin look sunken.
    canvas.fill(Shape::circle(centre, 22.5f),
                Paint::vertical(canvas.bounds(), metal.shaded(0.55f), metal.shaded(0.9f)));
    // The stamp is scaled to the 30 pixels left in the middle, so the size and place it was made
    // with don't matter.
    emboss(canvas, stamp.fitted(canvas.bounds().inset(16)), mix(metal, white, 0.5f));
}

void paint_burst(Canvas& canvas) {
    const Rect bounds = canvas.bounds();
    const Point centre = bounds.centre();
    Shape rays;
    // Eighteen rays, each 9 degrees wide with 11 between them. Their length is the full width of
    // the picture, which takes them past the corners.
    for (float degrees = 0; degrees < 360; degrees += 20) {
        rays +=
            Shape::polygon({centre, centre + polar(degrees, bounds.right), centre + polar(degrees + 9, bounds.right)});
    }
    // Elliptical, so that it has faded out at every edge.
    const auto glow = [centre](float strength) {
        return Paint([=](Point point) {
            // The centre doubles as half the width and height, so the distance is 1 in the middle
            // of each edge and about 1.41 in a corner, where the glow is already gone.
            const float distance = std::hypot((point.x - centre.x) / centre.x, (point.y - centre.y) / centre.y);
            return mix(rgb(0xFFF0B8), look::gold, std::min(distance, 1.0f))
                .with_alpha(strength * smoothstep(1, 0, distance));
        });
    };
    canvas.fill(bounds, glow(0.55f));
    canvas.fill(rays, glow(0.6f));
}

}  // namespace

void add_capsule_sprites(Collector& files) {
    SpriteSheet sheet("capsules");
    for (int frame = 0; frame < shake_frames; ++frame) {
        sheet.add(eng::stringf("capsule_ani_shake_image_%d", frame + 1), 84, 106,
                  [frame](Canvas& canvas) { paint_machine(canvas, frame); });
    }
    sheet.add("capsule_bar_ani_image_column", 512, 8, [](Canvas& canvas) { paint_lamps(canvas, 0); });
    sheet.add("capsule_bar_ani_image_column2", 512, 8, [](Canvas& canvas) { paint_lamps(canvas, 1); });
    sheet.add("capsule_coin_image", 62, 62,
              [](Canvas& canvas) { paint_coin(canvas, rgb(0xE8B440), Shape::star({}, 10, 4.4f)); });
    sheet.add("capsule_sp_image", 62, 62, [](Canvas& canvas) {
        paint_coin(canvas, rgb(0xA8C44C), lettering("SP", {}, {.face = Typeface::display}));
    });
    sheet.add("DlgEnchant2nd_Img_ResultBGSuccess", 388, 200, paint_burst, 1);
    sheet.write(files);
}

}  // namespace sample::menus
