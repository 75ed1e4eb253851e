// A grain farm. The two points to hold are the yard under the silos and the floor of the barn; the sample lies on the
// weighbridge between them.
#include "Tools/SampleData/Maps/Blocks/Blocks.h"
#include "Tools/SampleData/Maps/Places/Places.h"

namespace sample::maps {
namespace {

// Sets two different strongholds, a silo yard in the west and a barn in the east, between two
// matching farm ends. silo() paves and walls the grounds, places yard and barn once with their own
// origins, and puts the sample at the middle of the map. farm_end() runs for both halves with the
// team as its parameter. Yard and barn are not mirrored, so moving either changes the distances
// for both teams.
constexpr Area grounds = centred(5400, 4800);
const HouseStyle farmhouse{tex::plaster_white, tex::window_green, &tex::roof_clay, tex::dressing, tex::rubble};

void grain_silo(const Site& site) {
    site.cylinder(320, 0, 70, tex::cement, 16);
    // The profile pairs are radius and height: a straight shell up to 1250, then a roof that
    // overhangs it by 18 and closes to a neck ending at 1500.
    lathe(site, {{300, 70}, {300, 1250}}, tex::metal_sheet, 16);
    lathe(site, {{318, 1250}, {50, 1440}, {50, 1500}}, tex::metal_sheet_red, 16);
    // The hoops need the same 16 sides as the shell. At radius 304 their flat faces are only 298
    // from the axis, so the shell's corners at 300 would poke through if the two did not line up.
    for (const float hoop : {380.0f, 680.0f, 980.0f}) {
        site.decor().cylinder(304, hoop, hoop + 16, tex::metal_dark, 16);
    }
}

void silo_yard(const Site& site) {
    site.pave({-950, -1050, 650, 1050}, tex::slabs);
    for (const float z : {-680.0f, 0.0f, 680.0f}) {
        grain_silo(site.at(-580, z));
    }
    // Rests on the necks of all three silos, whose tops are at 1500.
    site.decor().box({-640, -760, -520, 760}, 1500, 1580, tex::metal_sheet_green);
    // The pipe runs from that gallery down into the hopper, ending at 330, below the rim at 380.
    // The hopper's foot at 200 is the height of the deck under it, so these change together.
    site.decor().rod({-560, 1540, 340}, {480, 330, 620}, 46, tex::metal_yellow, 8);
    site.at(480, 620).taper(40, 130, 200, 380, tex::metal_plate, 4);
    deck(site, {380, 520, 580, 720}, 200, tex::metal_tread, tex::metal_dark);
    team_zone(site.at(120, 0), Team::red, 300);
    outline(site.at(120, 0), centred(520, 520), tex::line_yellow);
    crate_stack(site.at(250, -620));
    sandbag_wall(site.at(560, -100, 90), 300);
}

void barn(const Site& site) {
    constexpr Area plan = centred(1200, 1700);
    constexpr float loft_height = 250;
    const WallStyle boards{tex::wood_oxblood, tex::plaster_white, 520, 22};
    hall(site, plan, boards, {".D.", "w.w.", ".D.", "wDw"}, tex::wood_planks);
    gable_roof(site, plan, boards.height + hall_roof_cm, 430, {tex::wood_oxblood, tex::roof_slate});
    // The 11 is half of the boards' 22, which ends the loft at the inner faces of the walls. The
    // stairs meet its south edge at z = -100.
    deck(site, {300, -100, plan.east - 11, plan.north - 11}, loft_height, tex::wood_planks, tex::wood_dark);
    stairs(site.at(480, -100), 210, loft_height, {tex::wood_dark, tex::wood_planks});
    railing(site.up(loft_height).along({306, -95}, {306, 560}), tex::wood_dark);
    team_zone(site.at(-80, 0), Team::blue, 300);
    pendant_lamp(site.at(-80, 0).up(boards.height));
    crate_stack(site.at(-430, 680));
    hand_cart(site.at(-400, -560, 70));
}

void hay_bale(const Site& site) {
    // The axis lies at 72, half of the thickness of 144, so the bale rests on the ground.
    site.rod({-65, 72, 0}, {65, 72, 0}, 144, tex::hay, 10);
}

void farm_end(const Site& site, Team team) {
    team_spawns(site.at(0, -2020), team);
    flagpole(site.at(450, -2250), team);
    house(site, {-450, -1500, 350, -950}, 2, farmhouse);
    lorry(site.at(1150, -1550, 20), team == Team::red ? tex::metal_red : tex::metal_plate_white, tex::canvas_pale);
    hay_bale(site.at(-1100, -1450, 30));
    hay_bale(site.at(-1280, -1560, 45));
    hay_bale(site.at(330, -450, 100));
    log_pile(site.at(-2050, -1750, 60));
    supply_crate(site.at(-560, -1000, 10));
    for (const Spot spot : {Spot{-1700, -2050}, {2250, -1950}, {2350, -1300}}) {
        leafy_tree(site.at(spot.x, spot.z));
        shrub(site.at(spot.x + 130, spot.z - 120));
    }
}

}  // namespace

void silo(Scene& scene) {
    scene.names = {.name = "silo",
                   .title = "Silo",
                   .mission = "There is more than grain|under this farm.",
                   .attack = "Occupy the silo yard and the barn,|or carry the sample to either.",
                   .defend = "Hold the silo yard and the barn."};
    scene.script.objective_type = "occupy";
    scene.weather = &weather::afternoon;
    scene.viewpoint = {{750, 230, -800}, {-1500, 620, 150}};
    scene.lists_objects_apart = true;

    const Site site(scene);
    site.pave(grounds, tex::grass);
    site.pave({-850, grounds.south, 850, grounds.north}, tex::dirt);
    site.pave({850, -1200, 2350, 1200}, tex::dirt);
    site.pave(centred(360, 640), tex::metal_tread);
    // The walls are 60 thick and centred on their run, so growing the grounds by 30 puts the inner
    // faces on the edge. The piers, 90 wide and 490 high, stand out 15 on either side and 50
    // above.
    for (const Run& side : site.inner_sides(grounds.grown(30))) {
        capped_wall(side, {tex::rubble, tex::roof_clay, 440, 60});
        for (const Site& pier : side.posts(700)) {
            pier.box(centred(90, 90), 0, 490, tex::limestone);
        }
    }
    open_country(site, tex::grass);
    woods(site, 450, 1100, leafy_tree);

    silo_yard(site.at(-1500, 0));
    barn(site.at(1550, 0));
    mission_item(site);
    for (const auto& [half, team] : halves_of(site)) {
        farm_end(half, team);
    }
}

}  // namespace sample::maps
