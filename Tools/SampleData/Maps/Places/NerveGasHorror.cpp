// One yard of the chemical works, on the night of the leak. It is small and open, so that the undead are soon in sight,
// with a loading dock and a gantry for the living to make a stand on.
#include "Tools/SampleData/Maps/Blocks/Blocks.h"
#include "Tools/SampleData/Maps/Places/Places.h"

namespace sample::maps {
namespace {

// Builds a small night map round a glowing pool. nervegashorror() sets up the scene, walls the
// yard with works and lanterns, and calls spill(), loading_dock() and gantry() with the map's own
// site, so those three share one set of coordinates and must be kept clear of each other by hand.
// Loose cover and the two teams' spawns come last.
constexpr Area grounds = centred(3200, 3200);
constexpr const Texture* claddings[] = {&tex::brick_red, &tex::metal_sheet_green, &tex::concrete_dark};
constexpr Colour spill_glow{0.25f, 0.7f, 0.12f};

void spill(const Site& site) {
    pool(site, centred(900, 700), tex::water_foul, tex::concrete_dark);
    // The line runs 25 outside the edge of the pool on every side.
    outline(site, centred(950, 750), tex::metal_hazard, 40);
    for (const Site& half : site.halves()) {
        half.light({230, 110, 0}, spill_glow, 620);
        // Sunk by 30 and tipped by 24 degrees, so that the drum lies half under in the pool; (260,
        // 170) is well within its half size of 450 by 350.
        barrel(half.at(260, 170).up(-30).rolled(24), tex::metal_drum_yellow);
    }
}

void loading_dock(const Site& site) {
    constexpr float height = 190;
    site.block({grounds.west, 950, -500, grounds.north}, height, {tex::concrete_dark, tex::metal_tread});
    // Turned by -90 to climb west onto the dock's east face. At 240 wide it takes z 1280 to 1520
    // of an edge that runs from 950 to 1600 and has no railing.
    railed_stairs(site.at(-500, 1400, -90), 240, height, tex::cement, tex::metal_yellow);
    const Site top = site.up(height);
    railing(top.along({grounds.west, 956}, {-506, 956}), tex::metal_yellow);
    sandbag_wall(top.at(-900, 1380, 90), 260);
    floodlight(top.at(-1250, 1500), 380);
    site.at(-1050, 950).picture(0, 70, 300, 75, tex::sign_danger);
}

void gantry(const Site& site) {
    constexpr float height = 280;
    deck(site, {1000, -1300, 1400, -300}, height, tex::metal_tread, tex::metal_dark);
    railed_stairs(site.at(1200, -300, 180), 220, height, {tex::concrete_dark, tex::metal_tread}, tex::metal_yellow);
    const Site top = site.up(height);
    railing(top.along({1006, -1294}, {1006, -306}), tex::metal_yellow);
    railing(top.along({1394, -1294}, {1394, -306}), tex::metal_yellow);
    // Rails close the west, east and south edges; the north end stays open, because the stairs
    // arrive there.
    railing(top.along({1006, -1294}, {1394, -1294}), tex::metal_yellow);
    // Measured from the ground and not from `top`, so the lamp hangs under the middle of the deck.
    pendant_lamp(site.at(1200, -800).up(height - 18));
}

}  // namespace

void nervegashorror(Scene& scene) {
    scene.names = {.name = "nervegashorror",
                   .title = "Nerve Gas Horror",
                   .mission = "The gas got out.|One of you has breathed it.",
                   .attack = "Infect everyone.",
                   .defend = "Stay alive until the time runs out."};
    scene.script.objective_type = "deathmatch";
    scene.weather = &weather::sickly_night;
    scene.viewpoint = {{700, 230, -1150}, {-600, 300, 900}};
    // Finer than the 22 used for pirateship: this yard is only 3200 across, or about 267 texels a
    // side.
    scene.lightmap_texel_cm = 12;

    const Site site(scene);
    site.pave(grounds, tex::slabs);
    for (const Run& side : site.inner_sides(grounds)) {
        works_row(side, claddings);
        wall_lantern(side.site.at(side.length / 2, 0).up(380));
    }
    smokestack(site.scenery().at(-2700, 2000), 2400);

    spill(site);
    loading_dock(site);
    gantry(site);
    storage_tank(site.at(1050, 1050), 300, 560, tex::metal_plate_olive);
    lying_tank(site.at(-1150, -100, 80), tex::metal_plate_white);
    lorry(site.at(-950, -1100, 25), tex::metal_plate_white, tex::canvas_olive);
    pipe_bridge(site.along({-350, 680}, {550, 680}), 360);
    barrel_group(site.at(650, -650), tex::metal_drum_yellow);
    crate_stack(site.at(1400, 480, 90));
    fire_barrel(site.at(-560, -620));
    fire_barrel(site.at(800, 250));
    floodlight(site.at(550, -1480, 180));

    team_spawns(site.at(50, -1150), Team::red);
    // Blue's x of 250 keeps the spawns between the dock's stairs to the west and the storage tank
    // to the east.
    team_spawns(site.at(250, 1150, 180), Team::blue);
}

}  // namespace sample::maps
