// Walls with openings, roofs, stairs and frames.
#include "Tools/SampleData/Maps/Blocks/Structures.h"

#include "Engine/Math/Angles.h"
#include "Tools/SampleData/Maps/Blocks/Fixtures.h"

namespace sample::maps {
namespace {

// Builds walls, roofs, stairs and frames out of boxes, rods and extrusions, in centimetres. The
// functions share no state: each works from its arguments and builds on the Site or Run it is
// given, or on one moved or turned from it. A wall takes the size of each hole from a letter,
// builds solid pieces round it and then trims it. Parts put on decor() are only drawn, so what
// soldiers bump into can be simpler than what they see.
constexpr float rail_height = 100;
constexpr float roof_overhang = 32;
constexpr float roof_thickness = 14;

struct Opening {
    float width, bottom, top;
};

// Gates, arches and windows shrink to leave wall beside them, but a door stays 150 wide and needs
// a bay to match. With a bay of 500 and a wall of 340, 'D' gives 400 by 295 and 'a' 360 by 300.
Opening opening_of(char kind, float bay_width, float wall_height) {
    switch (kind) {
        case 'd': return {150, 0, 235};
        case 'D': return {std::min(bay_width - 50, 400.0f), 0, std::min(wall_height - 45, 340.0f)};
        case 'a': return {std::min(bay_width - 60, 360.0f), 0, std::min(wall_height - 40, 400.0f)};
        default: return {std::min(bay_width - 70, 200.0f), 105, 225};
    }
}

void frame(const Site& bay, Opening opening, const WallStyle& style) {
    constexpr float width = 10;
    const float depth = style.thickness + 8;
    // Each jamb laps 2 into the hole and stands 4 out from both wall faces, so trim and wall never
    // share a plane.
    for (const Site& side : bay.decor().halves()) {
        side.at(opening.width / 2 + width / 2 - 2, 0)
            .box(centred(width, depth), opening.bottom, opening.top - 2, style.trim);
    }
    bay.decor().box(centred(opening.width + 2 * width, depth + 2), opening.top - 2, opening.top + width, style.trim);
    if (opening.bottom == 0) return;
    bay.decor().box(centred(opening.width + 2 * width, depth + 6), opening.bottom - 6, opening.bottom + 2, style.trim);
}

// Fills the top corners of an opening, and lines the curve with dressed stone.
void round_off(const Site& bay, Opening opening, const WallStyle& style) {
    constexpr int stones = 8;
    const float radius = opening.width / 2;
    // The curve starts no lower than 200, so wide arches are flattened: 360 wide with its top at
    // 300 has a radius of 180 but a rise of 100. The top must be above 200.
    const float rise = std::min(radius, opening.top - 200);
    const auto on_curve = [&](int joint, float outset, float z) {
        const float angle = eng::pi * joint / stones;
        return Vec3{(radius + outset) * std::cos(angle), opening.top - rise + (rise + outset) * std::sin(angle), z};
    };
    for (int stone = 0; stone < stones; ++stone) {
        const float front = -style.thickness / 2;
        const Vec3 from = on_curve(stone, 0, front);
        const Vec3 to = on_curve(stone + 1, 0, front);
        // The first four triangles meet in the +x corner and the last four in the -x one, which
        // fills all between the curve and the square hole.
        const Vec3 corner{stone < stones / 2 ? radius : -radius, opening.top, front};
        bay.extrude({from, to, corner}, {0, 0, style.thickness}, style.face);
        const Ring lining{on_curve(stone, -3, front - 4), on_curve(stone + 1, -3, front - 4),
                          on_curve(stone + 1, 20, front - 4), on_curve(stone, 20, front - 4)};
        bay.decor().extrude(lining, {0, 0, style.thickness + 8}, style.trim);
    }
}

// The site at the area's middle whose x runs along its longer side, and the area as seen from there.
std::pair<Site, Area> lengthwise(const Site& site, Area area) {
    const bool turned = area.depth() > area.width();
    const auto [shorter, longer] = std::minmax({area.width(), area.depth()});
    return {site.at(area.centre().x, area.centre().z, turned ? 90 : 0), centred(longer, shorter)};
}

}  // namespace

// `built_to` is where the solid wall ends so far, so blank bays merge with the piers beside them.
// A run of 1200 with "d.w" is solid from 0 to 125, 275 to 900 and 1100 to 1200.
void wall(const Run& run, const WallStyle& style, std::string_view bays) {
    const float half = style.thickness / 2;
    const float bay_width = run.length / bays.size();
    float built_to = 0;
    for (size_t index = 0; index < bays.size(); ++index) {
        const char kind = bays[index];
        if (kind == '.') continue;
        const Opening opening = opening_of(kind, bay_width, style.height);
        const float middle = bay_width * (index + 0.5f);
        run.site.box({built_to, -half, middle - opening.width / 2, half}, 0, style.height, style.face);
        built_to = middle + opening.width / 2;

        const Site bay = run.site.at(middle, 0);
        bay.box(centred(opening.width, style.thickness), 0, opening.bottom, style.face);
        bay.box(centred(opening.width, style.thickness), opening.top, style.height, style.face);
        (kind == 'a' ? round_off : frame)(bay, opening, style);
        if (kind == 'g') glass_pane(bay.up(opening.bottom), opening.width, opening.top - opening.bottom);
    }
    run.site.box({built_to, -half, run.length, half}, 0, style.height, style.face);
}

void capped_wall(const Run& run, const WallStyle& style, std::string_view bays) {
    wall(run, style, bays);
    run.site.box(Area{0, -style.thickness / 2, run.length, style.thickness / 2}.grown(5), style.height,
                 style.height + 12, style.trim);
}

void gable_roof(const Site& site, Area area, float eaves, float rise, Skin skin) {
    const auto [middle, plan] = lengthwise(site.up(eaves), area);
    middle.extrude({{plan.west, 0, plan.south}, {plan.west, rise, 0}, {plan.west, 0, plan.north}}, {plan.width(), 0, 0},
                   *skin.sides);
    const Area roof = plan.grown(roof_overhang);
    // Carries the slope on past the eaves at the same pitch, so that it still rests on the gables:
    // a rise of 150 over a half span of 200 drops 24 in the overhang of 32.
    const float drop = rise * roof_overhang / plan.north;
    for (const Site& slope : middle.halves()) {
        const Ring edge{{roof.west, -drop, roof.south},
                        {roof.west, rise, 0},
                        {roof.west, rise + roof_thickness, 0},
                        {roof.west, roof_thickness - drop, roof.south}};
        slope.extrude(edge, {roof.width(), 0, 0}, {tex::wood_dark, *skin.top});
    }
}

void hipped_roof(const Site& site, Area area, float eaves, float rise, const Texture& texture) {
    const auto [middle, plan] = lengthwise(site.up(eaves), area.grown(roof_overhang));
    middle.box(plan, 0, roof_thickness, tex::wood_dark);
    // Shrinking the plan by half its depth leaves a top with no depth, the ridge: 964 by 464
    // leaves 500 of it, and a square ends in a point.
    middle.loft(rectangle(plan, roof_thickness), rectangle(plan.grown(-plan.north), rise), texture);
}

void stairs(const Site& site, float width, float rise, Skin skin) {
    constexpr float step_cm = 19;
    const int steps = static_cast<int>(std::lround(rise / step_cm));
    const float run = stair_run(rise);
    const float tread = run / steps;
    for (int step = 1; step <= steps; ++step) {
        // Starting half a tread late makes the ramp cross each riser half-way up, so feet are
        // never more than half a step off. The last step would then pass the origin, so it is cut
        // at 0.
        const float front = tread * (step - 0.5f) - run;
        site.decor().box({-width / 2, front, width / 2, std::min(front + tread, 0.0f)}, 0, rise * step / steps, skin);
    }
    site.invisible().ramp({-width / 2, -run, width / 2, 0}, 0, rise, skin);
}

void railed_stairs(const Site& site, float width, float rise, Skin skin, const Texture& rail) {
    stairs(site, width, rise, skin);
    for (const float x : {5 - width / 2, width / 2 - 5}) {
        const Vec3 foot{x, 10, 17 - stair_run(rise)};
        const Vec3 head{x, rise, -5};
        const Vec3 lift{0, rail_height, 0};
        site.rod(foot + lift, head + lift, 6, rail);
        for (const float share : {0.0f, 0.5f, 1.0f}) {
            const Vec3 base = eng::lerp(foot, head, share);
            site.decor().rod(base - Vec3{0, 10, 0}, base + lift, 5, rail);
        }
    }
}

void railing(const Run& run, const Texture& texture) {
    run.site.rod({0, rail_height, 0}, {run.length, rail_height, 0}, 6, texture);
    run.site.decor().rod({0, rail_height / 2, 0}, {run.length, rail_height / 2, 0}, 3, texture);
    for (const Site& post : run.posts(150)) {
        post.decor().rod({}, {0, rail_height, 0}, 5, texture);
    }
}

void deck(const Site& site, Area area, float height, const Texture& floor, const Texture& posts) {
    constexpr float slab = 18, post = 18;
    site.box(area, height - slab, height, {posts, floor});
    for (const Run& side : site.outer_sides(area.grown(-post))) {
        std::vector<Site> feet = side.posts(480);
        // A side has posts at both ends, so keeping this one would put two in each corner.
        feet.pop_back();  // the next side's first
        for (const Site& foot : feet) {
            foot.box(centred(post, post), 0, height - slab, posts);
        }
    }
}

void lathe(const Site& site, std::initializer_list<Girth> outline, Skin skin, int sides) {
    // Neighbouring points make one taper, so four points make three. The outline must hold at
    // least one point, as the loop starts from the second.
    for (const Girth* upper = outline.begin() + 1; upper != outline.end(); ++upper) {
        site.taper(upper[-1].radius, upper->radius, upper[-1].y, upper->y, skin, sides);
    }
}

void truss(const Site& site, float width, float height, float thickness, const Texture& texture) {
    // Keeps panels about 1.2 times as high as wide: 600 by 100 gives 5 of 120. A low truss still
    // gets one.
    const int panels = std::max(1, static_cast<int>(std::lround(height / width / 1.2f)));
    for (const Site& side : site.halves()) {
        side.rod({width / 2, 0, 0}, {width / 2, height, 0}, thickness, texture);
        for (int panel = 0; panel < panels; ++panel) {
            side.rod({width / 2, height * panel / panels, 0}, {-width / 2, height * (panel + 1) / panels, 0},
                     thickness * 0.45f, texture);
        }
    }
}

}  // namespace sample::maps
