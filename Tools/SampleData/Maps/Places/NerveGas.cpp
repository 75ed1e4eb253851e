// A chemical works, cut in two by a drain. The sample lies in the laboratory at the north end, and red must carry it
// home past the tank farm, over the middle bridge or through the filling shed.
#include "Tools/SampleData/Maps/Blocks/Blocks.h"
#include "Tools/SampleData/Maps/Places/Places.h"

namespace sample::maps {
namespace {

// Builds the chemical works in order: nervegas() fills in the scene's texts and script, paves the
// yard and rings it with works, then adds the drain, laboratory, tank farm and filling shed, and
// last the two teams' ends with their cover. The grounds are centred on the origin, and drain()
// relies on this when it builds one end and repeats it by a half turn. The laboratory and shed are
// laid out round their own centre; the drain and the tank farm use map coordinates.
constexpr Area grounds = centred(4400, 5800);
// Pointers, because an array cannot hold references. All four sides of the yard draw on this one
// list.
constexpr const Texture* claddings[] = {&tex::brick_red, &tex::metal_sheet_green, &tex::concrete};

void drain(const Site& site) {
    pool(site, {grounds.west, -220, grounds.east, 220}, tex::water_foul, tex::concrete_dark);
    for (const float x : {-1500.0f, 0.0f, 1500.0f}) {
        const Site bridge = site.at(x, 0);
        // The bridge is 520 long over a drain 440 wide, so it rests 40 on each bank. Its top lies
        // 12 above the yard.
        bridge.box(centred(320, 520), -6, 12, {tex::metal_hazard, tex::metal_tread});
        for (const Site& side : bridge.up(12).halves()) {
            // The half turn carries x 154 to -154, so one call rails both edges, each 6 in from
            // the side.
            railing(side.along({154, -250}, {154, 250}), tex::metal_yellow);
        }
    }
    for (const Site& end : site.halves()) {
        // Written for the east end only: in the turned half, grounds.east falls on the west edge.
        // This holds only while the grounds are centred on x 0.
        end.rod({grounds.east + 20, 55, 0}, {grounds.east - 130, 55, 0}, 130, tex::metal_rust, 10);
        pipe_bridge(end.along({-750, -850}, {-750, 850}), 400);
    }
}

void laboratory(const Site& site) {
    constexpr Area plan = centred(1500, 900);
    const WallStyle style{tex::plaster_white, tex::cement_teal, 340, 30};
    hall(site, plan, style, {"gdgdg", "gd", ".gdg.", ".."}, tex::tile_lab);
    // No stairs lead onto the roof: the sample's floor must be the nearest one a soldier can reach, or it would be
    // fetched from the roof above it, through the ceiling.
    const Site roof = site.up(style.height + hall_roof_cm);
    // A parapet 80 high on the south edge alone, above the entrance sign.
    capped_wall(roof.along({plan.west, plan.south}, {plan.east, plan.south}),
                {tex::plaster_white, tex::cement_teal, 80});
    generator(roof.at(350, 200));
    site.at(0, plan.south - 15).picture(0, 255, 280, 66, tex::sign_restricted);

    // The sample lies at the laboratory's centre, and the marked square and the lamp share that
    // origin. Moving the site moves all three.
    mission_item(site);
    outline(site, centred(300, 300), tex::metal_hazard, 20);
    pendant_lamp(site.up(style.height));
    for (const Site& side : site.halves()) {
        side.at(-480, 0).box(centred(90, 380), 0, 92, {tex::cement_teal, tex::metal_steel});
        // A half turn also flips z, so the drums end up in opposite corners, at (-680, 380) and
        // (680, -380).
        barrel(side.at(-680, 380), tex::metal_drum_yellow);
    }
}

void tank_farm(const Site& site) {
    storage_tank(site.at(-1550, -900), 320, 640, tex::metal_plate_white);
    storage_tank(site.at(-1400, -1750), 270, 760, tex::metal_plate_olive);
    lying_tank(site.at(-1500, 750), tex::metal_plate_white);
    lying_tank(site.at(-1750, 1500, 90), tex::metal_plate);
    barrel_group(site.at(-1080, -450), tex::metal_drum_yellow);
    barrel_group(site.at(-1950, 2500), tex::metal_drum_blue);
}

void filling_shed(const Site& site) {
    constexpr Area plan = centred(900, 1200);
    const WallStyle style{tex::brick_red, tex::cement, 430, 36};
    hall(site, plan, style, {".D", "g.g", "D.", "wdw"}, tex::slabs);
    // Sits on top of the hall's own flat roof, hence the added roof thickness.
    gable_roof(site, plan, style.height + hall_roof_cm, 200, {tex::brick_red, tex::metal_sheet});
    lying_tank(site.at(-40, 0, 90), tex::metal_plate_olive);
    barrel_group(site.at(330, 430), tex::metal_drum_yellow);
    crate(site.at(-330, -480));
}

}  // namespace

void nervegas(Scene& scene) {
    scene.names = {.name = "nervegas",
                   .title = "Nerve Gas",
                   .mission = "The works are making something|that is not fertiliser.",
                   .attack = "Take the sample from the laboratory|and bring it to the south gate.",
                   .defend = "Keep the sample in the laboratory."};
    scene.script.objective_type = "takeback";
    scene.weather = &weather::hazy;
    scene.viewpoint = {{1050, 300, -420}, {-900, 380, 900}};

    const Site site(scene);
    site.pave(grounds, tex::slabs);
    site.pave({-420, grounds.south, 420, 900}, tex::asphalt);
    // The ballast bed lies under the two upright tanks of tank_farm(), whose centres are at
    // (-1550, -900) and (-1400, -1750). Move a tank and this patch has to follow.
    site.pave({-2000, -2150, -950, -480}, tex::ballast);
    // Stops at z -300, which is 40 short of the middle bridge's near end at -260.
    dashed_marking(site.along({0, -2100}, {0, -300}), tex::line_white);
    for (const Run& side : site.inner_sides(grounds)) {
        works_row(side, claddings);
    }
    smokestack(site.scenery().at(-3400, 1200), 2700);
    smokestack(site.scenery().at(-3500, 1900), 2300);
    smokestack(site.scenery().at(1200, -4100), 2500);

    drain(site);
    laboratory(site.at(0, 1550));
    tank_farm(site);
    filling_shed(site.at(1400, -1250));

    team_spawns(site.at(0, -2550), Team::red);
    // Red has to bring the sample to the south gate, so red has a zone there and blue has none.
    team_zone(site.at(0, -2560), Team::red, 320);
    flagpole(site.at(-520, -2780), Team::red);
    // The container and the lorry stand on the central road, as cover along the straight way
    // between the middle bridge and red's spawns.
    container(site.at(-60, -1700, 15), tex::metal_sheet_red);
    lorry(site.at(130, -900, 100), tex::metal_plate_white, tex::canvas_olive);
    road_barrier(site.at(-260, 620, 8));
    crate_stack(site.at(900, -2400));

    team_spawns(site.at(0, 2600, 180), Team::blue);
    flagpole(site.at(520, 2780), Team::blue);
    container(site.at(1500, 950, 12), tex::metal_sheet_blue);
    crate_stack(site.at(1650, 1900, 80));
    supply_crate(site.at(420, 480, 25));
}

}  // namespace sample::maps
