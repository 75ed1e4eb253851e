// A launch base in the desert. Red comes from the south, by the tower, through the control bunker or along the blast
// wall, to blow up the rocket on its pad (A) or the one in the hangar (B).
#include "Tools/SampleData/Maps/Blocks/Blocks.h"
#include "Tools/SampleData/Maps/Places/Places.h"

namespace sample::maps {
namespace {

// Builds a whole map into the Scene it is given: missile() sets the texts, objective type and
// weather, lays the ground and the scenery round it, then calls one helper for each part of the
// base. The pad, hangar and bunker are built round a site of their own, while the other helpers
// get the map's site and place things in map coordinates. Distances are in centimetres, with x
// running east and z north, and an Area lists west, south, east and north.
constexpr Area grounds{-3800, -3000, 2600, 3000};
const WallStyle bunker{tex::concrete, tex::concrete_dark, 330, 50};
const WallStyle blast_wall{tex::concrete, tex::cement, 400, 70};

// The test run starts at (-2519, 163), climbs this ladder and stands on the top: do not move it.
void ladder_tower(const Site& base) {
    constexpr float height = 650;
    constexpr Area plan{-270, 0, 270, 620};
    // The origin is the foot of the ladder on the south face, which is why the plan starts at z 0
    // and reaches only north. It lies 267 - 163 = 104 in front of the start of the test run.
    const Site site = base.at(-2519, 267);
    site.block(plan, height, {tex::concrete, tex::metal_tread});
    ladder(site, height);
    site.picture(-160, 170, 180, 46, tex::sign_danger);
    for (const Run& side : site.outer_sides(plan)) {
        // The strip stands 3 proud of its face and runs 3 past the end, to meet the strip on the
        // next face; otherwise the corner would show a notch.
        side.site.decor().box({0, -3, side.length + 3, 0}, height - 60, height - 20, tex::metal_hazard);
        side.site.picture(side.length - 115, 430, 150, 80, tex::window_works);
    }
    const Site top = site.up(height);
    for (const float side : {-1.0f, 1.0f}) {
        railing(top.along({side * 264, 6}, {side * 264, 614}), tex::metal_yellow);
        // The front rails stop at x -90 and 90, leaving a gap of 180 at the head of the ladder.
        railing(top.along({side * 264, 6}, {side * 90, 6}), tex::metal_yellow);
    }
    railing(top.along({-264, 614}, {264, 614}), tex::metal_yellow);
    dish(top.at(-170, 520, 200), 110);
}

void launch_pad(const Site& site) {
    constexpr float height = 130, tower_height = 1700;
    site.block(centred(1300, 1300), height, {tex::concrete_dark, tex::slabs});
    for (const float yaw : {0.0f, 90.0f, 180.0f}) {
        // Turning the site first lets one offset serve the south, west and north edges. The north
        // flight needs its own: after the half turn, 330 lands at x -330, while -200 would land at
        // x 200, right behind the service tower at x 250.
        stairs(site.at(0, 0, yaw).at(yaw == 180 ? 330 : -200, -650), 340, height, tex::cement);
    }
    const Site pad = site.up(height);
    // The line runs 15 inside the pad's edge, half its own width of 30.
    outline(pad, centred(1270, 1270), tex::metal_hazard, 30);
    marked_bomb_site(pad.at(-230, -230), tex::sign_a);
    pad.at(250, 200).taper(230, 190, 0, 70, {tex::metal_dark, tex::metal_tread}, 12);
    rocket(pad.at(250, 200).up(70), 1900);

    const Site tower = pad.at(250, 510);
    for (const Run& side : tower.outer_sides(centred(220, 220))) {
        truss(side.site.at(side.length / 2, 0), side.length, tower_height, 20, tex::metal_red);
    }
    for (const float level : {600.0f, 1150.0f, tower_height}) {
        // The landings reach 205 south of the tower's centre but only 135 the other ways, so they
        // stretch towards the rocket, which shares the tower's x. The last level is the tower's
        // own height and caps it.
        tower.decor().box({-135, -205, 135, 135}, level, level + 22, tex::metal_dark);
    }
    generator(pad.at(400, -430));
    crate_stack(pad.at(-400, 250), tex::wood_crate_olive);
}

void hangar(const Site& site) {
    constexpr Area plan = centred(1560, 1060);
    const WallStyle sheeting{tex::metal_sheet_green, tex::metal_dark, 520, 24};
    hall(site, plan, sheeting, {"gDg", "d.", "g.d.", ".D"}, tex::slabs);
    // The gable starts above the hall's flat roof, so the thickness of that roof is added to the
    // wall height.
    gable_roof(site, plan, sheeting.height + hall_roof_cm, 220, {tex::metal_sheet_green, tex::metal_sheet});
    // Walls are centred on the plan's edge, so a sign on the outer face is moved out by half their
    // thickness: 12 for this sheeting of 24, 25 for the bunker's 50. Change both together.
    site.at(0, plan.south - 12).picture(0, 370, 130, 130, tex::sign_b);
    marked_bomb_site(site.at(0, -90), tex::sign_b);
    // Raised before it is rolled, so that "up" is still vertical. The rocket then lies along x
    // from -120 to 730, over both cradles and 38 short of the east wall's inner face.
    rocket(site.at(-120, 290).up(150).rolled(-90), 850);
    for (const float x : {120.0f, 520.0f}) {
        site.at(x, 290).box(centred(60, 170), 0, 118, tex::metal_yellow);
    }
    crate_stack(site.at(-620, 400), tex::wood_crate_olive);
    barrel_group(site.at(470, -400), tex::metal_drum_blue);
    crate(site.at(-480, -400, 12));
    pendant_lamp(site.at(0, -90).up(sheeting.height));
}

void control_bunker(const Site& site) {
    constexpr Area plan = centred(1200, 800);
    hall(site, plan, bunker, {"wdw.", "gd", ".wdw", ".."}, tex::tile_lab);
    // Splits the bunker at x 100 into a western room 700 wide and an eastern one of 500.
    wall(site.along({100, plan.south}, {100, plan.north}), {tex::cement_teal, tex::metal_dark, bunker.height, 20},
         ".d.");
    roof_stairs(site.at(plan.west, 200), bunker);
    generator(site.at(-480, 0, 90));
    const Site roof = site.up(bunker.height + hall_roof_cm);
    // The sandbags line the south, east and north edges of the roof; the west edge, where the
    // stairs arrive, has none.
    sandbag_wall(roof.at(0, -370), 520);
    sandbag_wall(roof.at(560, 160, 90), 420);
    sandbag_wall(roof.at(-150, 370), 360);
    site.at(450, plan.south - 25).picture(0, 170, 240, 60, tex::sign_restricted);
}

void south_approach(const Site& site) {
    team_spawns(site.at(-600, -2620), Team::red);
    flagpole(site.at(-1100, -2850), Team::red, 720);
    works(site, {-1500, -2000, 300, -1350}, 560, tex::brick_buff);
    tent(site.at(-2300, -2650), tex::canvas_olive);
    tent(site.at(-3150, -2550, 20), tex::canvas_olive);
    lorry(site.at(1150, -2500, 160), tex::metal_plate_olive, tex::canvas_olive);
    barrel_group(site.at(2100, -2700), tex::metal_drum_yellow);

    container(site.at(-3000, -1500, 8), tex::metal_sheet_red);
    container(site.at(-2050, -800, 90), tex::metal_sheet_blue);
    // Stacked on the blue container: it is raised by one container height and set 30 south and 6
    // degrees askew. Move the two together.
    container(site.at(-2050, -830, 96).up(container_height), tex::metal_sheet_orange);
    crate_stack(site.at(-3250, -500, 20));
    supply_crate(site.at(-1700, -1150, 20));
    sandbag_nest(site.at(-3250, 600, 180));
}

void east_road(const Site& site) {
    capped_wall(site.along({800, -1500}, {800, 300}), blast_wall, "..D.");
    road_barrier(site.at(1350, -1400, 10));
    road_barrier(site.at(1800, -700, -8));
    lorry(site.at(1250, -250, 80), tex::metal_plate_olive, tex::canvas_pale);
    lying_tank(site.at(2280, -1300, 90), tex::metal_plate_white);
    crate_stack(site.at(2120, 100, 70));
    pipe_bridge(site.along({2400, -800}, {2400, 450}), 300);
}

void north_yard(const Site& site) {
    team_spawns(site.at(200, 2620, 180), Team::blue);
    flagpole(site.at(750, 2850), Team::blue, 720);
    works(site, {-150, 1350, 550, 2100}, 620, tex::metal_sheet, &tex::metal_sheet_red);
    storage_tank(site.at(-3150, 1650), 330, 620, tex::metal_plate_white);
    storage_tank(site.at(-2900, 2450), 330, 620, tex::metal_plate_white);
    container(site.at(-1400, 2550), tex::metal_sheet_orange);
    sandbag_wall(site.at(100, 750, 15), 320);
    crate(site.at(-1650, 500, 30), 120);
    barrel_group(site.at(2250, 2650), tex::metal_drum_blue);
}

}  // namespace

void missile(Scene& scene) {
    scene.names = {.name = "missile",
                   .title = "Missile",
                   .mission = "A launch is minutes away.|Two rockets stand ready.",
                   .attack = "Plant the bomb on the pad (A)|or in the hangar (B).",
                   .defend = "Guard the pad (A) and the hangar (B),|and defuse any bomb."};
    scene.script.objective_type = "destroy";
    scene.weather = &weather::desert_noon;
    scene.viewpoint = {{1900, 380, -1500}, {900, 860, 1300}};

    const Site site(scene);
    site.pave(grounds, tex::sand);
    // The sand covers the whole grounds, and these three patches share edges without overlapping:
    // the cross road meets the main road at x 1100 and the slabs at z -700.
    site.pave({1100, -2400, 2000, 700}, tex::asphalt);
    site.pave({-2900, -1200, 1100, -700}, tex::asphalt);
    site.pave({-2900, -700, 700, 2300}, tex::slabs);
    // Runs down the middle of the road, (1100 + 2000) / 2 = 1550, and stops 300 short of the pad,
    // whose south stairs come down onto the road.
    dashed_marking(site.along({1550, -2400}, {1550, 400}), tex::line_yellow);
    compound_wall(site, grounds, 520, tex::concrete);
    open_country(site, tex::sand);
    // The cliffs stand 1500 outside the grounds, leaving room for the watchtowers and the radio
    // mast beyond the compound wall.
    cliffs(site.scenery(), grounds.grown(1500), 1100, tex::rock_red);
    watchtower(site.scenery().at(grounds.east + 280, -600));
    watchtower(site.scenery().at(-1500, grounds.north + 280));
    radio_mast(site.scenery().at(grounds.west - 500, -1500), 2200);

    ladder_tower(site);
    launch_pad(site.at(1550, 1350));
    hangar(site.at(-1350, 1500));
    control_bunker(site.at(-300, -100));
    south_approach(site);
    east_road(site);
    north_yard(site);
}

}  // namespace sample::maps
