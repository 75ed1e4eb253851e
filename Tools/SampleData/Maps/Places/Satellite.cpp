// A listening post on a mountain top. Everything turns round the building in the middle, whose roof carries the dish
// and commands the whole saddle.
#include "Tools/SampleData/Maps/Blocks/Blocks.h"
#include "Tools/SampleData/Maps/Places/Places.h"

namespace sample::maps {
namespace {

// Builds one central station and two matching approaches to it. satellite() fills in the scene's
// settings, paves from the widest patch to the narrower ones and places the station once. slope()
// then runs for both halves, in coordinates where that half's own end lies at negative z. The
// halves are a half turn apart, so whatever moves in slope() moves for both teams.
constexpr Area grounds = centred(5000, 5000);
constexpr Area station = centred(1400, 1400);
const WallStyle station_walls{tex::metal_plate_white, tex::concrete_dark, 340, 30};
const Skin mossy{tex::rock_grey, tex::grass};

void listening_station(const Site& site) {
    hall(site, station, station_walls, {"gdg.", "..d", "gdg.", "..d"}, tex::tile_lab);
    // The core is as high as the walls, so it fills the middle of the hall from floor to ceiling
    // under the dish.
    site.block(centred(320, 320), station_walls.height, tex::cement_teal);
    const Site roof = site.up(station_walls.height + hall_roof_cm);
    dish(roof.at(0, 0, 150), 680);
    for (const Site& half : site.halves()) {
        roof_stairs(half.at(station.west, 480), station_walls);
        generator(half.at(470, -200, 90));
        half.at(525, station.south - 15).picture(0, 160, 260, 64, tex::sign_restricted);
    }
    // One half draws the south edge from -700 to 300 and the west edge up to 300; the half turn
    // supplies north and east. That leaves the corner beyond 300 open, where the stairs at z = 480
    // arrive.
    for (const Site& half : roof.halves()) {
        const WallStyle parapet{tex::concrete_dark, tex::cement, 85};
        capped_wall(half.along({station.west, station.south}, {300, station.south}), parapet);
        capped_wall(half.along({station.west, station.south + 20}, {station.west, 300}), parapet);
    }
}

void radome(const Site& site) {
    site.cylinder(270, 0, 260, tex::concrete, 12);
    lathe(site.up(260), {{240, 0}, {320, 130}, {335, 260}, {290, 410}, {180, 520}, {0, 570}}, tex::plaster_white, 12);
    // A twelve-sided drum of radius 270 has its flat faces 270 × cos 15° = 260.8 from the axis, so
    // -261 puts the door just in front of one.
    site.at(0, -261).picture(0, 0, 125, 215, tex::metal_door);
}

void slope(const Site& site, Team team) {
    // Runs 30 past the edge of the slabs at -1030, so no grass shows between them.
    site.pave({-260, grounds.south, 260, -1000}, tex::ballast);
    team_spawns(site.at(0, -1950), team);
    flagpole(site.at(420, -2100), team);
    container(site.at(0, -1400), team == Team::red ? tex::metal_sheet_red : tex::metal_sheet_blue);
    hut(site.at(-1450, -1550, 60), 760, {tex::metal_sheet_green, tex::metal_sheet});
    radome(site.at(1500, -1400, 60));
    rock(site.at(-1650, -350), 230, 250, mossy);
    rock(site.at(-1420, -180), 120, 110, tex::rock_grey);
    rock(site.at(800, -1900), 110, 115, tex::rock_grey);
    sandbag_nest(site.at(1550, -450, -60));
    crate_stack(site.at(-700, -1100, 20), tex::wood_crate_olive);
    barrel_group(site.at(850, -850), tex::metal_drum_blue);
    for (const Spot spot : {Spot{-2050, -750}, {2050, -2050}, {-850, -2100}, {2100, -100}}) {
        pine(site.at(spot.x, spot.z));
        shrub(site.at(spot.x * 0.94f, spot.z * 0.94f + 60));
    }
}

}  // namespace

void satellite(Scene& scene) {
    scene.names = {.name = "satellite",
                   .title = "Satellite",
                   .mission = "A listening post high in the hills.|Who holds the roof holds the saddle.",
                   .attack = "Take the post from the south.",
                   .defend = "Take the post from the north."};
    scene.script.objective_type = "deathmatch";
    scene.weather = &weather::morning;
    scene.viewpoint = {{2050, 260, -850}, {0, 640, 150}};

    const Site site(scene);
    // The order matters: where patches overlap, Ground shows the one added last.
    site.pave(grounds, tex::grass);
    site.pave(station.grown(330), tex::slabs);
    cliffs(site, grounds, 720, mossy, pine);
    radio_mast(site.scenery().at(-2900, 900).up(400), 2200);
    listening_station(site);
    for (const auto& [half, team] : halves_of(site)) {
        slope(half, team);
    }
}

}  // namespace sample::maps
