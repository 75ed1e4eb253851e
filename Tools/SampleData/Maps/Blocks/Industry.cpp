// Tanks, pipes, towers and rockets.
#include "Tools/SampleData/Maps/Blocks/Industry.h"

#include "Tools/SampleData/Maps/Scene/Objectives.h"

namespace sample::maps {
namespace {

constexpr float paint_cm = 0.35f;  // bullet marks lie 0.4 above the ground, and should show on top

}  // namespace

void storage_tank(const Site& site, float radius, float height, const Texture& plates) {
    constexpr int sides = 18;
    site.cylinder(radius + 14, 0, 50, tex::cement, sides);
    // Each pair is a radius and a height, from the bottom up. A tank of radius 200 and height 500
    // narrows to 40 at the top of its roof, at 556.
    lathe(site, {{radius, 50}, {radius, height}, {radius * 0.2f, height + radius * 0.28f}}, plates, sides);
    site.decor().cylinder(radius + 3, height * 0.68f, height * 0.68f + 45, tex::metal_red, sides);
    // The pipe climbs the -z side and then slopes to the middle, ending above the roof: it rises
    // by 0.36 of the radius, the roof by 0.28. The upright goes 10 beyond the bend to close the
    // joint.
    site.decor().rod({0, 50, -radius - 10}, {0, height + 10, -radius - 10}, 20, tex::metal_steel, 6);
    site.decor().rod({0, height, -radius - 10}, {0, height + radius * 0.36f, 0}, 20, tex::metal_steel, 6);
}

void vessel(const Site& site, float length, float radius, const Texture& plates) {
    const float end = length / 2;
    // The ends narrow to 0.55 of the radius over a stretch of 0.35 of it. With a length of 480 and
    // a radius of 100 the shoulders are at 205 and the ends at 240. The length must be more than
    // 0.7 of the radius, or the shoulders change places.
    const float shoulder = end - radius * 0.35f;
    // `lathe` turns its profile about the upright axis. The roll lays that axis along x, so
    // heights in the profile become distances along the vessel.
    const Site axis = site.rolled(90);
    lathe(axis, {{radius * 0.55f, -end}, {radius, -shoulder}, {radius, shoulder}, {radius * 0.55f, end}}, plates, 12);
    for (const float strap : {-end / 2, end / 2}) {
        axis.decor().cylinder(radius + 3, strap - 8, strap + 8, tex::metal_dark, 12);
    }
    // Drawn on the site and not on the rolled axis, so that the hatch stands upright. It starts
    // inside the shell, which leaves no gap on the curve.
    site.decor().cylinder(radius * 0.3f, radius * 0.8f, radius + 24, tex::metal_dark, 8);
}

void lying_tank(const Site& site, const Texture& plates) {
    vessel(site.up(135), 480, 100, plates);
    for (const float x : {-120.0f, 120.0f}) {
        // The tank's underside is at 35 and the cradles reach 85, so it sinks 50 into them. The
        // shell is about 87 to either side there, just within the cradle's 90.
        site.at(x, 0).box(centred(44, 180), 0, 85, tex::cement);
    }
}

void pipe_bridge(const Run& run, float height) {
    for (const Site& frame : run.posts(650)) {
        for (const float z : {-70.0f, 70.0f}) {
            frame.rod({0, 0, z}, {0, height, z}, 14, tex::metal_dark);
        }
        frame.rod({0, height, -85}, {0, height, 85}, 16, tex::metal_dark);
    }
    const auto pipe = [&](float z, float thickness, const Texture& paint) {
        // The beam is 16 thick and centred on `height`, so its top is 8 higher, and each pipe
        // rests on it whatever its thickness: at a height of 400, one of 52 has its axis at 434.
        const float y = height + 8 + thickness / 2;
        const float bend = 60;
        run.site.rod({0, y, z}, {run.length, y, z}, thickness, paint, 8);
        // The first end is turned round, so that +x leads away from the bridge at both and one
        // piece of code draws either bend.
        for (const Site& end : {run.site.at(0, z, 180), run.site.at(run.length, z)}) {
            // A slanting piece leads 60 out and about as far down, then a straight one drops to
            // the ground. The few odd centimetres make the pieces overlap at the joints.
            end.rod({-6, y + 2, 0}, {bend + 3, y - bend - 5, 0}, thickness, paint, 8);
            end.rod({bend, y - bend + 6, 0}, {bend, 0, 0}, thickness, paint, 8);
        }
    };
    pipe(-40, 52, tex::metal_steel);
    pipe(12, 32, tex::metal_yellow);
    pipe(52, 32, tex::metal_red);
}

void smokestack(const Site& site, float height) {
    constexpr int bands = 7;
    // The radius at the lower edge of a band. Each band ends with the radius at which the next
    // begins, so the sides run on without a step.
    const auto radius = [](int band) { return mix(170, 95, static_cast<float>(band) / bands); };
    for (int band = 0; band < bands; ++band) {
        // Bands 4 and 6 are red and the rest white, which puts the stripes near the top.
        const Texture& paint = band >= 4 && band % 2 == 0 ? tex::metal_red : tex::plaster_white;
        site.taper(radius(band), radius(band + 1), height * band / bands, height * (band + 1) / bands, paint, 12);
    }
}

void cooling_tower(const Site& site) {
    lathe(site, {{1350, 0}, {1080, 800}, {880, 1600}, {790, 2300}, {780, 2800}, {830, 3200}}, tex::concrete, 24);
    // The shell has a radius of about 815 at 3080 and 830 at its rim, so the red band stays just
    // outside it all the way up.
    site.taper(818, 838, 3080, 3210, tex::metal_red, 24);
}

void radio_mast(const Site& site, float height) {
    constexpr int sections = 4;
    for (int section = 0; section < sections; ++section) {
        // The sections are 170, 138, 106 and 74 wide. With more than five of them the width would
        // drop below 10 and then below zero.
        const float width = 170 - section * 32;
        for (const Site& side : site.up(height * section / sections).halves()) {
            const Texture& paint = section % 2 == 0 ? tex::metal_plate_white : tex::metal_red;
            truss(side.at(0, width / 2), width, height / sections, 12, paint);
        }
        // A plate closes each section, 8 wider on each side, and covers the step to the narrower
        // one above.
        site.box(centred(width + 16, width + 16), height * (section + 1) / sections - 10,
                 height * (section + 1) / sections, tex::metal_dark);
    }
    site.taper(6, 2, height, height + 350, tex::metal_steel, 4);
}

void watchtower(const Site& site) {
    constexpr float floor = 560, width = 240;
    const Area cabin = centred(width + 60, width + 60);
    for (const Site& side : site.halves()) {
        truss(side.at(0, width / 2), width, floor, 20, tex::wood_dark);
    }
    site.box(cabin, floor, floor + 110, tex::wood_grey);
    for (const Vec3& corner : rectangle(cabin.grown(-10), floor)) {
        // The posts are 240 high to meet the roof, which is set at the same height over the floor;
        // change both together.
        site.rod(corner, corner + Vec3{0, 240, 0}, 12, tex::wood_dark);
    }
    hipped_roof(site, cabin, floor + 240, 100, tex::metal_sheet);
}

void generator(const Site& site) {
    site.box(centred(250, 130), 0, 20, tex::metal_dark);
    site.loft(rectangle(centred(230, 115), 20), rectangle(centred(222, 100), 150), tex::metal_yellow);
    site.decor().rod({75, 150, 20}, {75, 215, 20}, 12, tex::metal_rust, 6);
    for (const Site& side : site.decor().halves()) {
        // The body leans in from about 56 to 51 over these heights, so a panel out to 58 stands
        // clear of it all the way.
        side.box({-85, -58, 15, -45}, 50, 125, tex::metal_sheet);
    }
}

void gantry_crane(const Site& site, float width, float height) {
    for (const Site& side : site.halves()) {
        // Turned by 90, so that the truss and its foot lie along z, across the span.
        const Site leg = side.at(width / 2, 0, 90);
        truss(leg, 190, height, 26, tex::metal_yellow);
        leg.box(centred(260, 60), 0, 60, tex::metal_hazard);
        // Each half adds one beam, on its own side of the middle. The gap of 130 between the two
        // is where the trolley's cable hangs.
        side.box({-width / 2 - 70, 65, width / 2 + 70, 115}, height, height + 70, tex::metal_yellow);
    }
    // The trolley's heights count from the top of the legs. It rests at 70, the top of the beams,
    // and the hook's cable runs from there down to -170.
    const Site trolley = site.decor().at(width * 0.14f, 0).up(height);
    trolley.box(centred(170, 250), 70, 150, tex::metal_red);
    trolley.rod({0, 70, 0}, {0, -170, 0}, 5, tex::metal_dark);
    trolley.box(centred(44, 26), -230, -170, tex::metal_hazard);
}

void dish(const Site& site, float radius) {
    constexpr int petals = 16, rings = 3;
    // Just the bowl is tilted; the stand below is drawn on the upright site.
    const Site bowl = site.decor().up(radius * 0.95f).pitched(-48);
    lathe(site, {{radius * 0.24f, 0}, {radius * 0.13f, radius * 0.6f}, {radius * 0.13f, radius * 0.86f}},
          tex::metal_plate_white, 8);
    bowl.taper(radius * 0.14f, radius * 0.3f, -radius * 0.24f, 0, tex::metal_steel, 8);
    // The height grows with the square of the share, which makes the bowl a paraboloid. With a
    // radius of 300 the ring at half the radius is 24.5 up and the edge 92.
    const auto rim = [&](float share) { return circle(radius * share, radius * 0.3f * share * share + 2, petals); };
    for (int ring = 0; ring < rings; ++ring) {
        // The innermost ring starts at 0.02 and not 0, where all its corners would fall together
        // and the panels would lose an edge.
        const Ring inner = rim(std::max(0.02f, static_cast<float>(ring) / rings));
        const Ring outer = rim((ring + 1.0f) / rings);
        for (int petal = 0; petal < petals; ++petal) {
            const int next = (petal + 1) % petals;
            const Ring panel{inner[petal], outer[petal], outer[next], inner[next]};
            bowl.face(panel, tex::metal_plate_white);
            // The same panel with its corners in reverse order faces the other way and forms the
            // back, 6 behind the front.
            bowl.face(moved({panel.rbegin(), panel.rend()}, {0, -6, 0}), tex::metal_plate);
        }
    }
    for (const Vec3& foot : circle(radius * 0.9f, radius * 0.24f, 3)) {
        // The struts start close to the surface of the bowl and meet at 0.85 of the radius, inside
        // the red receiver. The focus of this curve is close by, at 0.83.
        bowl.rod(foot, {0, radius * 0.85f, 0}, radius * 0.02f, tex::metal_steel);
    }
    bowl.taper(radius * 0.08f, radius * 0.04f, radius * 0.78f, radius * 0.92f, tex::metal_red, 8);
}

void rocket(const Site& site, float length) {
    constexpr int sides = 14;
    // The rocket is modelled 1000 high. At a length of 2500 all is scaled by 2.5, and the body's
    // radius of 56 becomes 140.
    const Site model = site.scaled(length / 1000);
    model.taper(46, 30, 0, 60, tex::metal_dark, sides);
    lathe(model, {{56, 60}, {56, 520}, {46, 580}, {46, 800}}, tex::metal_plate_white, sides);
    lathe(model, {{46, 800}, {38, 880}, {22, 950}, {0, 1000}}, tex::metal_red, sides);
    model.decor().cylinder(57.5f, 440, 500, tex::metal_dark, sides);
    model.decor().cylinder(57.5f, 250, 270, tex::metal_red, sides);
    for (const float yaw : {45.0f, 135.0f, 225.0f, 315.0f}) {
        // The root of a fin is 50 from the axis, within the body's 56, so no gap shows. It starts
        // at x -3 and is 6 thick, which centres it.
        model.at(0, 0, yaw).extrude({{-3, 70, 50}, {-3, 0, 135}, {-3, 110, 135}, {-3, 240, 50}}, {6, 0, 0},
                                    tex::metal_red);
    }
}

void marking(const Run& run, const Texture& paint, float width) {
    run.site.decor().face(rectangle({0, -width / 2, run.length, width / 2}, paint_cm), paint);
}

void dashed_marking(const Run& run, const Texture& paint) {
    for (const Site& dash : run.every(320)) {
        // A dash is 150 long and they come every 320, so the gaps are 170.
        marking(dash.along({-75, 0}, {75, 0}), paint);
    }
}

void outline(const Site& site, Area area, const Texture& paint, float width) {
    for (const Run& side : site.outer_sides(area)) {
        // Each line is moved on by half its width, so it begins where the one before it ends and
        // runs over the next corner. Each corner is thus painted once, with no two faces in one
        // plane.
        marking({side.site.at(width / 2, 0), side.length}, paint, width);
    }
}

void marked_bomb_site(const Site& site, const Texture& letter) {
    outline(site, centred(440, 440), tex::metal_hazard, 26);
    site.decor().face(rectangle(centred(170, 170), paint_cm), letter);
    bomb_site(site);
}

}  // namespace sample::maps
