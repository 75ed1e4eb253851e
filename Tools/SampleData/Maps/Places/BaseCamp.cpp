// A long canyon for snipers. Each side has a camp behind a rampart; between them lie a deserted village and a pool.
#include "Tools/SampleData/Maps/Blocks/Blocks.h"
#include "Tools/SampleData/Maps/Places/Places.h"

namespace sample::maps {
namespace {

// Lays out the middle of the canyon once and then a camp and a village for each team. Those two
// are drawn in the coordinates of one half, with the team's own end towards -z and the enemy
// towards +z, and halves_of supplies a site for each side. A change to either function therefore
// moves things on both sides, while the team picks colours and spawns.
constexpr Area grounds = centred(3800, 8400);
constexpr float rampart_height = 260;
const HouseStyle mud_house{tex::adobe, tex::window_brown, nullptr, tex::plaster_cream, tex::rubble};
const HouseStyle white_house{tex::plaster_white, tex::window_blue, nullptr, tex::plaster_cream, tex::rubble};
const WallStyle mud_wall{tex::adobe, tex::plaster_cream, 300, 44};

void camp(const Site& site, Team team) {
    constexpr Area rampart{-900, -3050, 900, -2650};
    site.block(rampart, rampart_height, {tex::limestone, tex::wood_planks});
    // From here on a height of 0 is the rampart's floor, so what stands on it follows
    // rampart_height.
    const Site top = site.up(rampart_height);
    for (const float x : {-640.0f, 0.0f, 640.0f}) {
        // Walls of 480 set 640 apart leave two gaps of 160 to shoot through.
        sandbag_wall(top.at(x, rampart.north - 45), 480);
    }
    canopy(top, {-320, rampart.south + 20, 320, rampart.north - 100}, tex::canvas_olive);
    for (const float x : {-650.0f, 650.0f}) {
        // The stairs climb the rear edge, towards the spawns at z -3500 and away from the enemy.
        stairs(site.at(x, rampart.south), 240, rampart_height, {tex::limestone, tex::wood_planks});
    }
    banner(site.at(0, rampart.north, 180).up(rampart_height - 30), team);
    flagpole(top.at(-850, rampart.south + 50), team, 480);

    team_spawns(site.at(0, -3500), team);
    tent(site.at(-1300, -3600, 80), tex::canvas_pale);
    lorry(site.at(1330, -3450, -80), tex::metal_plate_olive, tex::canvas_olive);
    supply_crate(site.at(1000, -2450, 20));
}

void village(const Site& site, Team team) {
    house(site, {-1350, -1950, -700, -1350}, 1, mud_house);
    house(site, {750, -1000, 1350, -400}, 2, team == Team::red ? white_house : mud_house);
    awning(site.at(750, -700, 90).up(290), 360, team == Team::red ? tex::awning_red : tex::awning_blue);

    // A house without its roof.
    capped_wall(site.along({150, -1900}, {950, -1900}), mud_wall, "a.");
    capped_wall(site.along({150, -1450}, {950, -1450}), mud_wall, "ww");
    // Closes the east side. 928 is 950 less half of the wall's 44, which makes its outer face
    // flush with the ends of the other two; the west stays open.
    capped_wall(site.along({928, -1873}, {928, -1477}), mud_wall);
    capped_wall(site.along({-1100, -650}, {-550, -650}), {tex::rubble, tex::adobe, 100, 50});

    rock(site.at(-330, -2050), 130, 130, tex::rock_red);
    rock(site.at(1450, -2100), 170, 210, tex::rock_red);
    hand_cart(site.at(-200, -1050, 30));
    barrel_group(site.at(-620, -1420), tex::wood_grey);
    for (const Spot spot : {Spot{-520, -380}, {430, -480}, {-1400, -1050}, {1250, -2500}}) {
        palm(site.at(spot.x, spot.z));
        // Offsets the shrub from its palm: the palm at -520, -380 gets one at -450, -430.
        shrub(site.at(spot.x + 70, spot.z - 50));
    }
}

}  // namespace

void basecamp(Scene& scene) {
    scene.names = {.name = "basecamp",
                   .title = "Base Camp",
                   .mission = "Fifty metres of open canyon.|Keep your head down.",
                   .attack = "Pick them off from the south rampart.",
                   .defend = "Pick them off from the north rampart."};
    scene.script.objective_type = "sniper";
    scene.weather = &weather::desert_noon;
    scene.viewpoint = {{-150, 430, -2600}, {150, 260, 0}};
    scene.lightmap_texel_cm = 15;

    const Site site(scene);
    site.pave(grounds, tex::sand);
    site.pave(centred(900, 800), tex::paving);
    // Leaves an even rim of paving, (900 - 560) / 2 = (800 - 460) / 2 = 170.
    pool(site, centred(560, 460), tex::water, tex::limestone);
    cliffs(site, grounds, 1000, {tex::rock_red, tex::sand});
    // Things in the middle stay out of this loop, or they would be built twice.
    for (const auto& [half, team] : halves_of(site)) {
        camp(half, team);
        village(half, team);
    }
}

}  // namespace sample::maps
