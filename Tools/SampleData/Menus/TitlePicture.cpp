// The picture of the boot screen: a patrol on a ridge at sunrise, under the game's name. The bottom fifth stays dark
// and empty, for the progress bar.
#include <cmath>

#include "Tools/SampleData/Kit/Encoders.h"
#include "Tools/SampleData/Kit/Noise.h"
#include "Tools/SampleData/Menus/Art.h"
#include "Tools/SampleData/Menus/Look.h"

namespace sample::menus {
namespace {

// Paints the boot picture back to front on one canvas and encodes it as a JPEG. The figure
// functions return shapes in small units of their own, with y growing downwards; they are scaled
// and then moved into picture units. Ridge::y_at is the one source of ground height: the outlines,
// tower, trees, soldiers and grass all read it, so they stay on the slope when a ridge is changed.
// What is drawn later covers what was drawn before, so the order of calls in add_title_picture is
// the depth of the scene.
constexpr int width = 1600;
constexpr int height = 900;
// The glow in sky(), the gap between the trees in outpost() and the disc itself all follow this
// point; the helicopters do not.
constexpr Point sun = {1010, 500};
constexpr Colour haze = rgb(0xE2A85A);
constexpr Colour silhouette = rgb(0x090B09);

struct Ridge {
    float level;      // its mean height on the picture
    float roughness;  // from its hollows to its peaks
    int peaks;
    Colour colour;

    // A noise value of 0.7 on the ridge {540, 300} gives 540 + 300 * 0.2 = 600, which is lower on
    // the picture. The whole part of `level` also goes into the noise, so a changed level brings
    // other hills and not just a shifted ridge.
    float y_at(float x) const {
        return level + roughness * (fractal_noise(x / width, 0.3f, {peaks, 1}, 5, static_cast<uint32_t>(level)) - 0.5f);
    }

    Shape shape() const {
        // The two bottom corners come first, right before left, so the slope can follow from left
        // to right and the polygon closes down the right edge.
        Points outline = {{width, height}, {0, height}};
        for (float x = 0; x <= width; x += 10) {
            outline.push_back({x, y_at(x)});
        }
        return Shape::polygon(outline);
    }
};

// From the farthest to the nearest, which is the order of painting. The last one also carries the
// outpost.
constexpr Ridge far_ridges[] = {
    {540, 300, 5, rgb(0x94784A)},
    {590, 240, 4, rgb(0x625C3C)},
    {650, 170, 4, rgb(0x383F2C)},
};
constexpr Ridge near_ridge = {706, 70, 3, silhouette};

Colour sky(float u, float v) {
    static const std::vector<Stop> dawn = {
        {0, rgb(0x101A1C)}, {0.25f, rgb(0x2C3E38)}, {0.45f, rgb(0x84804C)}, {0.62f, haze}};
    // Sideways distance counts for 0.7, so the glow is wider than it is high: 170 units beside the
    // sun the warm share is 0.9 * exp(-0.7), about 0.45, but 170 units above it only 0.33.
    const float from_sun = std::hypot((u * width - sun.x) * 0.7f, v * height - sun.y);
    const Colour lit = mix(gradient_at(dawn, v), rgb(0xFFE6A8), 0.9f * std::exp(-from_sun / 170));
    // The far higher count along v draws the noise out into flat streaks, and the share of v added
    // to u slants them. Noise below 0.52 leaves the sky clear.
    const float cloud = smoothstep(0.52f, 0.72f, fractal_noise(u + 0.2f * v, v, {3, 16}, 4, 5));
    return mix(lit, mix(rgb(0x1C2826), rgb(0xF0BC74), std::exp(-from_sun / 420)), 0.5f * cloud);
}

// 100 units tall, with his feet at the origin, walking towards +x. `stride` is -1..1.
Shape soldier(float stride) {
    // Both legs hang from the same hip at (0, -50). The boot is drawn round its ankle with the
    // sole at 5, so an ankle at -5 puts the sole on the ground at 0.
    const auto leg = [](Point knee, Point ankle) {
        const Shape boot = Shape::polygon({{-4, -7}, {3.5f, -7}, {4, 0}, {10, 2.5f}, {10, 5}, {-4.5f, 5}});
        return Shape::stroke({{0, -50}, knee}, 11.5f) + Shape::stroke({knee, ankle}, 8.2f) + boot.moved(ankle);
    };
    // A stride of 1 sets the ankles at 14 and -17, a stride of -1 at 0 and -7, with the feet
    // almost together.
    const Shape legs =
        leg({7 + 4 * stride, -28}, {7 + 7 * stride, -5}) + leg({-2 - 2 * stride, -27}, {-12 - 5 * stride, -5});
    const Shape body = Shape::polygon({{-7, -47}, {-5, -76}, {1, -83}, {9, -80}, {13, -70}, {12, -57}, {7, -47}}) +
                       Shape::box({-15, -80, -2, -56}, 4).rotated(8, {-8, -68}) + Shape::box({-11, -55, -3, -47}, 2);
    const Shape head = Shape::stroke({{3, -80}, {6, -88}}, 8.5f) + Shape::circle({8.5f, -89}, 5.2f) +
                       Shape::polygon(arc({7.5f, -92}, 7.4f, 150, 355) + Points{{16, -91}});
    const Shape arms =
        Shape::stroke({{4, -76}, {6, -63}, {17, -65}}, 6.2f) + Shape::stroke({{7, -76}, {18, -62}, {29, -64}}, 5.2f);
    const Shape rifle = Shape::box({0, -2.2f, 34, 2}) + Shape::box({34, -0.9f, 46, 0.7f}) +
                        Shape::box({11, -5.5f, 20, -2}, 1) + Shape::polygon({{16, 1}, {20, 1}, {22, 10}, {18, 11}}) +
                        Shape::polygon({{33, -2}, {35, -5}, {36, 0}});
    // The rifle is drawn along the x axis from its own origin, so it has to be turned before it is
    // moved to the shoulder.
    return legs + body + head.moved({0, 2}) + arms + rifle.rotated(14).moved({4, -72});
}

// Seen from its left side, about 130 units long.
Shape helicopter() {
    const Shape cabin =
        Shape::polygon(curve({-38, 6}, {-34, -8}, {-16, -10}) +
                       Points{{-10, -15}, {14, -15}, {24, -6}, {72, -5}, {82, -22}, {88, -22}, {82, 1}, {26, 7}} +
                       curve({16, 13}, {-30, 15}, {-38, 6}));
    const Shape windows = Shape::polygon({{-31, 0}, {-26, -5}, {-18, -7}, {-18, 0}}) + Shape::box({-10, -6, 4, 5}, 1);
    // The windows are cut from the cabin before the other parts are added, so they are real holes
    // that show the sky and cut nothing else.
    return cabin - windows + Shape::box({0, -22, 3, -14}) + Shape::stroke({{-58, -22}, {60, -23}}, 1.5f) +
           Shape::stroke({{-28, 18}, {-24, 20}, {18, 20}}, 1.6f) + Shape::stroke({{-14, 12}, {-15, 20}}, 1.6f) +
           Shape::stroke({{8, 12}, {9, 20}}, 1.6f) + Shape::ring({85, -19}, 10, 0.6f);
}

// 100 units tall, standing on the origin.
Shape watchtower() {
    const Shape side = Shape::stroke({{17, 4}, {10, -64}}, 2.4f) + Shape::box({12, -88, 14, -74}) +
                       Shape::stroke({{16, 0}, {-14, -24}, {12, -45}, {-10, -63}}, 1.2f);
    return side + side.mirrored(0) + Shape::box({-16, -76, 16, -63}) +
           Shape::polygon({{-21, -87}, {0, -98}, {21, -87}});
}

// One unit tall before scaling: the top tier has its base at -0.65 and its tip at -1.01. Tiers are
// 0.36 high but only 0.19 apart, so they overlap, and the trunk reaches below the origin into the
// ground.
Shape pine(float tall) {
    Shape tree = Shape::box({-0.02f, -0.2f, 0.02f, 0.1f});
    for (float tier = 0; tier < 4; ++tier) {
        const float reach = 0.22f - 0.045f * tier;
        const float base = -0.08f - 0.19f * tier;
        tree += Shape::polygon({{-reach, base}, {0, base - 0.36f}, {reach, base}});
    }
    return tree.scaled(tall);
}

// A wooded ridge with a tower on it.
Shape outpost(const Ridge& ridge) {
    constexpr float tower_x = 400;
    Shape all = watchtower().scaled(1.35f).moved({tower_x, ridge.y_at(tower_x)});
    for (int tree = 0; tree < 150; ++tree) {
        const float x = width * white_noise(tree, 0, 3);
        // Keeps x from 710 to 1310 bare below the sun, and 45 units on each side of the tower.
        const bool in_clearing = std::abs(x - tower_x) < 45 || std::abs(x - sun.x) < 300;
        if (!in_clearing) all += pine(22 + 30 * white_noise(tree, 1, 3)).moved({x, ridge.y_at(x) + 4});
    }
    return all;
}

Shape patrol() {
    struct Walker {
        float x, size, stride;
    };
    Shape all;
    // The negative factor across turns the soldiers to walk left. Size 2.5 makes a man 250 units
    // tall, and the 5 units added to y sink his boots into the ridge of the same colour.
    for (const Walker walker : {Walker{1215, 2.5f, 0.9f}, Walker{1030, 2.3f, -0.3f}, Walker{860, 2.15f, 0.6f}}) {
        all += soldier(walker.stride)
                   .stretched(-walker.size, walker.size)
                   .moved({walker.x, near_ridge.y_at(walker.x) + 5});
    }
    for (int blade = 0; blade < 700; ++blade) {
        const float x = width * white_noise(blade, 0, 9);
        const Point root = {x, near_ridge.y_at(x) + 3};
        const Point tip = root + polar(-115 + 50 * white_noise(blade, 1, 9), 6 + 16 * white_noise(blade, 2, 9));
        all += Shape::polygon({root - Point{1.2f, 0}, tip, root + Point{1.2f, 0}});
    }
    return all;
}

}  // namespace

void add_title_picture(Collector& files) {
    Canvas canvas(width, height, black, 1.2f);
    // The sky takes shares of the width and height, so it can be rendered at half size and
    // stretched over the canvas.
    canvas.draw(render_image(width / 2, height / 2, sky), canvas.bounds());
    canvas.fill(Shape::circle(sun, 84), Paint::radial(sun, 84, {{0.6f, rgb(0xFFF6D8)}, {1, rgb(0xFFE8B0)}}));
    canvas.fill(helicopter().rotated(-7).moved({1290, 370}), rgb(0x2C3226));
    canvas.fill(helicopter().scaled(0.55f).rotated(-7).moved({1420, 425}), rgb(0x585636));

    for (const Ridge& ridge : far_ridges) {
        const Rect slope = {0, ridge.level - 40, 0, ridge.level + 150};
        Shape land = ridge.shape();
        // Compares addresses, so the loop must bind to the array's own elements; a copy would
        // never match.
        if (&ridge == std::end(far_ridges) - 1) land += outpost(ridge);
        canvas.fill(land, Paint::vertical(slope, ridge.colour, mix(ridge.colour, haze, 0.4f)));
    }
    canvas.fill(near_ridge.shape() + patrol(), near_ridge.colour);
    // Darkens the edges after the scene but before the wordmark, which keeps its full brightness.
    // A corner is 918 units from the centre, 0.93 of the radius, and gets about 0.48 of black.
    canvas.fill(canvas.bounds(),
                Paint::radial(canvas.bounds().centre(), width * 0.62f, {{0.45f, clear}, {1, black.with_alpha(0.55f)}}));
    draw_wordmark(canvas, {416, 110, 1176, 265});
    files.add(LibraryKind::lobby, "qv.jpg", encode_jpeg(canvas.image(), 95));
}

}  // namespace sample::menus
