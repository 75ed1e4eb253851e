// A goods yard at sundown. Red breaks out at the west end and makes for the engine shed at the east end, between the
// wagons, along the platform or over the footbridge.
#include "Tools/SampleData/Maps/Blocks/Blocks.h"
#include "Tools/SampleData/Maps/Places/Places.h"

namespace sample::maps {
namespace {

// Lays three tracks from west to east, with a platform along the north side and a footbridge
// across everything. train() paves and lays the rails first, then closes the four sides with
// works, houses and sheds, and last adds the platform, bridge, wagons and spawns. The constants
// here are shared by all of these: wagons take their z from the same array as the rails, and the
// bridge's north stairs start from the platform's height. Unlike the sheds at the two ends, the
// yard is not symmetrical, since only red has a place to reach.
constexpr Area grounds = centred(7200, 3600);
constexpr float tracks[] = {-750, -50, 650};
constexpr float platform_height = 110;
constexpr float platform_edge = 900;
constexpr const Texture* claddings[] = {&tex::brick_red, &tex::brick_buff, &tex::metal_sheet_blue};
const HouseStyle station_styles[] = {{tex::brick_red, tex::window_green, &tex::roof_slate},
                                     {tex::plaster_cream, tex::window_brown, &tex::roof_slate},
                                     {tex::brick_buff, tex::window_green, &tex::roof_slate}};

void platform(const Site& site) {
    constexpr Area plan{-2000, platform_edge, 2000, grounds.north};
    site.block(plan, platform_height, {tex::brick_red, tex::paving_grey});
    const Site top = site.up(platform_height);
    marking(top.along({plan.west, platform_edge + 45}, {plan.east, platform_edge + 45}), tex::line_yellow);
    for (const float side : {-1.0f, 1.0f}) {
        // The ramps are turned so that their low ends point away from the platform. The middle at
        // 1350 and the half width of 450 cover its whole depth, from 900 to 1800, and the slope
        // climbs 110 over a length of 420.
        site.at(side * plan.east, 1350, -side * 90)
            .ramp({-450, -420, 450, 0}, 0, platform_height, {tex::brick_red, tex::paving_grey});
        const Site shelter = top.at(side * 1200, 1300);
        for (const Site& post : shelter.along({-560, 0}, {560, 0}).posts(380)) {
            post.cylinder(10, 0, 330, tex::cement_teal, 6);
        }
        gable_roof(shelter, centred(1240, 440), 330, 70, {tex::cement_teal, tex::metal_sheet});
        // The sign hangs 2 in front of the roof's edge at -220 and reaches from 262 to 326, just
        // under the eaves at 330.
        shelter.at(0, -222).picture(0, 262, 280, 64, tex::sign_station);
        bench(shelter.at(-380, 60));
        crate_stack(shelter.at(360, 130));
    }
    stairs(site.at(-450, platform_edge), 260, platform_height, tex::cement);
}

void footbridge(const Site& site) {
    constexpr float height = 470, half_width = 110, south_end = -1300, north_end = 1330;
    site.box({-half_width, south_end, half_width, north_end}, height - 24, height, {tex::metal_dark, tex::wood_planks});
    // The inner two supports stand at -400 and 300, midway between neighbouring tracks. Moving a
    // track means moving them as well.
    for (const float z : {south_end + 20, -400.0f, 300.0f, north_end - 20}) {
        truss(site.at(0, z), 2 * half_width - 20, height - 24, 16, tex::metal_dark);
    }
    const Site top = site.up(height);
    const WallStyle side{tex::metal_sheet_green, tex::metal_dark, 90, 8};
    // Each side rail leaves 220 free at one end for the stairs: the west rail at the south end,
    // the east rail at the north end. The stairs are 210 wide and centred 110 from the end, so
    // they fit these gaps.
    capped_wall(top.along({-half_width, south_end + 220}, {-half_width, north_end}), side);
    capped_wall(top.along({half_width, south_end}, {half_width, north_end - 220}), side);
    for (const float z : {south_end, north_end}) {
        capped_wall(top.along({-half_width, z}, {half_width, z}), side);
    }
    const Skin steps{tex::brick_red, tex::wood_planks};
    railed_stairs(site.at(-half_width, south_end + 110, 90), 210, height, steps, tex::metal_dark);
    // Starts on top of the platform, so it climbs only 470 - 110 = 360.
    railed_stairs(site.up(platform_height).at(half_width, north_end - 110, -90), 210, height - platform_height, steps,
                  tex::metal_dark);
}

void trains(const Site& site) {
    box_wagon(site.at(-2000, tracks[0]), tex::wood_oxblood);
    tank_wagon(site.at(700, tracks[0]), tex::metal_plate_white);
    // Exactly one wagon length further along, so the two stand coupled.
    tank_wagon(site.at(700 + wagon_length, tracks[0]), tex::metal_plate);
    container_wagon(site.at(-900, tracks[1]), tex::metal_sheet_blue);
    box_wagon(site.at(-900 + wagon_length, tracks[1]), tex::wood_grey);
    locomotive(site.at(2100, tracks[1]));
    container_wagon(site.at(-1750, tracks[2]), tex::metal_sheet_orange);
    box_wagon(site.at(1000, tracks[2]), tex::wood_oxblood);
}

// Each line ends at a pair of shed doors.
void line_ends(const Site& site) {
    site.block({grounds.east, grounds.south - 500, grounds.east + 600, grounds.north + 500}, 640, tex::brick_red);
    // Turned by 90, so that in these coordinates x runs along the shed's face and negative z
    // points out into the yard.
    const Site front = site.at(grounds.east, 0, 90);
    front.decor().box({-grounds.north, -14, grounds.north, 0}, 610, 650, tex::dressing);
    for (const Site& bay : front.along({-1750, 0}, {1750, 0}).every(700)) {
        bay.picture(0, 0, 420, 450, tex::metal_shutter);
        bay.picture(0, 490, 260, 90, tex::window_works);
        // Centred on 350, half of a bay of 700, so the pier covers the joint to the next bay. It
        // ends at 610, where the ledge begins.
        bay.decor().box({322, -18, 378, 0}, 0, 610, tex::limestone);
        gable_roof(bay.decor(), {-350, 0, 350, 900}, 640, 210, {tex::brick_red, tex::roof_slate});
    }
}

}  // namespace

void train(Scene& scene) {
    scene.names = {.name = "train",
                   .title = "Train",
                   .mission = "The last train of the day|leaves from the east shed.",
                   .attack = "Break through the goods yard|and reach the east shed.",
                   .defend = "Let nobody reach the east shed."};
    scene.script.objective_type = "escape";
    scene.weather = &weather::evening;
    scene.viewpoint = {{-3000, 330, 150}, {0, 380, 350}};

    const Site site(scene);
    site.pave(grounds, tex::setts);
    site.pave({grounds.west, -1050, grounds.east, platform_edge}, tex::ballast);
    for (const float z : tracks) {
        track(site.along({grounds.west, z}, {grounds.east, z}));
    }
    const std::array<Run, 4> sides = site.inner_sides(grounds);
    // Only the first side is used, which has to be the south: the north gets the house rows below,
    // and the two ends get the sheds.
    works_row(sides[0], claddings);
    house_row(site.along({grounds.west, grounds.north}, {-2000, grounds.north}), station_styles);
    // The north row is split at -2000 and 2000, the ends of the platform, because the middle part
    // stands on top of it. The splits have to follow if the platform changes length.
    house_row(site.up(platform_height).along({-2000, grounds.north}, {2000, grounds.north}), station_styles);
    house_row(site.along({2000, grounds.north}, {grounds.east, grounds.north}), station_styles);
    bell_tower(site.scenery().at(300, 2600), 1400, tex::brick_red, tex::roof_slate);
    smokestack(site.scenery().at(4800, -1000), 2400);
    for (const Site& half : site.halves()) {
        line_ends(half);
    }

    platform(site);
    footbridge(site);
    trains(site);
    gantry_crane(site.at(-2650, -400, 90), 1400, 640);
    log_pile(site.at(1500, -1400));
    crate_stack(site.at(-1700, -1400, 10));
    barrel_group(site.at(550, -1550), tex::metal_drum_blue);
    supply_crate(site.at(-300, 330, 15));
    sandbag_wall(site.at(2750, -750, 90), 320);
    lorry(site.at(2750, 1300, 70), tex::metal_red, tex::canvas_pale);

    team_spawns(site.at(-3200, -50, 90), Team::red);
    flagpole(site.at(-3450, 1200), Team::red);
    team_spawns(site.at(2500, -1350, -90), Team::blue);
    flagpole(site.at(3450, -1300), Team::blue);
    // The place red has to reach. The exit sign and the floodlight are set by the same z of 300,
    // so the three move together.
    team_zone(site.at(3200, 300), Team::red, 300);
    // The sign spans z from 200 to 400 and so crosses a pier that stands out 18 from the shed. At
    // the same 18 it lies level with the pier's front instead of being cut by it.
    site.at(grounds.east - 18, 300, 90).picture(0, 330, 200, 56, tex::sign_exit);
    floodlight(site.at(3480, 300, 90).at(-120, 0));
}

}  // namespace sample::maps
