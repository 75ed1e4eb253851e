// Things on wheels.
#include "Tools/SampleData/Maps/Blocks/Vehicles.h"

#include "Tools/SampleData/Maps/Blocks/Cover.h"
#include "Tools/SampleData/Maps/Blocks/Industry.h"

namespace sample::maps {
namespace {

// Puts together lorries, a cart, rails and rolling stock from boxes, rods and a few shared shapes.
// Each wagon and the locomotive start with the same underframe, which sets the wheels and buffers,
// and then build upwards from wagon_floor. The rails and the wheels both take their place from
// half_gauge, so changing it moves them together.
constexpr float half_gauge = 72;
constexpr float wagon_floor = 118;
constexpr Area wagon_plan = centred(wagon_length - 80, 270);

// A pair of wheels.
void axle(const Site& site, float half_track, float diameter, float width, const Texture& tyre) {
    for (const Site& side : site.up(diameter / 2).halves()) {
        side.rod({0, 0, half_track - width}, {0, 0, half_track}, diameter, tyre, 10);
        side.decor().rod({0, 0, half_track}, {0, 0, half_track + 4}, diameter * 0.42f, tex::metal_steel, 6);
    }
}

void underframe(const Site& site) {
    site.box(wagon_plan, wagon_floor - 28, wagon_floor, {tex::metal_dark, tex::metal_tread});
    site.box(centred(wagon_plan.width() - 60, 110), 0, wagon_floor - 28, tex::rubber);
    for (const Site& end : site.halves()) {
        for (const float x : {200.0f, 320.0f}) {
            // The wheels span 66 to 82 from the middle, over rails that span 68 to 76. Lifted by
            // 6, they sink 3 into rails that are 9 high.
            axle(end.at(x, 0).up(6), half_gauge + 10, 84, 16, tex::metal_rust);
        }
        for (const float z : {-85.0f, 85.0f}) {
            // The buffers stretch the plan's 860 to wagon_length, so wagons set 940 apart just
            // touch.
            end.rod({wagon_plan.east, 104, z}, {wagon_length / 2, 104, z}, 22, tex::metal_dark, 6);
        }
    }
}

// A body with chamfered shoulders, from `from` to `to` along x.
void body(const Site& site, float from, float to, float half_width, float bottom, float top, Skin skin) {
    // With a half width of 100 the shoulders start 28 below the top and the flat crown is 110
    // wide.
    const float shoulder = top - half_width * 0.28f;
    const float crown = half_width * 0.55f;
    const Ring section{{from, bottom, -half_width}, {from, shoulder, -half_width}, {from, top, -crown},
                       {from, top, crown},          {from, shoulder, half_width},  {from, bottom, half_width}};
    site.extrude(section, {to - from, 0, 0}, skin);
}

// A body with a window on every side.
void cab(const Site& site, float length, float half_width, float bottom, float top, Skin skin) {
    body(site, -length / 2, length / 2, half_width, bottom, top, skin);
    for (const Run& side : site.outer_sides(centred(length, 2 * half_width))) {
        // Measured down from where the shoulder starts, so the window stays on the upright part of
        // the side.
        side.site.picture(side.length / 2, top - half_width * 0.28f - 66, side.length - 40, 60, tex::window_works);
    }
}

}  // namespace

void lorry(const Site& site, const Texture& paint, const Texture& tarpaulin) {
    site.box({-290, -70, 300, 70}, 40, 95, tex::rubber);
    for (const float x : {-215.0f, -100.0f, 225.0f}) {
        axle(site.at(x, 0), 116, 100, 36, tex::rubber);
    }
    site.box({-310, -120, 50, 120}, 100, 165, paint);
    body(site, -305, 45, 116, 165, 300, tarpaulin);
    // Reaches from 59.5 to 184.5, so it slightly overlaps the bonnet that starts at 184 and leaves
    // no gap.
    cab(site.at(122, 0), 125, 105, 85, 250, paint);
    body(site, 184, 310, 72, 85, 168, paint);
    site.box({165, -118, 295, 118}, 102, 112, paint);
    // Turned so that x runs across the nose. The lamps at 92 are then outside the bonnet's half
    // width of 72 and above the mudguard, whose top is at 112.
    const Site front = site.decor().at(310, 0, -90);
    front.picture(0, 96, 90, 50, tex::metal_sheet);
    front.box({-112, -18, 112, 0}, 58, 84, tex::metal_dark);
    for (const float x : {-92.0f, 92.0f}) {
        front.rod({x, 124, 34}, {x, 124, 14}, 22, tex::canvas_pale, 6);
    }
}

void hand_cart(const Site& site) {
    site.box(centred(210, 115), 55, 112, {tex::wood_planks, tex::mud});
    // The axle's height of 55 is the bottom of the box, and the wheels' inner faces at 61 clear
    // its sides at 57.5.
    axle(site.at(-15, 0), 70, 110, 9, tex::wood_dark);
    for (const float z : {-45.0f, 45.0f}) {
        site.decor().rod({100, 66, z}, {235, 4, z}, 8, tex::wood_dark);
    }
    crate(site.at(-40, 0, 12).up(112), 62);
}

void track(const Run& run) {
    const Site decor = run.site.decor();
    for (const Site& sleeper : run.every(85)) {
        sleeper.decor().face(rectangle(centred(28, 240), 1.5f), tex::wood_dark);
    }
    for (const float z : {-half_gauge, half_gauge}) {
        decor.box({0, z - 4, run.length, z + 4}, 0, 9, {tex::metal_rust, tex::metal_steel});
    }
}

void box_wagon(const Site& site, const Texture& sides) {
    underframe(site);
    body(site, wagon_plan.west, wagon_plan.east, wagon_plan.north - 4, wagon_floor, 390, {sides, tex::metal_plate});
    for (const Site& side : site.decor().halves()) {
        // The body's side lies 4 inside the plan, so the door touches it and stands out by 7.
        side.box({-100, wagon_plan.south - 3, 100, wagon_plan.south + 4}, wagon_floor + 4, 340, tex::metal_sheet);
        for (const float x : {-424.0f, -265.0f, -106.0f, 106.0f, 265.0f, 424.0f}) {
            // The ribs end just below the shoulder, which starts at about 353; higher up they
            // would stand clear of the sloping side.
            side.rod({x, wagon_floor, wagon_plan.south + 2}, {x, 352, wagon_plan.south + 2}, 11, tex::metal_dark);
        }
    }
}

void tank_wagon(const Site& site, const Texture& plates) {
    underframe(site);
    vessel(site.up(wagon_floor + 112), wagon_plan.width() - 20, 122, plates);
}

void container_wagon(const Site& site, const Texture& paint) {
    underframe(site);
    container(site.up(wagon_floor), paint);
}

void locomotive(const Site& site) {
    underframe(site);
    body(site, -160, 400, 92, wagon_floor, 320, {tex::metal_red, tex::metal_dark});
    body(site, -410, -340, 92, wagon_floor, 270, {tex::metal_red, tex::metal_dark});
    // Spans -345 to -155 and so overlaps the bodies before and behind it by 5.
    cab(site.at(-250, 0), 190, 130, wagon_floor, 410, {tex::metal_red, tex::metal_plate_white});
    const Site decor = site.decor();
    // Stands 2 out from the bonnet's sides and front, or it would be hidden in them.
    decor.box({-160, -94, 402, 94}, 160, 186, tex::metal_yellow);
    decor.at(230, 0).cylinder(22, 320, 375, tex::metal_dark, 8);
    decor.at(400, 0, -90).picture(0, 195, 120, 90, tex::metal_sheet);
    for (const Site& side : decor.halves()) {
        side.box({wagon_plan.east, -130, wagon_plan.east + 8, 130}, 30, wagon_floor, tex::metal_hazard);
    }
    for (const float x : {-60.0f, 100.0f, 260.0f}) {
        decor.at(x, 0).box(centred(120, 190), 205, 282, tex::metal_sheet_red);
    }
}

}  // namespace sample::maps
