// Houses, factories and halls, and the trim that makes a box look like one.
#include "Tools/SampleData/Maps/Blocks/Buildings.h"

#include "Engine/Math/Angles.h"
#include "Tools/SampleData/Maps/Blocks/Fixtures.h"

namespace sample::maps {
namespace {

// How far a row's buildings reach back from the street. works_row() takes 1.4 times as much.
constexpr float row_depth = 560;

// The sides of an area that anybody will ever see.
std::vector<Run> sides_in_view(const Site& site, Area area) {
    // In a side's own site -z points away from the building, so the difference of the two world
    // positions is the way it faces. Sides left out here get no windows, doors or joists, though
    // the walls themselves still stand.
    std::vector<Run> sides;
    for (const Run& side : site.decor().outer_sides(area)) {
        const Vec3 origin = side.site.to_world({});
        if (site.scene().is_in_view(origin, side.site.to_world({0, 0, -1}) - origin)) sides.push_back(side);
    }
    return sides;
}

// A band that stands out from a side, and round its right-hand corner to meet the next side's.
void course(const Run& side, float bottom, float top, float outset, const Texture& texture) {
    side.site.box({0, -outset, side.length + outset, 0}, bottom, top, texture);
}

void house_window(const Site& site, const HouseStyle& style) {
    const bool lit = site.scene().weather->night && site.chance(0) < 0.3f;
    // The picture is 140 high and starts at 100, so it fills the space between the sill below and
    // the lintel at 240.
    site.picture(0, 100, 150, 140, lit ? tex::window_lit : style.window);
    site.box({-60, -13, 60, 0}, 90, 100, style.trim);
    site.box({-54, -7, 54, 0}, 240, 254, style.trim);
}

void house_door(const Site& site, const HouseStyle& style) {
    site.at(0, -5).picture(0, 0, 140, 235, tex::wood_door);
    site.box({-70, -6, 70, 0}, 0, 235, style.trim);
    site.box({-84, -18, 84, 0}, 235, 250, style.trim);
}

void timber_frame(const Run& side, float floor, float bay_cm) {
    for (const Site& post : side.posts(bay_cm)) {
        post.box({-9, -4, 9, 0}, floor, floor + storey_cm, tex::wood_dark);
    }
}

void facade(const Run& side, int storeys, const HouseStyle& style, GroundFloor ground) {
    constexpr float bay_cm = 260;
    const std::vector<Site> bays = side.every(bay_cm);
    if (ground == GroundFloor::lived_in) {
        // Only a lived-in ground floor is dressed here; otherwise it stays bare up to the first
        // storey.
        course(side, 0, 70, 4, style.plinth);
        // The door is recognised by its address, so this must point into `bays` and not at a copy.
        // house_door and house_window share one signature because the choice below calls either.
        const Site* door = &side.site.pick(bays, 0);
        for (const Site& bay : bays) {
            (&bay == door ? house_door : house_window)(bay, style);
        }
    }
    for (int storey = 1; storey < storeys; ++storey) {
        const float floor = storey * storey_cm;
        course(side, floor - 8, floor + 8, 6, style.trim);
        if (style.timbered) timber_frame(side, floor, bay_cm);
        for (const Site& bay : bays) {
            // Window pictures begin 100 above their site, so this puts them 85 above the storey's
            // floor.
            house_window(bay.up(floor - 15), style);
        }
    }
}

void flat_roof(const Site& site, Area area, float height, const HouseStyle& style) {
    site.box(area.grown(9), height, height + 22, style.trim);
    for (const Run& side : sides_in_view(site, area)) {
        // The joists reach 30 out from the wall, past the slab's overhang of 9, and so show
        // beneath it.
        for (const Site& joist : side.every(95)) {
            joist.rod({0, height - 26, 0}, {0, height - 26, -30}, 13, tex::wood_bark);
        }
    }
}

// Needs a style with a roof, as the pointer is followed unchecked; house() calls this only for
// those.
void tiled_roof(const Site& site, Area area, float height, const HouseStyle& style) {
    const Site middle = site.decor().at(area.centre().x, area.centre().z);
    // The shorter side sets the rise: at 560 a timbered house gets 308 and a plain one about 157.
    const float rise = std::min(area.width(), area.depth()) * (style.timbered ? 0.55f : 0.28f);
    site.decor().box(area.grown(10), height - 22, height, style.trim);
    if (style.timbered || middle.chance(0) < 0.5f) {
        gable_roof(site, area, height, rise, {style.wall, *style.roof});
    } else {
        hipped_roof(site, area, height, rise, *style.roof);
    }
    // Raised to the top of the walls, so the chimney starts inside the roof. Reaching 60 above the
    // rise, it clears the ridge wherever the draw puts it.
    const Site chimney = middle.at(area.width() * middle.between(-0.3f, 0.3f, 1), -area.depth() * 0.16f).up(height);
    chimney.box(centred(62, 48), 0, rise + 60, tex::brick_red);
    chimney.box(centred(76, 62), rise + 60, rise + 72, style.trim);
}

void works_front(const Run& side, float height) {
    constexpr float bay_cm = 420;
    course(side, 0, 95, 4, tex::concrete_dark);
    for (const Site& pier : side.posts(bay_cm)) {
        // Piers stop 30 below the top, where works() lays its overhanging slab.
        pier.box({-18, -9, 18, 0}, 0, height - 30, tex::cement);
    }
    for (const Site& bay : side.every(bay_cm)) {
        // One draw settles the bay's use, so the limits must rise: shutter, then door with a
        // canopy, then pipe. From 0.7 up the bay stays plain.
        const float use = bay.chance(0);
        if (use < 0.28f) {
            bay.at(0, -4).picture(0, 0, 290, 290, tex::metal_shutter);
        } else if (use < 0.5f) {
            bay.at(0, -4).picture(0, 0, 140, 225, tex::metal_door);
            bay.box({-90, -50, 90, 0}, 238, 246, tex::metal_dark);
        } else if (use < 0.7f) {
            bay.rod({120, 0, -12}, {120, height - 30, -12}, 14, tex::metal_rust, 6);
        }
        // Rows of windows go down from the top and stop above 300, clear of the shutters, which
        // are 290 high. A height of 900 gives sills at 700 and 430; one of 500 or less gives none.
        for (float sill = height - 200; sill > 300; sill -= 270) {
            const bool lit = bay.scene().weather->night && bay.up(sill).chance(1) < 0.35f;
            bay.picture(0, sill, 220, 120, lit ? tex::window_works_lit : tex::window_works);
        }
    }
}

}  // namespace

void house(const Site& site, Area area, int storeys, const HouseStyle& style, GroundFloor ground) {
    // Up to 50 is added above the last storey so that roofs in a row don't line up. Storeys are
    // counted from the ground, so windows are not shifted by it.
    const float height = storeys * storey_cm + site.at(area.west, area.south).between(0, 50, 0);
    site.block(area, height, style.wall);
    for (const Run& side : sides_in_view(site, area)) {
        facade(side, storeys, style, ground);
    }
    (style.roof ? tiled_roof : flat_roof)(site, area, height, style);
}

void house_row(const Run& run, std::span<const HouseStyle> styles) {
    const std::vector<Site> plots = run.every(640);
    // Taken from the real number of plots, so the houses fill the run without gaps: three plots on
    // 2000 are each 667 wide.
    const float half = run.length / plots.size() / 2;
    // The row starts at a drawn place in the list and moves on by one for each house, so
    // neighbours take successive styles. The list must not be empty, since its size is a divisor.
    size_t style = static_cast<size_t>(run.site.chance(0) * 100);
    for (const Site& plot : plots) {
        house(plot, {-half, 0, half, row_depth}, plot.chance(1) < 0.6f ? 2 : 3, styles[style++ % styles.size()]);
    }
}

void awning(const Site& site, float width, const Texture& cloth) {
    const Site decor = site.decor();
    const float half = width / 2;
    // The site is at the cloth's upper edge on the wall. The cloth drops 55 on its way out to 130,
    // and the second sheet hangs 20 down from its front edge.
    decor.sheet({{-half, -55, -130}, {-half, 0, -1}, {half, 0, -1}, {half, -55, -130}}, cloth);
    decor.sheet({{-half, -75, -130}, {-half, -55, -130}, {half, -55, -130}, {half, -75, -130}}, cloth);
    for (const float x : {2 - half, half - 2}) {
        decor.rod({x, -58, 0}, {x, -58, -128}, 3, tex::metal_dark);
    }
}

void balcony(const Site& site, float width) {
    const Site decor = site.decor();
    // The site is at the level of the floor's upper face, with the wall at z = 0.
    const Area floor{-width / 2, -75, width / 2, 0};
    decor.box(floor, -14, 0, tex::dressing);
    for (const Run& side : decor.outer_sides(floor.grown(-4))) {
        side.site.rod({0, 88, 0}, {side.length, 88, 0}, 5, tex::metal_dark);
    }
    // Bars stand along the front only. The 4 and the -71 repeat the rail's inset of 4 from the
    // floor's edge, so change them together.
    for (const Site& bar : decor.along({floor.west + 4, -71}, {floor.east - 4, -71}).posts(24)) {
        bar.rod({}, {0, 88, 0}, 2.5f, tex::metal_dark, 3);
    }
}

void bell_tower(const Site& site, float height, const Texture& stone, const Texture& roof) {
    constexpr float belfry = 330;
    const Area plan = centred(420, 420);
    site.block(plan, height, stone);
    // From here heights count from the top of the shaft: the clock faces hang below it, and the
    // belfry stands on the slab that ends at 24.
    const Site top = site.decor().up(height);
    top.box(plan.grown(14), 0, 24, tex::dressing);
    for (const Run& side : top.outer_sides(plan)) {
        side.site.picture(side.length / 2, -290, 230, 230, tex::clock_face);
        course(side, -360, -340, 8, tex::dressing);
    }
    for (const Run& side : top.up(24).outer_sides(plan.grown(-30))) {
        wall(side, {stone, tex::dressing, belfry, 40}, "a");
        // One pillar at the start of each side gives every corner exactly one.
        side.site.box(centred(60, 60), 0, belfry, tex::dressing);
    }
    top.taper(62, 26, 150, 270, tex::metal_rust, 8);
    // The roof takes the full plan while the belfry is 30 narrower on each side, so the eaves
    // overhang it.
    hipped_roof(top, plan, 24 + belfry, 400, roof);
}

void works(const Site& site, Area area, float height, const Texture& cladding, const Texture* roof) {
    site.block(area, height - 30, cladding);
    site.box(area.grown(12), height - 30, height, {tex::cement, tex::asphalt});
    for (const Run& side : sides_in_view(site, area)) {
        works_front(side, height);
    }
    // A null roof means a flat top, which gets a vent box and a chimney pipe with a conical cap.
    if (roof) {
        gable_roof(site, area, height, std::min(area.width(), area.depth()) * 0.22f, {cladding, *roof});
        return;
    }
    const Site vent = site.decor().at(area.centre().x, area.centre().z).up(height);
    vent.at(-area.width() / 5, 0).box(centred(170, 120), 0, 110, tex::metal_plate);
    vent.at(area.width() / 4, 0).cylinder(26, 0, 170, tex::metal_steel, 8);
    vent.at(area.width() / 4, 0).taper(46, 6, 170, 205, tex::metal_steel, 8);
}

void works_row(const Run& run, std::span<const Texture* const> claddings) {
    const std::vector<Site> plots = run.every(1150);
    const float half = run.length / plots.size() / 2;
    size_t index = static_cast<size_t>(run.site.chance(0) * 100);
    for (const Site& plot : plots) {
        // The one counter sets both height and cladding: even numbers are low with a pitched roof,
        // odd ones tall and flat. With an even number of claddings, low and tall buildings
        // therefore draw on different halves of the list. The list must not be empty.
        const bool low = ++index % 2 == 0;
        works(plot, {-half, 0, half, row_depth * 1.4f}, low ? plot.between(560, 640, 1) : plot.between(720, 900, 1),
              *claddings[index % claddings.size()], low ? &tex::metal_sheet : nullptr);
    }
}

void hall(const Site& site, Area area, const WallStyle& style, HallPlan plan, const Texture& floor) {
    const std::array<Run, 4> sides = site.outer_sides(area);
    // The order has to match that of outer_sides(), as the two are paired by index below.
    const std::string_view bays[] = {plan.south, plan.east, plan.north, plan.west};
    for (size_t side = 0; side < sides.size(); ++side) {
        wall(sides[side], style, bays[side]);
        sides[side].site.box(centred(style.thickness + 14, style.thickness + 14), 0, style.height, style.trim);
    }
    // The walls are centred on the area's edge, so half their thickness comes before the overhang
    // of 12. roof_stairs() repeats this sum to meet the roof.
    site.box(area.grown(style.thickness / 2 + 12), style.height, style.height + hall_roof_cm, {style.trim, tex::slabs});
    site.pave(area, floor);
    for (const Site& row : site.up(style.height).along({area.west, area.south}, {area.east, area.south}).every(620)) {
        for (const Site& spot : row.along({0, 0}, {0, area.depth()}).every(620)) {
            strip_light(spot, style.height * 2.2f);
        }
    }
}

void roof_stairs(const Site& site, const WallStyle& style) {
    constexpr float width = 190;
    const float height = style.height + hall_roof_cm;
    // Puts the landing's near edge flush with the roof's: with walls 30 thick the centre is at
    // -122 and the edge at -27. The site must lie on the wall's centre line.
    const Site landing = site.at(-style.thickness / 2 - 12 - width / 2, 0);
    railed_stairs(landing, width, height, {tex::concrete_dark, tex::metal_tread}, tex::metal_yellow);
    landing.block({-width / 2, 0, width / 2, width}, height, {tex::concrete_dark, tex::metal_tread});
    // Rails guard the outer edge and the far end. The edge at the roof and the near end stay open
    // to walk through.
    railing(landing.up(height).along({5 - width / 2, 0}, {5 - width / 2, width - 5}), tex::metal_yellow);
    railing(landing.up(height).along({5 - width / 2, width - 5}, {width / 2, width - 5}), tex::metal_yellow);
}

void hut(const Site& site, float length, Skin skin) {
    constexpr int panels = 8;
    constexpr float radius = 290, plinth = 50;
    // The cross-section is a half circle on upright plinths: from (290, 0) up to (290, 50), over
    // the top at (0, 340), and down to (-290, 0). That makes 11 points.
    Ring end{{radius, 0, -length / 2}};
    for (int seam = 0; seam <= panels; ++seam) {
        const float angle = eng::pi * seam / panels;
        end.push_back({radius * std::cos(angle), plinth + radius * std::sin(angle), -length / 2});
    }
    end.push_back({-radius, 0, -length / 2});
    site.extrude(end, {0, 0, length}, skin);
    for (const Site& half : site.halves()) {
        const Site front = half.decor().at(0, -length / 2);
        front.picture(0, 0, 130, 220, tex::metal_door);
        front.picture(-165, 110, 110, 70, tex::window_works);
        front.picture(165, 110, 110, 70, tex::window_works);
        // Starting at 1 joins each point to the one before and leaves the line along the ground
        // without a rod.
        for (size_t corner = 1; corner < end.size(); ++corner) {
            half.decor().rod(end[corner - 1], end[corner], 14, tex::metal_dark);
        }
    }
}

void compound_wall(const Site& site, Area area, float height, const Texture& face) {
    constexpr float thickness = 60, wire = 110;
    for (const Run& side : site.inner_sides(area)) {
        // The wall stands behind the area's edge, so the space inside keeps its full size.
        // Starting a thickness early fills the corner with the neighbouring side.
        side.site.box({-thickness, 0, side.length, thickness}, 0, height, face);
        const Site decor = side.site.decor();
        decor.box({0, -4, side.length, 0}, 0, 80, tex::concrete_dark);
        // The coping juts 8 inwards and ends 8 short, where the next side's coping begins.
        decor.box({-thickness, -8, side.length - 8, thickness}, height, height + 16, tex::cement);
        side.site.sheet(
            {{0, height, 25}, {0, height + wire, 25}, {side.length, height + wire, 25}, {side.length, height, 25}},
            tex::metal_mesh);
        for (const Site& buttress : side.every(620)) {
            // The buttress leans: 44 deep at the foot and 12 at the top. Its post ends 10 above
            // the wire.
            buttress.loft(rectangle({-32, -44, 32, 0}, 0), rectangle({-32, -12, 32, 0}, height), tex::cement);
            buttress.decor().rod({0, height, 25}, {0, height + wire + 10, 25}, 6, tex::metal_dark);
        }
    }
}

}  // namespace sample::maps
