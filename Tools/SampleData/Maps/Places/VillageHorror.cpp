// A village green by moonlight. The undead rise in the churchyard to the north, and the living gather by the inn.
#include "Tools/SampleData/Maps/Blocks/Blocks.h"
#include "Tools/SampleData/Maps/Places/Places.h"

namespace sample::maps {
namespace {

// Closes a village green with cottages on all four sides, then sets a churchyard in the north and
// an inn porch in the south. villagehorror() paves mud first and the two streets over it, and
// churchyard() lays its own ground on top after that. Each camp's place is used twice, for the
// team's spawns and for the zombie or human list, so both calls have to keep the same spot.
// churchyard() adds the red ones itself; the blue ones are added at the end with the other spawns.
constexpr Area grounds = centred(3600, 3800);
const HouseStyle cottages[] = {
    {tex::plaster_white, tex::window_brown, &tex::roof_slate, tex::wood_dark, tex::rubble, true},
    {tex::plaster_cream, tex::window_green, &tex::roof_clay, tex::wood_dark, tex::rubble, true},
    {tex::rubble, tex::window_brown, &tex::roof_slate, tex::cement, tex::granite},
};

void churchyard(const Site& site) {
    constexpr Area plot{-1300, 800, 1300, grounds.north};
    const WallStyle low_wall{tex::rubble, tex::granite, 85, 40};
    site.pave(plot, tex::grass_withered);
    site.pave({-180, plot.south, 180, plot.north}, tex::setts);
    bell_tower(site.at(0, grounds.north + 60), 1050, tex::granite, tex::roof_slate);
    const Site porch = site.at(0, grounds.north - 150);
    porch.picture(0, 0, 210, 330, tex::wood_door);
    porch.picture(0, 430, 130, 170, tex::window_lit);
    wall_lantern(porch.at(150, 0).up(340));

    // The gate wall covers -260 to 260 and the low walls carry on from 265 to 1000. The plot
    // reaches 1300, so there is also a way round on either side.
    capped_wall(site.along({-260, plot.south}, {260, plot.south}), {tex::granite, tex::cement, 370, 50}, "a");
    for (const float side : {-1.0f, 1.0f}) {
        capped_wall(site.along({side * 265, plot.south}, {side * 1000, plot.south}), low_wall);
        for (const float z : {1180.0f, 1620.0f}) {
            // Each run is 720 long, room for three graves at 240 apiece. Starting at 480 keeps
            // them well clear of the path, which is 180 wide on either side.
            for (const Site& grave : site.along({side * 480, z}, {side * 1200, z}).every(240)) {
                gravestone(grave);
            }
        }
        dead_tree(site.at(side * 1400, 1350));
    }
    site.light({-800, 150, 1400}, {0.2f, 0.45f, 0.4f}, 750);
    site.light({800, 150, 1400}, {0.2f, 0.45f, 0.4f}, 750);
    // Turned by 180 to face south, towards the green.
    spawn_rows(site.at(0, 1350, 180), site.scene().script.zombie_spawns);
    team_spawns(site.at(0, 1350, 180), Team::red);
}

void well(const Site& site) {
    site.cylinder(95, 0, 90, {tex::rubble, tex::rubber}, 10);
    // One post stands at x = 80 on the rim, which is 90 high, and the half turn adds its partner
    // at -80. Both end at 240, where the roof begins.
    for (const Site& side : site.halves()) {
        side.rod({80, 90, 0}, {80, 240, 0}, 12, tex::wood_dark);
    }
    site.decor().rod({-80, 175, 0}, {80, 175, 0}, 18, tex::wood_bark, 6);
    gable_roof(site.decor(), centred(180, 130), 240, 65, {tex::wood_dark, tex::roof_slate});
}

void inn_porch(const Site& site) {
    constexpr float height = 290;
    constexpr Area porch{-1100, grounds.south, -200, grounds.south + 300};
    deck(site, porch, height, tex::wood_planks, tex::wood_dark);
    railed_stairs(site.at(porch.west, porch.north - 110, 90), 200, height, {tex::rubble, tex::wood_planks},
                  tex::wood_dark);
    railing(site.up(height).along({porch.west, porch.north - 6}, {porch.east, porch.north - 6}), tex::wood_dark);
    // Hangs below the deck and lights the space under it, where the barrels stand.
    pendant_lamp(site.at(-650, porch.north - 150).up(height - 18));
    barrel_group(site.at(-330, porch.south + 110), tex::wood_grey);
}

}  // namespace

void villagehorror(Scene& scene) {
    scene.names = {.name = "villagehorror",
                   .title = "Village Horror",
                   .mission = "The bell rang at midnight,|and the churchyard answered.",
                   .attack = "Leave nobody alive.",
                   .defend = "Hold out, and use the supply boxes."};
    scene.script.objective_type = "deathmatch";
    scene.weather = &weather::moonlit;
    scene.viewpoint = {{-700, 200, -900}, {250, 520, 1500}};
    scene.lightmap_texel_cm = 12;

    const Site site(scene);
    site.pave(grounds, tex::mud);
    // Ends at 800, exactly where the churchyard's plot begins, so street and churchyard path join.
    site.pave({-700, grounds.south, 700, 800}, tex::setts);
    site.pave({grounds.west, -650, grounds.east, 50}, tex::setts);
    for (const Run& side : site.inner_sides(grounds)) {
        house_row(side, cottages);
    }
    churchyard(site);
    well(site.at(0, -250));
    inn_porch(site);
    hand_cart(site.at(950, 330, 200));
    market_stall(site.at(-1150, 380, 15), tex::canvas_olive);
    log_pile(site.at(1400, -1300, 70));
    crate_stack(site.at(-1500, -950, 80));
    fire_barrel(site.at(600, -900));
    fire_barrel(site.at(-520, 450));
    street_lamp(site.at(1500, -300, 90));
    street_lamp(site.at(-1500, -300, -90));
    street_lamp(site.at(900, -1700, 180));

    spawn_rows(site.at(300, -1400), scene.script.human_spawns);
    team_spawns(site.at(300, -1400), Team::blue);
    for (const Spot spot : {Spot{-700, -700}, {450, 250}, {1000, -950}}) {
        spawn(site.at(spot.x, spot.z), scene.script.npc_spawns);
    }
    for (const Spot spot : {Spot{-1150, -250}, {1150, -250}, {-400, -1150}, {0, 420}, {1450, 600}}) {
        spawn(site.at(spot.x, spot.z), scene.script.ammobox_spawns);
    }
}

}  // namespace sample::maps
