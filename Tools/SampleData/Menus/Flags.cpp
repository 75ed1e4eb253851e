// The flags of the forces' countries, as they stand beside a soldier in a room.
#include "Tools/SampleData/Menus/Art.h"
#include "Tools/SampleData/Menus/SpriteSheet.h"

namespace sample::menus {
namespace {

// Paints each flag on a cloth of 36 by 20 pixels and writes them as one sheet. A table pairs every
// sprite name with a function that draws only the flat design; add_flags runs it and then lays the
// same shading and outline over the result. Striped flags share bands, and the others stack
// shapes, so later fills cover earlier ones.
constexpr int width = 36;
constexpr int height = 20;
constexpr Rect cloth = {0, 0, width, height};
constexpr Point middle = cloth.centre();

constexpr Colour red = rgb(0xCE2030);
constexpr Colour navy = rgb(0x1C3C8C);
constexpr Colour yellow = rgb(0xFCD116);

enum class Run { across, down };

void bands(Canvas& canvas, const std::vector<Colour>& colours, Run run) {
    for (size_t index = 0; index < colours.size(); ++index) {
        const float share = static_cast<float>(index) / static_cast<float>(colours.size());
        // Each band reaches to the far edge and the next one covers the rest. Neighbours overlap
        // instead of meeting, so no background shows at a border between pixels, as with 13
        // stripes on a height of 20. Three bands running down start at 0, 12 and 24.
        canvas.fill(run == Run::across ? Rect{0, share * height, width, height} : Rect{share * width, 0, width, height},
                    colours[index]);
    }
}

void korea(Canvas& canvas) {
    constexpr float radius = 5;
    constexpr float tilt = 33;
    canvas.fill(cloth, white);
    canvas.fill(Shape::circle(middle, radius), navy);
    // Runs over the top of the disc from left to right, then back along the middle in two half
    // circles of half the radius. The first bulges up and takes a bite out of the red on the
    // right; the second bulges down and adds to it on the left. It is built around the origin so
    // that the tilt turns it in place.
    const Points upper_half = arc({}, radius, 180, 360) + arc({radius / 2, 0}, radius / 2, 360, 180) +
                              arc({-radius / 2, 0}, radius / 2, 0, 180);
    canvas.fill(Shape::polygon(upper_half).rotated(tilt).moved(middle), red);

    // Each trigram's three bars from the inside out; a set bit is a broken bar.
    constexpr std::pair<float, unsigned> trigrams[] = {
        {180 + tilt, 0b000}, {-tilt, 0b101}, {tilt, 0b111}, {180 - tilt, 0b010}};
    for (const auto& [degrees, broken] : trigrams) {
        for (int bar = 0; bar < 3; ++bar) {
            const float x = 7.5f + 1.3f * static_cast<float>(bar);
            Shape line = Shape::box({x, -2.5f, x + 0.85f, 2.5f});
            // Bit 0 is the innermost bar: 0b101 breaks the inner and outer bars and leaves the
            // middle one whole. The bars are built to the right of the origin, then turned to
            // their corner.
            if (broken >> bar & 1) line -= Shape::box({x, -0.3f, x + 0.85f, 0.3f});
            canvas.fill(line.rotated(degrees).moved(middle), black);
        }
    }
}

void united_states(Canvas& canvas) {
    std::vector<Colour> stripes(13, red);
    for (size_t index = 1; index < stripes.size(); index += 2) {
        stripes[index] = white;
    }
    bands(canvas, stripes, Run::across);
    // Seven of the thirteen stripes deep, so its lower edge falls on the border between two
    // stripes.
    const Rect canton = {0, 0, 15, height * 7.0f / 13};
    canvas.fill(canton, navy);
    for (int row = 1; row <= 9; ++row) {
        // Odd rows start at column 1 and hold six stars, even rows start at 2 and hold five: 5 * 6
        // + 4 * 5 = 50.
        for (int column = 2 - row % 2; column <= 11; column += 2) {
            const Point place = {canton.right * static_cast<float>(column) / 12,
                                 canton.bottom * static_cast<float>(row) / 10};
            canvas.fill(Shape::star(place, 0.7f, 0.3f), white);
        }
    }
}

void england(Canvas& canvas) {
    canvas.fill(cloth, white);
    // The insets leave two bars, each 4 pixels thick, that cross in the middle.
    canvas.fill(Shape::box(cloth.inset(16, 0)) + Shape::box(cloth.inset(0, 8)), red);
}

void germany(Canvas& canvas) {
    bands(canvas, {black, red, yellow}, Run::across);
}

void france(Canvas& canvas) {
    bands(canvas, {navy, white, red}, Run::down);
}

void russia(Canvas& canvas) {
    bands(canvas, {white, navy, red}, Run::across);
}

void hong_kong(Canvas& canvas) {
    // One curve leads from the centre out to the tip and the other back, which closes the petal.
    // Its foot is at the origin, so the five turns of 72 degrees all meet there.
    const Shape petal = Shape::polygon(curve({0, 0}, {-4.5f, -2}, {-2, -7}, {1, -6.5f}) +
                                       curve({1, -6.5f}, {3, -3.5f}, {-1, -3}, {0, 0}));
    canvas.fill(cloth, red);
    for (float degrees = 0; degrees < 360; degrees += 72) {
        canvas.fill(petal.rotated(degrees).moved(middle), white);
    }
}

void philippines(Canvas& canvas) {
    bands(canvas, {navy, red}, Run::across);
    // Painted over the bands, which run the full width beneath it.
    canvas.fill(Shape::polygon({{0, 0}, {17, middle.y}, {0, height}}), white);
    canvas.fill(Shape::star({6, middle.y}, 4, 2, 8), yellow);
    for (const Point place : {Point{1.8f, 3}, Point{1.8f, 17}, Point{13.5f, middle.y}}) {
        canvas.fill(Shape::star(place, 1.3f, 0.55f), yellow);
    }
}

void china(Canvas& canvas) {
    canvas.fill(cloth, red);
    canvas.fill(Shape::star({6, 5.5f}, 3.4f, 1.3f), yellow);
    for (const Point place : {Point{11, 2.2f}, Point{13, 4.4f}, Point{13, 7.5f}, Point{11, 9.6f}}) {
        canvas.fill(Shape::star(place, 1.2f, 0.5f), yellow);
    }
}

constexpr std::pair<const char*, void (*)(Canvas&)> flags[] = {
    {"Korea", korea},   {"US", united_states},   {"England", england}, {"Germany", germany}, {"France", france},
    {"Russia", russia}, {"Hongkong", hong_kong}, {"psu", philippines}, {"china", china},
};

}  // namespace

void add_flags(Collector& files) {
    SpriteSheet sheet("flags");
    for (const auto& [name, paint] : flags) {
        sheet.add(name, width, height, [paint = paint](Canvas& canvas) {
            paint(canvas);
            // Multiplying darkens every colour in proportion, white included: to 0.96 at the top
            // and 0.76 at the bottom. It must follow the design, and the outline comes last so
            // that it is not shaded.
            canvas.fill(cloth, Paint::vertical(cloth, grey(0.96f), grey(0.76f)), Blend::multiply);
            canvas.fill(Shape::frame(cloth, 0.5f), black.with_alpha(0.6f));
        });
    }
    sheet.write(files);
}

}  // namespace sample::menus
