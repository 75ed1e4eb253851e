// Crates, barrels, barriers and other small things that stand about.
#include "Tools/SampleData/Maps/Blocks/Cover.h"

#include "Tools/SampleData/Maps/Blocks/Fixtures.h"

namespace sample::maps {

// One figure is width, depth and height alike, so a caller stacks crates by raising the site by
// the size of the one below.
void crate(const Site& site, float size, const Texture& texture) {
    site.box(centred(size, size), 0, size, texture);
}

void crate_stack(const Site& site, const Texture& texture) {
    // The centres are 116 apart and the crates 112 wide, which leaves a 4 cm slit between them.
    crate(site.at(-58, 0), 112, texture);
    crate(site.at(58, 8), 112, texture);
    // Raised by 112, the height of the lower crates. Even at the full shift of 40 the top crate
    // spans x -8 to 88, and so still rests on both.
    crate(site.at(site.between(-40, 40, 0), 4, site.between(-16, 16, 1)).up(112), 96, texture);
}

void barrel(const Site& site, const Texture& texture) {
    site.cylinder(32, 0, 94, {texture, tex::metal_dark}, 10);
}

void barrel_group(const Site& site, const Texture& texture) {
    // The three centres are about 69 apart. With a radius of 32 that leaves some 5 cm between
    // barrels; a larger barrel needs these offsets widened.
    barrel(site.at(-35, -18), texture);
    barrel(site.at(34, -22, 40), texture);
    barrel(site.at(2, 40, 75), tex::metal_drum_rust);
}

void sandbag_wall(const Site& site, float length) {
    // The second loft starts from the very ring that ends the first, so the two parts meet without
    // a gap. The length must be more than 40, or the top ring has no extent.
    site.loft(rectangle(centred(length, 74), 0), rectangle(centred(length - 12, 56), 88), tex::sandbags);
    site.loft(rectangle(centred(length - 12, 56), 88), rectangle(centred(length - 40, 34), 105), tex::sandbags);
}

void sandbag_nest(const Site& site) {
    sandbag_wall(site.at(0, 90), 260);
    // The side walls mirror each other: x and the turn change sign together.
    sandbag_wall(site.at(-165, 20, -55), 190);
    sandbag_wall(site.at(165, 20, 55), 190);
}

void road_barrier(const Site& site, float length) {
    // A cross-section at height y. The length stays the same at each height, so the ends are
    // upright and just the long faces slope.
    const auto level = [&](float depth, float y) { return rectangle(centred(length, depth), y); };
    site.loft(level(68, 0), level(30, 38), tex::cement);
    site.loft(level(30, 38), level(22, 104), tex::cement);
    // The barrier is about 27 deep at y 66 and 24 at y 90, so a band 31 deep stands out from both
    // faces.
    site.decor().box(centred(length - 40, 31), 66, 90, tex::metal_hazard);
}

void container(const Site& site, const Texture& paint) {
    const Area outline = centred(container_length, container_width);
    // The body is 3 smaller on each side and 2 lower than the outline, so that the frame stands
    // proud of it.
    site.block(outline.grown(-3), container_height - 2, paint);
    const Site frame = site.decor();
    for (const Run& side : frame.outer_sides(outline)) {
        // Each side draws the post at its own start, which gives the four corners one each. The
        // rails keep 14 clear at both ends, for this post and for the next side's.
        side.site.box({0, 0, 14, 14}, 0, container_height, tex::metal_dark);
        side.site.box({14, 0, side.length - 14, 10}, 0, 12, tex::metal_dark);
        side.site.box({14, 0, side.length - 14, 10}, container_height - 12, container_height, tex::metal_dark);
    }
    for (const float z : {-75.0f, -25.0f, 25.0f, 75.0f}) {
        // The door bars run from the top of the lower rail to the bottom of the upper one, 12 from
        // each end.
        frame.rod({outline.east, 12, z}, {outline.east, container_height - 12, z}, 4, tex::metal_steel);
    }
}

void log_pile(const Site& site, const Texture& top) {
    constexpr float log_cm = 44;
    for (int layer = 0; layer < 3; ++layer) {
        for (int log = 0; log < 3 - layer; ++log) {
            // Each layer has one log fewer and lies half a log over, in the hollows of the one
            // below: z is -44, 0, 44, then -22, 22, then 0. In a hollow a log rises by about 0.87
            // of its thickness, not by a whole one. `layer * 3 + log` gives each log a number of
            // its own for its shift along x.
            const Vec3 middle{site.between(-18, 18, layer * 3 + log), log_cm * (0.5f + layer * 0.87f),
                              log_cm * (log - 1 + layer * 0.5f)};
            site.rod(middle - Vec3{150, 0, 0}, middle + Vec3{150, 0, 0}, log_cm, {tex::wood_bark, top}, 8);
            // A thinner core sticks out 2 cm at both ends and shows as the cut wood, with bark
            // left round it.
            site.decor().rod(middle - Vec3{152, 0, 0}, middle + Vec3{152, 0, 0}, log_cm - 8, tex::wood_ply, 8);
        }
    }
}

void market_stall(const Site& site, const Texture& awning) {
    site.box(centred(220, 90), 0, 92, tex::wood_planks);
    site.box(centred(236, 104), 92, 100, tex::wood_dark);
    for (const float side : {-1.0f, 1.0f}) {
        // The poles follow the slope of the cloth. It is at about 234 over z -40 and 258 over z
        // 40, so each pole ends some 2 cm beneath it.
        site.rod({side * 104, 100, -40}, {side * 104, 232, -40}, 7, tex::wood_dark);
        site.rod({side * 104, 100, 40}, {side * 104, 256, 40}, 7, tex::wood_dark);
        crate(site.decor().at(side * 48, 6, side * 9).up(100), 30);
    }
    const Site cloth = site.decor();
    cloth.sheet({{-130, 218, -95}, {-130, 266, 65}, {130, 266, 65}, {130, 218, -95}}, awning);
    // The front flap shares the cloth's lower edge, at y 218 and z -95; move both together.
    cloth.sheet({{-130, 198, -95}, {-130, 218, -95}, {130, 218, -95}, {130, 198, -95}}, awning);
}

void bench(const Site& site) {
    site.box(centred(170, 44), 36, 44, tex::wood_planks);
    site.decor().box({-85, 18, 85, 23}, 58, 88, tex::wood_planks);
    for (const float x : {-68.0f, 68.0f}) {
        site.decor().at(x, 0).box(centred(7, 40), 0, 36, tex::metal_dark);
        // The rear posts start at z 22.5 and the backrest ends at 23, so they hold it from behind.
        site.decor().at(x, 25).box(centred(7, 5), 0, 84, tex::metal_dark);
    }
}

void planter(const Site& site, float length) {
    site.box(centred(length, 80), 0, 72, tex::limestone);
    site.box(centred(length + 10, 90), 72, 82, tex::dressing);
    site.decor().box(centred(length - 20, 60), 82, 85, tex::mud);
    // The shrubs start at 80, below the top of the mud at 85, which hides their feet.
    for (const Site& spot : site.up(80).along({-length / 2, 0}, {length / 2, 0}).every(70)) {
        shrub(spot.scaled(0.7f));
    }
}

void tent(const Site& site, const Texture& canvas) {
    constexpr float half_length = 260, half_width = 190, eaves = 170, ridge = 300;
    // The outline of one end, which is drawn out along x to the other. The walls lean in by 15
    // between the ground and the eaves.
    const Ring gable{{-half_length, 0, -half_width},
                     {-half_length, eaves, 15 - half_width},
                     {-half_length, ridge, 0},
                     {-half_length, eaves, half_width - 15},
                     {-half_length, 0, half_width}};
    site.extrude(gable, {2 * half_length, 0, 0}, canvas);
    // One half draws the door and pole at its -x end and the ropes on its +z side. The two halves
    // together cover both ends and both sides.
    for (const Site& half : site.decor().halves()) {
        // 2 cm in front of the gable, so that the door does not share its plane.
        const float x = -half_length - 2;
        half.face({{x, 0, 55}, {x, 215, 0}, {x, 0, -55}}, tex::rubber);
        half.rod({x - 4, 0, 0}, {x - 4, ridge + 25, 0}, 6, tex::wood_dark);
        for (const float peg : {-220.0f, 0.0f, 220.0f}) {
            half.rod({peg, eaves, half_width - 15}, {peg, 0, half_width + 70}, 2, tex::canvas_pale, 3);
        }
    }
}

void canopy(const Site& site, Area area, const Texture& canvas) {
    constexpr float eaves = 270, peak = 340;
    const Ring corners = rectangle(area, eaves);
    for (size_t corner = 0; corner < corners.size(); ++corner) {
        site.rod(eng::flat(corners[corner]), corners[corner], 9, tex::wood_dark);
        // Each corner spans a triangle to the next corner and the peak. The remainder leads the
        // last corner back to the first.
        site.decor().sheet({corners[corner], corners[(corner + 1) % corners.size()], area.centre(peak)}, canvas);
    }
}

void gravestone(const Site& site) {
    const Site leaning = site.rolled(site.between(-7, 7, 0)).pitched(site.between(-6, 6, 1));
    // The earth is drawn on the upright site, so it stays level while the stone leans.
    site.decor().box({-32, -150, 32, -10}, 0, 8, tex::mud);
    // A draw of 0.2 gives a cross, one of 0.5 the slab below.
    if (site.chance(2) < 0.35f) {
        leaning.box(centred(16, 14), -10, 135, tex::cement);
        leaning.box(centred(70, 12), 88, 104, tex::cement);
        return;
    }
    // The stone goes 10 cm into the ground. A roll of 7 degrees lifts an edge 32 from the middle
    // by about 4, so no gap opens under it.
    const Ring slab{{-32, -10, -7}, {-32, 78, -7}, {-18, 100, -7}, {18, 100, -7}, {32, 78, -7}, {32, -10, -7}};
    leaning.extrude(slab, {0, 0, 14}, tex::cement);
}

}  // namespace sample::maps
